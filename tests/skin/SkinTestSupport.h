// Shared pieces of the skin tests: solid test pictures, the application
// object the drawing routines belong to, and a place for rendered artefacts.
#pragma once

#include <QColor>
#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"
#include "platform/Picture.h"

namespace skin_test {

inline std::shared_ptr<platform::Picture> Solid(int w, int h, QColor colour) {
  auto picture = std::make_shared<platform::Picture>(w, h);
  picture->Image().fill(colour);
  return picture;
}

inline QColor PixelOf(const std::shared_ptr<const platform::Picture>& picture, int x, int y) {
  return QColor(picture->Composed().pixel(x, y));
}

inline std::filesystem::path ArtifactPath(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(HALVO_TEST_BINARY_DIR) / "artifacts";
  std::filesystem::create_directories(folder);
  return folder / name;
}

inline std::filesystem::path GeneratedResources() {
  return std::filesystem::path(HALVO_TEST_BINARY_DIR) / "Resources";
}

}  // namespace skin_test
