// Renders the main display offscreen with a few typical messages and keeps
// the picture as a test artefact (build/artifacts/display.png) for a look by
// eye.
#include <gtest/gtest.h>

#include <filesystem>

#include "DisplayTestSupport.h"
#include "display/HalvoDisplay.h"

namespace {

using namespace display_test;

TEST(DisplayArtefact, RendersTypicalMessagesAndSavesThePicture) {
  HalvoDisplay d;
  configureMainDisplay(d);
  d.Event_Open();
  writeRow(d, 0, "Prog 007: Brass Section");
  writeRow(d, 1, "Tuning: 19-tone equal (19-TET)");
  writeRow(d, 3, "STORE: choose destination ~ \x7F");
  d.Dot_ON_color = kEdited;
  writeRow(d, 4, "\xC3\x89tude loaded from bank file \"My Presets.hsb\"");

  const QImage& image = shown(d);
  EXPECT_EQ(rowCodes(image, 0), codesOf("Prog 007: Brass Section"));
  EXPECT_EQ(rowCodes(image, 1), codesOf("Tuning: 19-tone equal (19-TET)"));

  const std::filesystem::path folder = std::filesystem::path(HALVO_TEST_BINARY_DIR) / "artifacts";
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "display.png";
  ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
  QImage back(QString::fromStdString(file.string()));
  EXPECT_EQ(back.size(), QSize(367, 83));
}

}  // namespace
