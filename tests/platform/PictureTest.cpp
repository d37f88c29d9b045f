// Pictures: masks, drawing pictures into one another, the kept drawing
// context, and reading picture files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <filesystem>
#include <fstream>
#include <memory>

#include "GraphicsTestSupport.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace {

using drawing_test::inked;
using drawing_test::Point;
using platform::Picture;

const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);

// Fills through the picture's own Graphics context. It returns a shared_ptr because DrawPicture is
// called here with shared pointers as well as with references.
std::shared_ptr<Picture> solid(int w, int h, const QColor& colour) {
  auto picture = std::make_shared<Picture>(w, h);
  picture->Graphics().SetForeColor(colour);
  picture->Graphics().FillRect(0, 0, w, h);
  return picture;
}

class TempFolder : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep each test's folder apart from other tests and other
    // runs. TearDown removes the folder with everything in it.
    folder_ = std::filesystem::temp_directory_path() /
              ("halvo-picture-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST(Picture, MaskBlackShowsAndWhiteHides) {
  auto source = solid(4, 4, kRed);
  // Mask(false) only looks and makes nothing, so it gives null until Mask() with no argument has
  // made a mask. After that, both calls give the same mask.
  EXPECT_EQ(source->Mask(false), nullptr);
  Picture* mask = source->Mask();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(source->Mask(false), mask);
  // A new mask is all black: the picture still draws whole.
  {
    Picture target(8, 8);
    target.Graphics().DrawPicture(source, 2, 2);
    // All 4 x 4 = 16 source pixels land on the target, so the new black mask hides nothing.
    EXPECT_EQ(inked(target).size(), 16u);
  }
  // The mask is drawn like the logo's: a picture drawn into its context.
  auto maskImage = solid(4, 4, QColor(0, 0, 0));
  maskImage->Graphics().SetForeColor(kWhite);
  maskImage->Graphics().FillRect(2, 0, 2, 4);
  // The mask is now black in columns 0-1 and white in columns 2-3.
  mask->Graphics().DrawPicture(maskImage, 0, 0);

  Picture target(8, 8);
  target.Graphics().SetForeColor(QColor(0, 0, 255));
  target.Graphics().FillRect(0, 0, 8, 8);
  target.Graphics().DrawPicture(*source, 2, 2);
  const QImage& image = target.Image();
  // Drawn at offset 2, the mask's black columns land on target columns 2-3 and show red. Its white
  // columns land on 4-5, where the blue background stays.
  for (int y = 2; y < 6; ++y) {
    EXPECT_EQ(image.pixelColor(2, y), kRed);
    EXPECT_EQ(image.pixelColor(3, y), kRed);
    EXPECT_EQ(image.pixelColor(4, y), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(5, y), QColor(0, 0, 255));
  }
}

TEST(Picture, ImageAlphaIsHonoured) {
  QImage half(2, 1, QImage::Format_ARGB32);
  half.setPixel(0, 0, qRgba(0, 255, 0, 255));
  // The second pixel has alpha 0, so drawing the picture at (1, 1) inks only (1, 1).
  half.setPixel(1, 0, qRgba(0, 255, 0, 0));
  Picture source(half);
  Picture target(4, 4);
  target.Graphics().DrawPicture(source, 1, 1);
  EXPECT_EQ(inked(target), (std::set<Point>{{1, 1}}));
}

TEST(Picture, DrawsScaledAndCroppedWithoutSmoothing) {
  auto source = solid(4, 4, kWhite);
  source->Graphics().SetForeColor(kRed);
  source->Graphics().SetPixel(1, 1, kRed);
  Picture target(10, 10);
  // Source pixel (1, 1) only, drawn 3 x 2.
  target.Graphics().DrawPicture(source, 5, 6, 3, 2, 1, 1, 1, 1);
  // Nearest-pixel scaling turns the single red pixel into exactly six red pixels with no blended
  // edge.
  EXPECT_EQ(inked(target), (std::set<Point>{{5, 6}, {6, 6}, {7, 6}, {5, 7}, {6, 7}, {7, 7}}));
  // Default source: from (sourceX, sourceY) to the picture's edges.
  Picture cropped(10, 10);
  // With size -1 and no source size, the source runs from (1, 1) to the edges (3 x 3 pixels). Only
  // its corner, the red pixel, lands at (0, 0).
  cropped.Graphics().DrawPicture(source, 0, 0, -1, -1, 1, 1);
  EXPECT_EQ(inked(cropped), (std::set<Point>{{0, 0}}));
}

TEST(Picture, NoPictureDrawsNothing) {
  Picture target(6, 6);
  auto& g = target.Graphics();
  // A null raw pointer, an empty shared_ptr and a 0 x 0 picture each draw nothing.
  g.DrawPicture(nullptr, 0, 0);
  g.DrawPicture(std::shared_ptr<Picture>(), 1, 1, 4, 4);
  g.DrawPicture(Picture(0, 0), 0, 0);
  EXPECT_TRUE(inked(target).empty());
}

TEST(Picture, ContextKeepsItsSettingsAcrossReadsOfTheImage) {
  Picture picture(6, 6);
  auto& g = picture.Graphics();
  g.SetForeColor(kRed);
  g.FillRect(0, 0, 1, 1);
  const QImage first = picture.Image();  // a copy taken between two drawings
  // Reading the image keeps the same context object, so its red fore colour still holds for the
  // next FillRect.
  EXPECT_EQ(&picture.Graphics(), &g);
  g.FillRect(1, 0, 1, 1);
  EXPECT_EQ(picture.Image().pixelColor(1, 0), kRed);
  // The earlier copy does not see later drawing.
  EXPECT_EQ(first.pixelColor(0, 0), kRed);
  EXPECT_EQ(first.pixelColor(1, 0), kWhite);
}

