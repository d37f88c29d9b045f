// The display's opening and its dot geometry: cell pitch, control size,
// the cleared screen and where lit and unlit dots land.
#include <gtest/gtest.h>

#include "DisplayTestSupport.h"

namespace {

using namespace display_test;

TEST(DisplayGeometry, MainDisplayOpensAt367By83WithFiveEmptyRowsAndShowsNothing) {
  DotMatrixDisplay d;
  configureMainDisplay(d);
  d.Event_Open();
  EXPECT_EQ(d.CharWidth, 12);
  EXPECT_EQ(d.CharHeight, 16);
  EXPECT_EQ(d.Width(), 367);
  EXPECT_EQ(d.Height(), 83);
  EXPECT_EQ(d.text, "\n\n\n\n");
  EXPECT_EQ(d.SingleLine, "");
  EXPECT_EQ(d.SingleLineRow, -1);
  EXPECT_EQ(d.Backdrop(), nullptr);
  ASSERT_NE(d.ClearBackground, nullptr);
  EXPECT_EQ(d.PreviousBackdrop, d.ClearBackground);
  EXPECT_EQ(d.ClearBackground->Width(), 367);
  EXPECT_EQ(d.ClearBackground->Height(), 83);
}

TEST(DisplayGeometry, ClassValuesGiveA23By31Cell) {
  DotMatrixDisplay d;
  EXPECT_EQ(d.DotSize, 3);
  EXPECT_EQ(d.InterDotSpace, 1);
  EXPECT_EQ(d.PaddingDots, 2);
  EXPECT_EQ(d.SingleLineRow, 0);
  d.Rows = 2;
  d.Columns = 4;
  d.Dots_X = 5;
  d.Dots_Y = 7;
  d.Event_Open();
  EXPECT_EQ(d.CharWidth, 23);
  EXPECT_EQ(d.CharHeight, 31);
  EXPECT_EQ(d.Width(), 4 * 23 - 1);
  EXPECT_EQ(d.Height(), 2 * 31 - 1);
  EXPECT_EQ(d.text, "\n");
}

TEST(DisplayGeometry, ClearedScreenHasSinglePixelUnlitDotsOnTheBackground) {
  DotMatrixDisplay d;
  configureMainDisplay(d);
  d.Event_Open();
  const QImage& image = d.ClearBackground->Image();
  int unlit = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (same(p, kUnlit)) {
        ++unlit;
        // Every unlit pixel is the anchor of a dot: (12c + 2x + 5, 16r + 2y + 3).
        const int cx = x - 5;
        const int cy = y - 3;
        EXPECT_TRUE(cx >= 0 && cx % 12 <= 8 && cx % 2 == 0 && cy >= 0 && cy % 16 <= 12 &&
                    cy % 2 == 0)
            << x << "," << y;
      } else {
        EXPECT_TRUE(same(p, kBackground)) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(unlit, 5 * 30 * 35);
  EXPECT_TRUE(same(image.pixel(dotX(29, 4), dotY(4, 6)), kUnlit));
  EXPECT_TRUE(same(image.pixel(361, 79), kUnlit));
}

TEST(DisplayGeometry, LitDotsAreTwoByTwoSquaresThatJoinIntoStrokes) {
  DotMatrixDisplay d;
  configureMainDisplay(d);
  d.Event_Open();
  writeRow(d, 2, "I");  // columns 00 41 7F 41 00: a full vertical bar in glyph column 2
  const QImage& image = shown(d);
  const int x = dotX(0, 2);
  // The bar is solid from one pixel above dot row 0 down to dot row 6.
  for (int y = dotY(2, 0) - 1; y <= dotY(2, 6); ++y) {
    EXPECT_TRUE(same(image.pixel(x, y), kLit)) << y;
    EXPECT_TRUE(same(image.pixel(x - 1, y), kLit)) << y;
  }
  // To its right only the serifs of dot rows 0 and 6 (glyph column 3, 41).
  for (int y = dotY(2, 0) - 1; y <= dotY(2, 6); ++y) {
    const bool serif = y <= dotY(2, 0) || y >= dotY(2, 6) - 1;
    EXPECT_EQ(same(image.pixel(x + 1, y), kLit), serif) << y;
  }
  EXPECT_FALSE(same(image.pixel(x, dotY(2, 0) - 2), kLit));
  EXPECT_FALSE(same(image.pixel(x, dotY(2, 6) + 1), kLit));
}

TEST(DisplayGeometry, LitPixelsStayInsideTheScreenMargins) {
  DotMatrixDisplay d;
  configureMainDisplay(d);
  d.Event_Open();
  const std::string full(30, '#');
  for (int row = 0; row < 5; ++row) writeRow(d, row, full);
  const QImage& image = shown(d);
  int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!same(image.pixel(x, y), kLit)) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  // '#' lights glyph columns 0 to 4 and dot rows 0 to 6 (columns 14 7F 14 7F 14).
  EXPECT_EQ(minX, 4);
  EXPECT_EQ(maxX, 361);
  EXPECT_EQ(minY, 2);
  EXPECT_EQ(maxY, 79);
}

TEST(DisplayGeometry, DotStatesOtherThanZeroAndOnePaintNothing) {
  DotMatrixDisplay d;
  configureMainDisplay(d);
  d.Event_Open();
  platform::Picture picture(d.Width(), d.Height());
  const QImage before = picture.Image().copy();
  for (int32_t state : {-1, 2, 255}) d.DrawDot(0, 0, 0, 0, state, picture.Graphics());
  EXPECT_EQ(picture.Image(), before);
  d.DrawDot(0, 0, 0, 0, 1, picture.Graphics());
  EXPECT_TRUE(same(picture.Image().pixel(4, 2), kLit));
  EXPECT_TRUE(same(picture.Image().pixel(5, 3), kLit));
}

}  // namespace
