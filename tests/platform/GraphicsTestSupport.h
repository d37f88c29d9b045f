// Small helpers for pixel tests of the drawing layer.
#pragma once

#include <QColor>
#include <QImage>
#include <set>
#include <utility>

#include "platform/Picture.h"

namespace drawing_test {

using Point = std::pair<int, int>;

inline bool isWhite(QRgb pixel) { return (pixel & 0xffffff) == 0xffffff; }

// Every pixel that is not white.
inline std::set<Point> inked(const platform::Picture& picture) {
  std::set<Point> points;
  const QImage& image = picture.Image();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (!isWhite(image.pixel(x, y))) points.insert({x, y});
  return points;
}

// The distinct colours of the image.
inline std::set<QRgb> colours(const platform::Picture& picture) {
  std::set<QRgb> found;
  const QImage& image = picture.Image();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) found.insert(image.pixel(x, y));
  return found;
}

// The pixels of a w x h rectangle's one-pixel outline.
inline std::set<Point> outline(int x, int y, int w, int h) {
  std::set<Point> points;
  for (int i = x; i < x + w; ++i) {
    points.insert({i, y});
    points.insert({i, y + h - 1});
  }
  for (int j = y; j < y + h; ++j) {
    points.insert({x, j});
    points.insert({x + w - 1, j});
  }
  return points;
}

}  // namespace drawing_test
