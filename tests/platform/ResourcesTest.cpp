// The resources folder lookup and the picture cache.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>

#include "platform/Exceptions.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Resources.h"

namespace {

using platform::Resources;

class ResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps concurrent test runs from sharing a folder.
    folder_ =
        std::filesystem::temp_directory_path() / ("halvo-resources-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    Resources::SetFolderForTesting(folder_);
  }
  void TearDown() override {
    // The lookup is restored before the folder is removed, so later tests such as ResourcesFolder
    // see the default folder.
    Resources::SetFolderForTesting(std::nullopt);
    std::filesystem::remove_all(folder_);
  }
  void WritePicture(const std::string& name, const QColor& colour) {
    // A 3 by 2 image, so Width() == 3 shows that this file was the one read.
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString((folder_ / name).string()), "PNG"));
  }
  std::filesystem::path folder_;
};

TEST(ResourcesFolder, IsTheExecutablesFoldersParentChildResources) {
  // On Linux, /proc/self/exe links to the running binary, so the expected folder is the binary's
  // folder's parent joined with Resources.
  const auto executable = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(Resources::Folder().Path(), executable.parent_path().parent_path() / "Resources");
  // The build tree is laid out like an installed one.
  EXPECT_EQ(std::filesystem::weakly_canonical(Resources::Folder().Path()),
            std::filesystem::weakly_canonical(std::filesystem::path(HALVO_TEST_BINARY_DIR) /
                                              "Resources"));
}

TEST_F(ResourcesTest, SeamPointsTheLookupElsewhere) {
  EXPECT_EQ(Resources::Folder().Path(), folder_);
}

TEST_F(ResourcesTest, APictureIsReadOnceAndSharedFromThenOn) {
  WritePicture("Led_ON.pct", QColor(255, 0, 0));
  const auto first = Resources::CachedPicture("Led_ON.pct");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Width(), 3);
  // The same shared pointer comes back, not a second copy.
  EXPECT_EQ(Resources::CachedPicture("Led_ON.pct"), first);
  // Once kept, the file is not read again.
  std::filesystem::remove(folder_ / "Led_ON.pct");
  EXPECT_EQ(Resources::CachedPicture("Led_ON.pct"), first);
  // A change made to the shared picture (the logo's mask) is seen by all.
  first->Mask();
  // The test expects a non-null mask here only because the shared object already had Mask() called
  // on it.
  EXPECT_NE(Resources::CachedPicture("Led_ON.pct")->Mask(false), nullptr);
}

TEST_F(ResourcesTest, AMissingPictureIsTriedAgainOnEveryCall) {
  EXPECT_EQ(Resources::CachedPicture("BUTTON_70_OFF.jpg"), nullptr);
  // A miss is not remembered, so the file written next is found.
  EXPECT_EQ(Resources::CachedPicture("BUTTON_70_OFF.jpg"), nullptr);
  WritePicture("BUTTON_70_OFF.jpg", QColor(0, 0, 255));  // PNG data under a JPEG name
  const auto picture = Resources::CachedPicture("BUTTON_70_OFF.jpg");
  ASSERT_NE(picture, nullptr);
  // The data is PNG under a .jpg name, and the test expects the pixels to load all the same.
  EXPECT_EQ(picture->Image().pixelColor(0, 0), QColor(0, 0, 255));
}

TEST_F(ResourcesTest, AMissingPictureDrawsNothing) {
  platform::Picture target(5, 5);
  target.Graphics().DrawPicture(Resources::CachedPicture("REARPanel_851.jpg"), 0, 0);
  // Drawing a null picture leaves the fresh target white.
  EXPECT_EQ(target.Image().pixelColor(2, 2), QColor(255, 255, 255));
}

TEST(ResourcesSeam, AMissingFolderGivesNoPictures) {
  Resources::SetFolderForTesting("/nonexistent/halvo/Resources");
  EXPECT_EQ(Resources::CachedPicture("Led_OFF.pct"), nullptr);
  // Restored here so later tests use the default folder again; EXPECT_EQ does not stop the test,
  // so this line still runs.
  Resources::SetFolderForTesting(std::nullopt);
}

}  // namespace
