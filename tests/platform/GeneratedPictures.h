// Every picture file of the resources the build generates (the skin's
// pictures and the hand cursor), read as the program reads them, and each
// again with a mask of greys: the logo's mask stretched over it, drawn into
// the mask as the program draws the logo's.
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace drawing_test {

struct NamedPicture {
  std::string name;
  std::shared_ptr<platform::Picture> picture;
};

inline std::vector<NamedPicture> GeneratedPictures() {
  const auto folder = std::filesystem::path(HALVO_TEST_BINARY_DIR) / "Resources";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  const auto logoMask = platform::Picture::Open(folder / "PEL_LOGO_mask.jpg");
  std::vector<NamedPicture> pictures;
  for (const auto& file : files) {
    auto picture = platform::Picture::Open(file);
    if (!picture) continue;
    pictures.push_back({file.filename().string(), picture});
    if (!logoMask) continue;
    auto masked = platform::Picture::Open(file);
    masked->Mask()->Graphics().DrawPicture(logoMask, 0, 0, masked->Width(), masked->Height());
    pictures.push_back({file.filename().string() + " masked", masked});
  }
  return pictures;
}

}  // namespace drawing_test
