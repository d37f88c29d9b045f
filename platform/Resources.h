// The application's resources folder and the pictures in it. The folder is
// the executable's folder's parent, child "Resources": in the build tree
// build/bin/HalvoCorvent finds build/Resources, and an installed tree is
// laid out the same way.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/FolderItem.h"

namespace platform {

class Picture;

class Resources {
 public:
  // The resources folder, whether or not it exists; looked up again on
  // every call. Throws NilObjectException when the executable's path
  // cannot be read.
  static FolderItem Folder();

  // The picture of that file name in the resources folder, read on the
  // first call that finds it and shared from then on (the same object on
  // every call, for the rest of the run). nullptr while the file is missing
  // or unreadable; nothing is kept then, so the next call tries again.
  static std::shared_ptr<Picture> CachedPicture(const std::string& fileName);

  // Test seam: look in this folder instead (nullopt: back to the real
  // lookup). Also forgets every cached picture.
  static void SetFolderForTesting(std::optional<std::filesystem::path> folder);
};

}  // namespace platform
