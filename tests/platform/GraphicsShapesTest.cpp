// QuickDraw conventions of the drawing context: exact pixels of outlines,
// fills, lines and rounded shapes, and no antialiasing.
#include <gtest/gtest.h>

#include <QPainter>
#include <deque>

#include "GraphicsTestSupport.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace {

using drawing_test::inked;
using drawing_test::outline;
using drawing_test::Point;
using platform::Picture;

// A colour distinct from white, so any blended antialiasing pixel would appear as an extra colour
// in colours().
const QColor kInk(200, 30, 40);

// Every pixel of the w-by-h rectangle at x,y; the set is empty when w or h is zero or less.
std::set<Point> filled(int x, int y, int w, int h) {
  std::set<Point> points;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) points.insert({i, j});
  return points;
}

// The ink forms one closed ring: flood-filling the white pixels from the
// picture's corner (4-connected) must not reach the given inside point.
bool enclosed(const Picture& picture, Point inside) {
  // A breadth-first search from (0,0) that steps only onto white pixels; the corner pixel itself
  // must be white for the search to start from it.
  const QImage& image = picture.Image();
  std::set<Point> seen{{0, 0}};
  std::deque<Point> queue{{0, 0}};
  while (!queue.empty()) {
    const auto [x, y] = queue.front();
    queue.pop_front();
    // Reaching the inside point through white pixels means the ring has a gap.
    if (Point{x, y} == inside) return false;
    for (const auto& [dx, dy] : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
      const Point next{x + dx, y + dy};
      if (next.first < 0 || next.second < 0 || next.first >= image.width() ||
          next.second >= image.height() || seen.count(next) != 0)
        continue;
      // Inked pixels act as walls; only white neighbours are queued.
      if (!drawing_test::isWhite(image.pixel(next.first, next.second))) continue;
      seen.insert(next);
      queue.push_back(next);
    }
  }
  return true;
}

TEST(GraphicsShapes, RectangleOutlineCoversExactlyItsEdgePixels) {
  Picture picture(20, 20);
  auto& g = picture.Graphics();
  g.SetForeColor(kInk);
  // A 6-by-5 frame covers x 3..8 and y 4..8: exactly the rectangle's own edge pixels and nothing
  // outside.
  g.DrawRect(3, 4, 6, 5);
  EXPECT_EQ(inked(picture), outline(3, 4, 6, 5));
}

TEST(GraphicsShapes, ThickPenStaysInsideTheRectangle) {
  Picture picture(20, 20);
  auto& g = picture.Graphics();
  g.SetPenWidth(2);
  g.SetPenHeight(3);
  // With a pen 2 wide and 3 high the frame stays inside the rectangle, leaving a hole at x 4..9
  // and y 5..10, that is 10-2*2 wide and 12-2*3 high.
  g.DrawRect(2, 2, 10, 12);
  std::set<Point> expected = filled(2, 2, 10, 12);
  for (const auto& p : filled(4, 5, 6, 6)) expected.erase(p);
  EXPECT_EQ(inked(picture), expected);
}

TEST(GraphicsShapes, FillCoversExactlyTheRectangleAndEmptySizesDrawNothing) {
  Picture picture(20, 20);
  auto& g = picture.Graphics();
  g.FillRect(5, 6, 4, 3);
  EXPECT_EQ(inked(picture), filled(5, 6, 4, 3));

  Picture untouched(20, 20);
  auto& h = untouched.Graphics();
  // A zero or negative width or height draws nothing, for fills, frames, rounded rectangles and
  // ovals alike.
  h.FillRect(5, 5, 0, 4);
  h.FillRect(5, 5, -3, 4);
  h.DrawRect(5, 5, 4, -1);
  h.FillRoundRect(5, 5, 0, 0, 4, 4);
  h.DrawOval(5, 5, -2, 6);
  EXPECT_TRUE(inked(untouched).empty());
}

