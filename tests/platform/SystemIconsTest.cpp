// The alert icons stay in their 32 x 32 box, look different from one
// another and leave the context's settings alone.
#include <gtest/gtest.h>

#include <functional>

#include "GraphicsTestSupport.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/SystemIcons.h"

namespace {

using platform::Picture;

// Counts of pixels in three colour bands. The bands are disjoint: red needs green below 80, yellow
// needs green above 160, and blue needs red below 100. So a pixel adds to at most one count.
struct Tally {
  int red = 0;
  int yellow = 0;
  int blue = 0;
};

// Visits every pixel of the picture's image and sorts it by its red, green and blue channels only.
Tally tally(const Picture& picture) {
  Tally t;
  const QImage& image = picture.Image();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 180 && c.green() < 80 && c.blue() < 80) ++t.red;
      if (c.red() > 200 && c.green() > 160 && c.blue() < 60) ++t.yellow;
      if (c.blue() > 150 && c.red() < 100) ++t.blue;
    }
  return t;
}

TEST(SystemIcons, EachIconStaysInItsBoxAndHasItsColour) {
  using Draw = std::function<void(platform::Graphics&, int, int)>;
  // Each icon is paired with a test on its tally; for example, the stop icon needs more than 100
  // red pixels and no yellow ones.
  const std::vector<std::pair<Draw, std::function<bool(const Tally&)>>> icons = {
      {platform::DrawNoteIcon, [](const Tally& t) { return t.blue > 20 && t.red == 0; }},
      {platform::DrawCautionIcon, [](const Tally& t) { return t.yellow > 100 && t.red == 0; }},
      {platform::DrawStopIcon, [](const Tally& t) { return t.red > 100 && t.yellow == 0; }},
  };
  for (size_t i = 0; i < icons.size(); ++i) {
    SCOPED_TRACE(i);
    Picture picture(50, 50);
    auto& g = picture.Graphics();
    g.SetForeColor(QColor(10, 20, 30));
    g.SetTextSize(17);
    // Drawn at (9, 7) with room on every side of the 50 x 50 picture, so ink that strays from the
    // box on any side is caught below.
    icons[i].first(g, 9, 7);
    const auto ink = drawing_test::inked(picture);
    EXPECT_GT(ink.size(), 200u);
    for (const auto& [x, y] : ink) {
      EXPECT_TRUE(x >= 9 && x < 9 + platform::kSystemIconSize && y >= 7 &&
                  y < 7 + platform::kSystemIconSize)
          << x << "," << y;
    }
    EXPECT_TRUE(icons[i].second(tally(picture)));
    EXPECT_EQ(g.ForeColor(), QColor(10, 20, 30));
    EXPECT_EQ(g.TextSize(), 17);
    // Later drawing is QuickDraw drawing again (no smoothing left on).
    g.ClearRect(0, 0, 50, 50);
    g.DrawOval(2, 2, 45, 31);
    // Two colours means only the background and the pen; any smoothing would add in-between
    // shades.
    EXPECT_EQ(drawing_test::colours(picture).size(), 2u);
  }
}

}  // namespace
