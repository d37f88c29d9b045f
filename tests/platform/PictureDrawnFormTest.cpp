// A picture draws from the form it keeps for painters (without alpha when
// opaque, else premultiplied) exactly as from its composed image, bit for
// bit: over every picture of the skin that the build generates, masked and
// not, whole, in part and scaled, onto a picture and onto the formats of a
// window's backing store.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "GeneratedPictures.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace {

using drawing_test::GeneratedPictures;
using drawing_test::NamedPicture;
using platform::Picture;

struct Draw {
  const char* name;
  int x, y;
  // Destination size and source rectangle in 1/6 of the picture's size;
  // -1 keeps Graphics' defaults.
  int destW, destH;
  int sourceX, sourceY, sourceW, sourceH;
};

constexpr Draw kDraws[] = {
    {"whole", 3, 2, -1, -1, 0, 0, -1, -1},   {"half off the target", -5, -4, -1, -1, 0, 0, -1, -1},
    {"part", 1, 3, -1, -1, 1, 2, 3, 3},      {"part to the edges", 2, 2, -1, -1, 2, 1, -1, -1},
    {"scaled up", 4, 1, 9, 8, 0, 0, -1, -1}, {"scaled down", 1, 1, 4, 5, 0, 0, -1, -1},
    {"part scaled", 2, 3, 7, 2, 1, 1, 4, 4},
};

int Sixths(int value, int size) { return value < 0 ? -1 : value * size / 6; }

// A background with every kind of pixel: colours across, alpha down (fully
// transparent and opaque rows included), in the target's own format.
QImage Background(int width, int height, QImage::Format format) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    const int alpha = y % 4 == 0 ? 255 : y % 4 == 1 ? 0 : (y * 37) % 256;
    for (int x = 0; x < width; ++x) {
      image.setPixel(x, y, qRgba((x * 13) % 256, (y * 7) % 256, ((x + y) * 5) % 256, alpha));
    }
  }
  return image.convertToFormat(format);
}

struct Target {
  const char* name;
  QImage::Format format;
};

constexpr Target kTargets[] = {
    {"a picture", QImage::Format_ARGB32},
    {"a premultiplied backing store", QImage::Format_ARGB32_Premultiplied},
    {"an opaque backing store", QImage::Format_RGB32},
};

// What drawing the composed image gives, as the drawing layer always did
// (composed anew, from a copy that keeps no form).
QImage DrawnDirectly(QImage target, const Picture& picture, int x, int y, int destW, int destH,
                     int sourceX, int sourceY, int sourceW, int sourceH) {
  const QImage composed = Picture(picture).Composed();
  if (sourceW < 0) sourceW = composed.width() - sourceX;
  if (sourceH < 0) sourceH = composed.height() - sourceY;
  if (destW < 0) destW = sourceW;
  if (destH < 0) destH = sourceH;
  QPainter painter(&target);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRect(x, y, destW, destH), composed, QRect(sourceX, sourceY, sourceW, sourceH));
  painter.end();
  return target;
}

// What Graphics draws: into a picture through its own context, or onto a
// backing store through a context over the window's painter.
QImage DrawnByGraphics(const QImage& target, const Picture& picture, int x, int y, int destW,
                       int destH, int sourceX, int sourceY, int sourceW, int sourceH) {
  if (target.format() == QImage::Format_ARGB32) {
    Picture into(target);
    into.Graphics().DrawPicture(picture, x, y, destW, destH, sourceX, sourceY, sourceW, sourceH);
    return into.Image();
  }
  QImage window = target;
  QPainter painter(&window);
  platform::Graphics g(painter, window.width(), window.height());
  g.DrawPicture(picture, x, y, destW, destH, sourceX, sourceY, sourceW, sourceH);
  painter.end();
  return window;
}

TEST(PictureDrawnForm, DrawsEverySkinPictureAsItsComposedImageDoes) {
  const std::vector<NamedPicture> pictures = GeneratedPictures();
  ASSERT_GE(pictures.size(), 100u);  // the 53 pictures and the cursor, masked and not
  int opaque = 0;
  for (const NamedPicture& named : pictures) {
    const Picture& picture = *named.picture;
    if (picture.IsOpaque()) ++opaque;
    for (const Draw& draw : kDraws) {
      const int w = picture.Width(), h = picture.Height();
      const int destW = Sixths(draw.destW, w), destH = Sixths(draw.destH, h);
      const int sourceX = Sixths(draw.sourceX, w), sourceY = Sixths(draw.sourceY, h);
      const int sourceW = Sixths(draw.sourceW, w), sourceH = Sixths(draw.sourceH, h);
      const int targetW = (destW < 0 ? w : destW) + 8, targetH = (destH < 0 ? h : destH) + 8;
      for (const Target& target : kTargets) {
        SCOPED_TRACE(named.name + ", " + draw.name + ", onto " + target.name);
        const QImage background = Background(targetW, targetH, target.format);
        const QImage expected = DrawnDirectly(background, picture, draw.x, draw.y, destW, destH,
                                              sourceX, sourceY, sourceW, sourceH);
        const QImage drawn = DrawnByGraphics(background, picture, draw.x, draw.y, destW, destH,
                                             sourceX, sourceY, sourceW, sourceH);
        ASSERT_EQ(drawn.format(), expected.format());
        EXPECT_TRUE(drawn == expected);
      }
    }
  }
  // Both forms are drawn: the opaque pictures and the masked ones.
  EXPECT_GT(opaque, 0);
  EXPECT_LT(opaque, static_cast<int>(pictures.size()));
}

}  // namespace