TEST(GraphicsShapes, ClearRectPaintsWhite) {
  Picture picture(10, 10);
  auto& g = picture.Graphics();
  g.FillRect(0, 0, 10, 10);
  // ClearRect paints white rather than leaving the area as it was, opening a 3-by-3 hole in the
  // fill.
  g.ClearRect(2, 2, 3, 3);
  std::set<Point> expected = filled(0, 0, 10, 10);
  for (const auto& p : filled(2, 2, 3, 3)) expected.erase(p);
  EXPECT_EQ(inked(picture), expected);
}

TEST(GraphicsShapes, LinesIncludeBothEndPoints) {
  struct Case {
    int x1, y1, x2, y2;
    size_t pixels;
  };
  // The counts follow from drawing both end points. The run from x 2 to 7 is 6 pixels, the one
  // from y 9 to 1 is 9, and each diagonal takes the larger span plus one: 1,1 to 5,9 gives 9 and
  // 12,2 to 3,5 gives 10. A zero-length line is 1 pixel.
  for (const Case& c : {Case{2, 3, 7, 3, 6}, Case{4, 9, 4, 1, 9}, Case{1, 1, 5, 9, 9},
                        Case{12, 2, 3, 5, 10}, Case{6, 6, 6, 6, 1}}) {
    Picture picture(16, 16);
    auto& g = picture.Graphics();
    g.DrawLine(c.x1, c.y1, c.x2, c.y2);
    const auto ink = inked(picture);
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
    EXPECT_EQ(ink.size(), c.pixels);
    EXPECT_EQ(ink.count({c.x1, c.y1}), 1u);
    EXPECT_EQ(ink.count({c.x2, c.y2}), 1u);
    // No pixel falls outside the box spanned by the two end points.
    for (const auto& [x, y] : ink) {
      EXPECT_GE(x, std::min(c.x1, c.x2));
      EXPECT_LE(x, std::max(c.x1, c.x2));
      EXPECT_GE(y, std::min(c.y1, c.y2));
      EXPECT_LE(y, std::max(c.y1, c.y2));
    }
  }
}

TEST(GraphicsShapes, ThickLineHangsBelowAndRightOfItsPoints) {
  Picture picture(16, 16);
  auto& g = picture.Graphics();
  g.SetPenWidth(2);
  g.SetPenHeight(2);
  // The pen hangs right of and below the path, so a 2-by-2 pen from x 3 to 8 at y 4 covers x 3..9
  // and y 4..5, which is 7 by 2.
  g.DrawLine(3, 4, 8, 4);
  EXPECT_EQ(inked(picture), filled(3, 4, 7, 2));
}

TEST(GraphicsShapes, RoundRectFrameIsAClosedRingInsideItsRectangle) {
  struct Case {
    int x, y, w, h, ow, oh;
  };
  // The cases cover small corners, a square 4-by-4 oval, and an oval as large as the whole
  // rectangle.
  for (const Case& c : {Case{5, 5, 50, 45, 11, 10}, Case{3, 4, 46, 41, 7, 6},
                        Case{2, 2, 30, 20, 4, 4}, Case{2, 2, 40, 30, 40, 30}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " oval " << c.ow << "x" << c.oh);
    Picture picture(c.x + c.w + 5, c.y + c.h + 5);
    auto& g = picture.Graphics();
    g.SetForeColor(kInk);
    g.DrawRoundRect(c.x, c.y, c.w, c.h, c.ow, c.oh);
    const auto ink = inked(picture);
    for (const auto& [x, y] : ink) {
      // ASSERT ends the test at the first ink found outside the rectangle.
      ASSERT_TRUE(x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h) << x << "," << y;
    }
    // The middles of the four edges lie on the rectangle, one pixel thick.
    const int mx = c.x + c.w / 2;
    const int my = c.y + c.h / 2;
    EXPECT_EQ(ink.count({mx, c.y}), 1u);
    EXPECT_EQ(ink.count({mx, c.y + 1}), 0u);
    EXPECT_EQ(ink.count({mx, c.y + c.h - 1}), 1u);
    EXPECT_EQ(ink.count({c.x, my}), 1u);
    EXPECT_EQ(ink.count({c.x + 1, my}), 0u);
    EXPECT_EQ(ink.count({c.x + c.w - 1, my}), 1u);
    // Rounded: the rectangle's corners stay clear.
    EXPECT_EQ(ink.count({c.x, c.y}), 0u);
    EXPECT_EQ(ink.count({c.x + c.w - 1, c.y + c.h - 1}), 0u);
    // Enclosure proves the frame is a closed ring, with no gap where the arcs meet the straight
    // edges.
    EXPECT_TRUE(enclosed(picture, {mx, my}));
    // Exactly two colours, white and the ink, means no antialiasing blend.
    EXPECT_EQ(drawing_test::colours(picture).size(), 2u);
  }
}

