/*
 * Locates the resources folder and caches the pictures loaded from it. Folder uses the folder set
 * for testing when there is one; otherwise it derives the folder from the executable's path.
 * CachedPicture opens each file name once and then serves it from a cache. SetFolderForTesting
 * clears that cache whenever the folder changes.
 */
#include "platform/Resources.h"

#include <map>
#include <system_error>

#include "platform/Exceptions.h"
#include "platform/Picture.h"

namespace platform {
namespace {

std::optional<std::filesystem::path>& folderOverride() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

// Main thread only, like every caller; pictures live until the process ends.
std::map<std::string, std::shared_ptr<Picture>>& pictureCache() {
  static std::map<std::string, std::shared_ptr<Picture>> cache;
  return cache;
}

}  // namespace

FolderItem Resources::Folder() {
  if (folderOverride()) return FolderItem(*folderOverride());
  std::error_code error;
  // Reads the /proc/self/exe link, which Linux provides for the running executable.
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || executable.empty()) throw NilObjectException("the executable file is not known");
  const std::filesystem::path executableFolder = executable.parent_path();
  // A folder without a relative part is the root, which has no parent to hold Resources.
  if (executableFolder.empty() || !executableFolder.has_relative_path())
    throw NilObjectException("the executable's folder has no parent");
  // The folder sits beside the executable's folder: /opt/app/bin/run gives /opt/app/Resources.
  return FolderItem(executableFolder.parent_path() / "Resources");
}

std::shared_ptr<Picture> Resources::CachedPicture(const std::string& fileName) {
  auto& cache = pictureCache();
  if (const auto found = cache.find(fileName); found != cache.end()) return found->second;
  auto picture = Picture::Open(Folder().Path() / fileName);
  // A failed open is not cached, so the next request tries the file again.
  if (picture) cache.emplace(fileName, picture);
  return picture;
}

void Resources::SetFolderForTesting(std::optional<std::filesystem::path> folder) {
  folderOverride() = std::move(folder);
  // The cache is cleared so that pictures from the previous folder are not served.
  pictureCache().clear();
}

}  // namespace platform
