// The drawing routines' exact rectangles, read back as pixels from a picture
// that starts white.
#include <gtest/gtest.h>

#include <QColor>

#include "SkinTestSupport.h"
#include "app/App.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace {

const QColor kWhite(255, 255, 255);
const QColor kLightGrey(197, 197, 197);
const QColor kScaleGrey(119, 119, 119);
const QColor kMidGrey(102, 102, 102);
const QColor kEngraving(68, 68, 68);
const QColor kInsetBlack(51, 51, 51);
const QColor kDeepScaleGrey(76, 76, 76);
const QColor kGold(252, 195, 0);

class DrawingRoutines : public ::testing::Test {
 protected:
  QColor At(int x, int y) { return QColor(picture_.Image().pixel(x, y)); }

  App app_;
  platform::Picture picture_{851, 590};
  platform::Graphics& g_ = picture_.Graphics();
};

TEST_F(DrawingRoutines, TheRoundBorderNestsThreeRingsAnInnerRingAndTheInset) {
  app_.DrawRoundBorder(g_, 17, 222, 50, 45, 0, 0);
  // Down the middle of the top and bottom edges, and across the left and
  // right ones: outer ring, white ring, light ring, inner ring, inset.
  const QColor fromOutside[] = {kScaleGrey, kWhite, kLightGrey, kMidGrey, kInsetBlack};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(At(42, 222 + i), fromOutside[i]) << "top " << i;
    EXPECT_EQ(At(42, 266 - i), fromOutside[i]) << "bottom " << i;
    EXPECT_EQ(At(17 + i, 244), fromOutside[i]) << "left " << i;
    EXPECT_EQ(At(66 - i, 244), fromOutside[i]) << "right " << i;
  }
  EXPECT_EQ(At(42, 221), kWhite);  // nothing outside the rectangle
  EXPECT_EQ(At(67, 244), kWhite);
  EXPECT_EQ(g_.ForeColor(), kInsetBlack);

  // Style 1 makes the middle ring gold; an unknown style draws only the
  // inset, and an unknown fill takes the last colour (mid grey).
  app_.DrawRoundBorder(g_, 100, 100, 40, 30, 1, 0);
  EXPECT_EQ(At(120, 101), kGold);
  app_.DrawRoundBorder(g_, 200, 100, 40, 30, 7, 0);
  EXPECT_EQ(At(220, 100), kWhite);
  EXPECT_EQ(At(220, 104), kInsetBlack);
  app_.DrawRoundBorder(g_, 300, 100, 40, 30, 0, 9);
  EXPECT_EQ(At(320, 110), kMidGrey);
}

TEST_F(DrawingRoutines, AVerticalScaleHasElevenTicksElevenPixelsApart) {
  app_.DrawSliderScale(g_, 668, 32, 27, 128, true, 0);
  for (int i = 0; i <= 10; ++i) {
    const int y = 40 + 11 * i;
    const bool longTick = i % 5 == 0;
    const int from = longTick ? 680 : 683;
    const int to = longTick ? 689 : 687;
    EXPECT_EQ(At(from, y), kScaleGrey) << y;
    EXPECT_EQ(At(to, y), kScaleGrey) << y;
    EXPECT_EQ(At(from - 1, y), kWhite) << y;
    EXPECT_EQ(At(to + 1, y), kWhite) << y;
    EXPECT_EQ(At(685, y + 1), kWhite) << y;
  }
}

TEST_F(DrawingRoutines, AHorizontalScaleRoundsItsStepHalfUp) {
  // (323 - 8) / 10 = 31.5 rounds to 32: ticks 31 pixels apart.
  app_.DrawSliderScale(g_, 264, 152, 323, 16, false, 2);
  for (int i = 0; i <= 10; ++i) {
    const int x = 272 + 31 * i;
    const bool longTick = i % 5 == 0;
    EXPECT_EQ(At(x, longTick ? 164 : 167), kDeepScaleGrey) << x;
    EXPECT_EQ(At(x, longTick ? 173 : 171), kDeepScaleGrey) << x;
    EXPECT_EQ(At(x, longTick ? 174 : 172), kWhite) << x;
    EXPECT_EQ(At(x + 1, 168), kWhite) << x;
  }
}

TEST_F(DrawingRoutines, SeparatorsPutTheLightLineBeyondTheDarkOnes) {
  app_.DrawSeparatorLine(g_, 19, 442, 142, 0);
  EXPECT_EQ(At(19, 442), kWhite);  // the dark line starts one later
  EXPECT_EQ(At(20, 442), kEngraving);
  EXPECT_EQ(At(158, 442), kEngraving);
  EXPECT_EQ(At(159, 442), kWhite);
  EXPECT_EQ(At(19, 443), kWhite);
  EXPECT_EQ(At(20, 444), kEngraving);
  EXPECT_EQ(At(158, 444), kEngraving);

  // On a dark ground, so the white highlight shows.
  g_.SetForeColor(QColor(0, 0, 0));
  g_.FillRect(80, 430, 20, 50);
  app_.DrawVerticalSeparator(g_, 88, 444, 20, 0);
  EXPECT_EQ(At(88, 444), kEngraving);
  EXPECT_EQ(At(88, 463), kEngraving);
  EXPECT_EQ(At(88, 464), QColor(0, 0, 0));
  EXPECT_EQ(At(89, 443), kWhite);
  EXPECT_EQ(At(90, 465), kWhite);
  EXPECT_EQ(At(90, 466), QColor(0, 0, 0));
  EXPECT_EQ(At(91, 444), kEngraving);
  EXPECT_EQ(At(91, 443), QColor(0, 0, 0));

  app_.DrawVerticalSeparator(g_, 500, 100, 10, 1);
  EXPECT_EQ(At(501, 99), kGold);

  // Style 2: nothing, and the colour stays.
  g_.SetForeColor(QColor(1, 2, 3));
  app_.DrawSeparatorLine(g_, 600, 300, 50, 2);
  app_.DrawVerticalSeparator(g_, 600, 300, 50, 2);
  EXPECT_EQ(At(610, 301), kWhite);
  EXPECT_EQ(At(601, 310), kWhite);
  EXPECT_EQ(g_.ForeColor(), QColor(1, 2, 3));
}

}  // namespace