TEST(GraphicsShapes, RoundRectFillHoldsItsFrameAndNoMore) {
  Picture fill(60, 60);
  fill.Graphics().FillRoundRect(5, 5, 50, 45, 11, 10);
  Picture frame(60, 60);
  frame.Graphics().DrawRoundRect(5, 5, 50, 45, 11, 10);
  const auto filledInk = inked(fill);
  for (const auto& p : inked(frame))
    EXPECT_EQ(filledInk.count(p), 1u) << p.first << "," << p.second;
  for (const auto& [x, y] : filledInk) EXPECT_TRUE(x >= 5 && x < 55 && y >= 5 && y < 50);
  EXPECT_EQ(filledInk.count({5, 5}), 0u);
  // The point (30, 27), near the centre, is inked, while the corner (5, 5) stays clear.
  EXPECT_EQ(filledInk.count({30, 27}), 1u);
}

TEST(GraphicsShapes, OvalsAndDiagonalsUseOnlyTheForeColour) {
  Picture picture(60, 60);
  auto& g = picture.Graphics();
  g.SetForeColor(kInk);
  g.DrawOval(3, 3, 40, 25);
  g.FillOval(10, 30, 30, 20);
  g.DrawLine(0, 59, 59, 7);
  g.DrawRoundRect(20, 20, 30, 30, 12, 9);
  EXPECT_EQ(drawing_test::colours(picture),
            (std::set<QRgb>{QColor(255, 255, 255).rgba(), kInk.rgba()}));
  // (23, 15) lies near the centre of the first oval, which must form a closed ring despite the
  // other shapes around it.
  EXPECT_TRUE(enclosed(picture, {23, 15}));
}

TEST(GraphicsShapes, PixelReadsAndWrites) {
  Picture picture(8, 8);
  auto& g = picture.Graphics();
  g.SetPixel(3, 4, kInk);
  EXPECT_EQ(g.Pixel(3, 4), kInk);
  EXPECT_EQ(g.Pixel(4, 4), QColor(255, 255, 255));
  // Writes outside the 8-by-8 picture are ignored, and reads outside it give white.
  g.SetPixel(-1, 2, kInk);
  g.SetPixel(8, 2, kInk);
  EXPECT_EQ(g.Pixel(-1, 2), QColor(255, 255, 255));
  EXPECT_EQ(inked(picture), (std::set<Point>{{3, 4}}));
}

TEST(GraphicsShapes, ContextOverAForeignPainterDrawsTheSameWay) {
  QImage image(12, 12, QImage::Format_ARGB32);
  image.fill(0xffffffff);
  {
    QPainter painter(&image);
    // Antialiasing is switched on in the caller's painter, yet the context must still draw aliased
    // pixels that match the Picture reference exactly.
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Graphics can wrap a QPainter owned by the caller; the painter's scope ends before the image
    // is read, which finishes the painting.
    platform::Graphics g(painter, 12, 12);
    g.DrawRect(1, 2, 5, 4);
    g.DrawOval(4, 4, 7, 7);
  }
  Picture picture(image);
  Picture reference(12, 12);
  reference.Graphics().DrawRect(1, 2, 5, 4);
  reference.Graphics().DrawOval(4, 4, 7, 7);
  EXPECT_EQ(inked(picture), inked(reference));
  EXPECT_EQ(drawing_test::colours(picture).size(), 2u);
}

}  // namespace