TEST(Picture, CopiesAreIndependent) {
  auto original = solid(3, 3, kWhite);
  // The mask is made before copying, so the copy gets a mask of its own.
  original->Mask();
  Picture copy(*original);
  original->Graphics().SetForeColor(kRed);
  original->Graphics().FillRect(0, 0, 3, 3);
  original->Mask()->Graphics().SetForeColor(kWhite);
  original->Mask()->Graphics().FillRect(0, 0, 1, 1);
  // Filling the original red leaves the copy blank.
  EXPECT_TRUE(inked(copy).empty());
  ASSERT_NE(copy.Mask(false), nullptr);
  // Whitening the original's mask leaves the copy's mask black at (0, 0).
  EXPECT_EQ(copy.Mask(false)->Image().pixelColor(0, 0), QColor(0, 0, 0));
  copy.Graphics().FillRect(0, 0, 1, 1);
  // Drawing into the copy does not reach the original, which stays red at (0, 0).
  EXPECT_EQ(original->Image().pixelColor(0, 0), kRed);
}

TEST(Picture, DrawingAPictureIntoItselfIsSafe) {
  auto picture = solid(6, 6, kWhite);
  picture->Graphics().SetForeColor(kRed);
  picture->Graphics().FillRect(0, 0, 2, 2);
  // The picture's own red 2 x 2 corner is copied to (2, 2), giving the eight red pixels checked
  // next.
  picture->Graphics().DrawPicture(picture, 2, 2, -1, -1, 0, 0, 2, 2);
  EXPECT_EQ(inked(*picture),
            (std::set<Point>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 2}, {3, 2}, {2, 3}, {3, 3}}));
}

// What a picture draws is made once and kept: every change of its pixels or
// its mask, through its context or through its image, is drawn from then on.
TEST(Picture, DrawsEveryChangeOfItsPixelsAndItsMask) {
  auto source = solid(4, 4, kRed);
  const auto drawnAt = [&source](int x, int y) {
    Picture target(4, 4);
    target.Graphics().SetForeColor(QColor(0, 0, 255));
    target.Graphics().FillRect(0, 0, 4, 4);
    target.Graphics().DrawPicture(source, 0, 0);
    return target.Image().pixelColor(x, y);
  };
  EXPECT_EQ(drawnAt(0, 0), kRed);
  // DrawnKey names the kept drawn form. It stays the same while nothing changes and differs once a
  // pixel is set.
  const qint64 key = source->DrawnKey();
  EXPECT_EQ(source->DrawnKey(), key);  // nothing changed: the same form
  EXPECT_TRUE(source->IsOpaque());

  source->Graphics().SetPixel(0, 0, kWhite);
  EXPECT_EQ(drawnAt(0, 0), kWhite);
  EXPECT_NE(source->DrawnKey(), key);
  // A change made straight through the image, not the context, is drawn too.
  source->Image().fill(QColor(0, 255, 0));
  EXPECT_EQ(drawnAt(0, 0), QColor(0, 255, 0));

  source->Mask()->Graphics().SetForeColor(kWhite);
  source->Mask()->Graphics().FillRect(2, 0, 2, 4);
  // Whitening half the mask makes the picture no longer opaque. Filling the mask black again makes
  // it opaque.
  EXPECT_FALSE(source->IsOpaque());
  EXPECT_EQ(drawnAt(0, 0), QColor(0, 255, 0));
  EXPECT_EQ(drawnAt(3, 0), QColor(0, 0, 255));  // the background shows through
  source->Mask()->Image().fill(Qt::black);
  EXPECT_TRUE(source->IsOpaque());
  EXPECT_EQ(drawnAt(3, 0), QColor(0, 255, 0));
  source->Mask()->Image().fill(Qt::white);
  source->RemoveMask();
  // The mask was whitened before RemoveMask, yet (3, 0) draws green. With the mask gone, the whole
  // picture draws.
  EXPECT_EQ(drawnAt(3, 0), QColor(0, 255, 0));
}

using PictureFile = TempFolder;

TEST_F(PictureFile, ReadsByContentWhateverTheExtension) {
  QImage image(5, 3, QImage::Format_ARGB32);
  image.fill(kRed);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(image.save(&buffer, "PNG"));
  // The same PNG bytes load under each name, so Open goes by content and not by extension.
  for (const char* name : {"Led_ON.pct", "Display_42x22.pict", "plain.png"}) {
    std::ofstream(folder_ / name, std::ios::binary).write(png.constData(), png.size());
    const auto picture = Picture::Open(folder_ / name);
    ASSERT_NE(picture, nullptr) << name;
    EXPECT_EQ(picture->Width(), 5);
    EXPECT_EQ(picture->Height(), 3);
    EXPECT_EQ(picture->Image().pixelColor(4, 2), kRed);
  }
  ASSERT_TRUE(image.save(QString::fromStdString((folder_ / "photo.jpg").string()), "JPEG"));
  EXPECT_NE(Picture::Open(folder_ / "photo.jpg"), nullptr);
}

TEST_F(PictureFile, MissingOrUnreadableGivesNoPicture) {
  EXPECT_EQ(Picture::Open(folder_ / "absent.png"), nullptr);
  std::ofstream(folder_ / "junk.pct") << "not a picture";
  EXPECT_EQ(Picture::Open(folder_ / "junk.pct"), nullptr);
  // A folder is not a picture file, so Open gives null for it as well.
  EXPECT_EQ(Picture::Open(folder_), nullptr);
}

}  // namespace
