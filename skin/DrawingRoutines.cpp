// The application object's drawing routines for the engraved panel look.
// They draw with the surface's default one-pixel pen and leave its colour at
// the last one they set.
#include <QColor>

#include "app/App.h"
#include "platform/Graphics.h"
#include "skin/SkinMath.h"

namespace {

const QColor kWhite(255, 255, 255);
const QColor kLightGrey(197, 197, 197);
const QColor kGold(252, 195, 0);
const QColor kScaleGrey(119, 119, 119);
const QColor kFrameGrey(107, 107, 107);
const QColor kMidGrey(102, 102, 102);
const QColor kDarkGrey(85, 85, 85);
const QColor kDeepScaleGrey(76, 76, 76);
const QColor kEngravingGrey(68, 68, 68);
const QColor kInsetBlack(51, 51, 51);

constexpr int32_t kCornerSize = 6;
constexpr int32_t kInset = 2;

}  // namespace

void App::DrawRoundBorder(platform::Graphics& g, int32_t x, int32_t y, int32_t width,
                          int32_t height, int32_t style, int32_t fill) {
  if (style >= 0 && style <= 2) {
    // Ring 0 is the innermost; ring 2 traces the full rectangle.
    const QColor rings[3][3] = {
        {kLightGrey, kWhite, kScaleGrey},
        {kLightGrey, kGold, kScaleGrey},
        {kMidGrey, kWhite, kDarkGrey},
    };
    // Each ring is one pixel larger per side and two larger in its corner size: for width 100,
    // ring 0 is 96 wide at offset 2 with corners 7 by 6, ring 2 is 100 wide at offset 0 with
    // corners 11 by 10.
    for (int32_t i = 0; i <= 2; ++i) {
      g.SetForeColor(rings[style][i]);
      g.DrawRoundRect(x + kInset - i, y + kInset - i, width - 2 * kInset + 2 * i,
                      height - 2 * kInset + 2 * i, kCornerSize + 1 + 2 * i, kCornerSize + 2 * i);
    }
    g.SetForeColor(kMidGrey);
    g.DrawRoundRect(x + 3, y + 3, width - 6, height - 6, 4, 4);
  }
  // Any other fill sets no colour, so the fill takes the last one set: the mid grey after a border
  // of style 0 to 2, or the surface's colour otherwise.
  switch (fill) {
    case 0:
    case 2:
      g.SetForeColor(kInsetBlack);
      break;
    case 1:
      g.SetForeColor(kFrameGrey);
      break;
    default:
      break;
  }
  // Filled for every style and fill, even when no border was drawn.
  g.FillRoundRect(x + 4, y + 4, width - 8, height - 8, 2, 2);
}

void App::DrawSliderScale(platform::Graphics& g, int32_t x, int32_t y, int32_t width,
                          int32_t height, bool vertical, int32_t band) {
  // Any other band keeps the surface's current colour for the ticks.
  switch (band) {
    case 0:
      g.SetForeColor(kScaleGrey);
      break;
    case 1:
      g.SetForeColor(kMidGrey);
      break;
    case 2:
      g.SetForeColor(kDeepScaleGrey);
      break;
    default:
      break;
  }
  const int32_t length = vertical ? height : width;
  // For a length of 108 the step is 10 and the eleven ticks stand 9 apart, at 8, 17, through 98.
  const int32_t step = RoundToInt32((length - 8) / 10.0);
  for (int32_t i = 0; i <= 10; ++i) {
    const int32_t p = 8 + i * (step - 1);
    // The ticks at both ends and the middle run from 12 to 21 across the scale, the others from 15
    // to 19.
    const bool longTick = i == 0 || i == 5 || i == 10;
    const int32_t from = longTick ? 12 : 15;
    const int32_t to = longTick ? 21 : 19;
    if (vertical) {
      g.DrawLine(x + from, y + p, x + to, y + p);
    } else {
      g.DrawLine(x + p, y + from, x + p, y + to);
    }
  }
}

void App::DrawSeparatorLine(platform::Graphics& g, int32_t x, int32_t y, int32_t length,
                            int32_t style) {
  // Any other style draws nothing and leaves the colour as it was.
  if (style != 0 && style != 1) return;
  g.SetForeColor(kEngravingGrey);
  // The two engraved lines start one pixel later and end two pixels sooner than the highlight
  // between them.
  g.DrawLine(x + 1, y, x + length - 3, y);
  g.SetForeColor(style == 0 ? kWhite : kGold);
  g.DrawLine(x, y + 1, x + length - 1, y + 1);
  g.SetForeColor(kEngravingGrey);
  g.DrawLine(x + 1, y + 2, x + length - 3, y + 2);
}

void App::DrawVerticalSeparator(platform::Graphics& g, int32_t x, int32_t y, int32_t length,
                                int32_t style) {
  if (style != 0 && style != 1) return;
  g.SetForeColor(kEngravingGrey);
  g.DrawLine(x, y, x, y + length - 1);
  g.SetForeColor(style == 0 ? kWhite : kGold);
  // The highlight is two pixels wide and reaches one pixel past each end of the engraved lines.
  g.DrawLine(x + 1, y - 1, x + 1, y + length + 1);
  g.DrawLine(x + 2, y - 1, x + 2, y + length + 1);
  g.SetForeColor(kEngravingGrey);
  g.DrawLine(x + 3, y, x + 3, y + length - 1);
}
