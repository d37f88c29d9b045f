// The skin pictures the build generates, and their accessors: every file at
// the size of its controls, one shared object per accessor, retries while a
// file is missing, the logo's mask, and the kept hand cursor.
#include <gtest/gtest.h>

#include <QImageReader>
#include <filesystem>
#include <map>
#include <string>

#include "../platform/PlatformTestSupport.h"
#include "SkinTestSupport.h"
#include "platform/Picture.h"
#include "platform/Resources.h"
#include "skin/SkinPictures.h"

namespace {

namespace fs = std::filesystem;

// Points the accessors at a folder for one test and back afterwards.
class ResourcesAt {
 public:
  // Scoped, so the folder is set back to its default (std::nullopt) even when an ASSERT returns
  // early from the test.
  explicit ResourcesAt(const fs::path& folder) { platform::Resources::SetFolderForTesting(folder); }
  ~ResourcesAt() { platform::Resources::SetFolderForTesting(std::nullopt); }
};

// The width and height in pixels that a generated file must have.
struct Expected {
  int w, h;
};

// Each file is opened by its full path in the generated folder, so the check reads the file itself
// and not a picture some accessor has already cached.
TEST(SkinPictures, TheBuildGeneratesEveryPictureAtItsControlsSize) {
  const std::map<std::string, Expected> sizes = {
      {"Led_OFF.pct", {29, 10}},
      {"Led_ON.pct", {29, 10}},
      {"Led_OFF_Green_2.pct", {29, 14}},
      {"Led_ON_Green_2.pct", {29, 14}},
      {"Led_OFF_Blue.pct", {29, 14}},
      {"Led_ON_Blue.pct", {29, 14}},
      {"Led_OFF_Purple.pct", {15, 14}},
      {"Led_ON_Purple.pct", {15, 14}},
      {"BUTTON_42_GRAY_OFF.jpg", {42, 18}},
      {"BUTTON_42_GRAY_PRESSED.jpg", {42, 18}},
      {"BUTTON_42_RED_ON.jpg", {42, 18}},
      {"BUTTON_70_OFF.jpg", {70, 18}},
      {"BUTTON_70_PRESSED.jpg", {70, 18}},
      {"BUTTON_71_OFF.jpg", {71, 18}},
      {"BUTTON_71_PRESSED.jpg", {71, 18}},
      {"ARROW_RIGHT_67.jpg", {67, 18}},
      {"ARROW_RIGHT_67_PRESSED.jpg", {67, 18}},
      {"ARROW_LEFT_67.jpg", {67, 18}},
      {"ARROW_LEFT_67_PRESSED.jpg", {67, 18}},
      {"ARROW_42_UP_OFF.jpg", {42, 18}},
      {"ARROWS_42_UP_PRESSED.jpg", {42, 18}},
      {"ARROW_42_DOWN_OFF.jpg", {42, 18}},
      {"ARROWS_42_DOWN_PRESSED.jpg", {42, 18}},
      {"ARROW_UP_18x20.jpg", {18, 20}},
      {"ARROW_UP_18x20_PRESSED.jpg", {18, 20}},
      {"ARROW_UP_DISABLED.jpg", {18, 20}},
      {"ARROW_DOWN_18x20.jpg", {18, 20}},
      {"ARROW_DOWN_18x20_PRESSED.jpg", {18, 20}},
      {"ARROW_DOWN_DISABLED.jpg", {18, 20}},
      {"FOLDER_18x20.jpg", {18, 20}},
      {"FOLDER_18x20_PRESSED.jpg", {18, 20}},
      {"FOLDER_DISABLED.jpg", {18, 20}},
      {"DISK_18x20.jpg", {18, 20}},
      {"DISK_18x20_PRESSED.jpg", {18, 20}},
      {"DISK_DISABLED.jpg", {18, 20}},
      {"REC_BUTTON_18x18.jpg", {18, 18}},
      {"REC_BUTTON_18x18_ON.jpg", {18, 18}},
      {"REC_BUTTON_DISABLED.jpg", {18, 18}},
      {"Display_42x22.pict", {42, 22}},
      {"Display_31x22.pict", {31, 22}},
      {"Display_31x22_ON.jpg", {31, 22}},
      {"SineWave_Small.jpg", {42, 22}},
      {"TriangleWave_Small.jpg", {42, 22}},
      {"SquareWave_Small.jpg", {42, 22}},
      {"SawWave1_Small.jpg", {42, 22}},
      {"SawWave2_Small.jpg", {42, 22}},
      {"RandomWave_Small.jpg", {42, 22}},
      {"PEL_LOGO_gold.jpg", {100, 88}},
      {"PEL_LOGO_mask.jpg", {100, 88}},
      {"RivurAvoruMask2.jpg", {851, 590}},
      {"REARPanel_851.jpg", {851, 590}},
      {"large_editfield_shadow.png", {139, 4}},
      {"small_editdield_shadow.png", {31, 4}},
  };
  // The counts are equal and every file of kSkinPictureFiles must be found in the table. Together
  // these mean no table entry goes unchecked, as long as kSkinPictureFiles names no file twice.
  ASSERT_EQ(sizes.size(), kSkinPictureFiles.size());
  ResourcesAt resources(skin_test::GeneratedResources());
  // Only the file name is used; the accessor name in each entry is not looked at here.
  for (const auto& [name, file] : kSkinPictureFiles) {
    const auto found = sizes.find(std::string(file));
    ASSERT_NE(found, sizes.end()) << file;
    const auto picture = platform::Picture::Open(skin_test::GeneratedResources() / file);
    ASSERT_TRUE(picture) << file;
    EXPECT_EQ(picture->Width(), found->second.w) << file;
    EXPECT_EQ(picture->Height(), found->second.h) << file;
  }
  // The kinds by extension: JPEG data under ".jpg", PNG under the others.
  QImageReader jpeg(
      QString::fromStdString((skin_test::GeneratedResources() / "Display_31x22_ON.jpg").string()));
  // Only these two files are checked for their data kind, one for each extension rule stated
  // above.
  EXPECT_EQ(jpeg.format(), "jpeg");
  QImageReader pict(
      QString::fromStdString((skin_test::GeneratedResources() / "Display_31x22.pict").string()));
  EXPECT_EQ(pict.format(), "png");
}

// Repeated calls to one accessor must give the same object, and that object must be the one
// Resources::CachedPicture holds for the accessor's file. So the accessors read through that
// shared cache.
TEST(SkinPictures, AccessorsShareOnePictureAndReadTheirOwnFile) {
  ResourcesAt resources(skin_test::GeneratedResources());
  const auto off = BUTTON_42_GRAY_OFF();
  ASSERT_TRUE(off);
  EXPECT_EQ(BUTTON_42_GRAY_OFF(), off);
  EXPECT_EQ(LedOFF(), platform::Resources::CachedPicture("Led_OFF.pct"));
  EXPECT_EQ(LedON(), platform::Resources::CachedPicture("Led_ON.pct"));
  // The pixel compared below lies inside both 29x10 LED pictures, so the brightness check reads
  // the same spot of each.
  EXPECT_EQ(small_editdield_shadow(),
            platform::Resources::CachedPicture("small_editdield_shadow.png"));
  // The LEDs read as on and off: the lit lens is much brighter.
  EXPECT_GT(qGray(LedON()->Image().pixel(14, 5)), qGray(LedOFF()->Image().pixel(14, 5)) + 60);
}

// The temporary folder starts empty, so the accessor finds no file at first.
TEST(SkinPictures, AMissingFileGivesNoPictureUntilItIsBack) {
  platform_test::TempFolder folder;
  ResourcesAt resources(folder.path());
  EXPECT_EQ(SineWave_Small(), nullptr);
  // A failed read is not remembered, so the file copied next is picked up by the very next call.
  EXPECT_EQ(SineWave_Small(), nullptr);  // tried again, still nothing
  fs::copy_file(skin_test::GeneratedResources() / "SineWave_Small.jpg",
                folder.path() / "SineWave_Small.jpg");
  const auto sine = SineWave_Small();
  ASSERT_TRUE(sine);
  // The file is gone from disk, but the pointer is still returned: a picture, once loaded, is held
  // and not read again.
  fs::remove(folder.path() / "SineWave_Small.jpg");
  EXPECT_EQ(SineWave_Small(), sine);  // once loaded, kept
}

// Both files are copied because the logo's picture is built with its mask.
TEST(SkinPictures, TheLogoCarriesItsMaskAndTheMaskStaysCached) {
  platform_test::TempFolder folder;
  ResourcesAt resources(folder.path());
  for (const char* file : {"PEL_LOGO_gold.jpg", "PEL_LOGO_mask.jpg"}) {
    fs::copy_file(skin_test::GeneratedResources() / file, folder.path() / file);
  }
  const auto logo = PEL_LOGO_gold();
  ASSERT_TRUE(logo);
  const platform::Picture* mask = logo->CurrentMask();
  ASSERT_NE(mask, nullptr);
  // Black in the mask shows the emblem, white lets the panel through.
  EXPECT_LT(qGray(mask->Image().pixel(50, 8)), 60);  // on the ring
  EXPECT_GT(qGray(mask->Image().pixel(2, 2)), 200);  // a corner
  // Where the mask is white the composed logo is fully transparent, so the panel behind shows
  // through.
  EXPECT_EQ(qAlpha(logo->Composed().pixel(2, 2)), 0);
  fs::remove(folder.path() / "PEL_LOGO_mask.jpg");
  // The mask file has been removed, so a non-null result here can only come from the cache.
  EXPECT_TRUE(PEL_LOGO_mask());  // cached, no new read needed
  EXPECT_EQ(PEL_LOGO_gold(), logo);
  // The same mask pointer as before shows the mask was not rebuilt when the logo was asked for
  // again.
  EXPECT_EQ(logo->CurrentMask(), mask);  // the mask is drawn once
}

TEST(SkinPictures, TheHandCursorIsKeptOnceReadAndReleasedAtExit) {
  platform_test::TempFolder folder;
  ResourcesAt resources(folder.path());
  // Releasing first clears any hand kept by an earlier test in the same run, so
  // FingerPointerLoaded starts false.
  ReleaseFingerPointer();
  const auto standIn = FingerPointer();
  // FingerPointer still returns a cursor when the file is absent, but FingerPointerLoaded stays
  // false, so the next call tries the file again.
  ASSERT_TRUE(standIn);  // without the file a stand-in hand, nothing kept
  EXPECT_FALSE(FingerPointerLoaded());
  fs::copy_file(skin_test::GeneratedResources() / "Cursor_168.png",
                folder.path() / "Cursor_168.png");
  const auto hand = FingerPointer();
  EXPECT_TRUE(FingerPointerLoaded());
  EXPECT_EQ(hand->Cursor().hotSpot(), QPoint(13, 2));
  fs::remove(folder.path() / "Cursor_168.png");
  // The file has been removed, yet the same cursor comes back; only ReleaseFingerPointer drops it.
  EXPECT_EQ(FingerPointer(), hand);
  ReleaseFingerPointer();
  EXPECT_FALSE(FingerPointerLoaded());
}

}  // namespace
