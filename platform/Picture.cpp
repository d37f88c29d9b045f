#include "platform/Picture.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>

#include "platform/Graphics.h"

namespace platform {
namespace {

QImage toArgb(QImage image) {
  if (image.isNull() || image.format() == QImage::Format_ARGB32) return image;
  return image.convertToFormat(QImage::Format_ARGB32);
}

// The image with its alpha multiplied by the mask's opacity.
QImage composeWithMask(const QImage& image, const QImage& mask) {
  QImage result = image.copy();
  const int rows = std::min(result.height(), mask.height());
  const int columns = std::min(result.width(), mask.width());
  for (int y = 0; y < rows; ++y) {
    auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
    const auto* in = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    for (int x = 0; x < columns; ++x) {
      // Black shows the picture, white lets the background through.
      const int opacity = 255 - qGray(in[x]);
      const int alpha = qAlpha(out[x]) * opacity / 255;
      out[x] = qRgba(qRed(out[x]), qGreen(out[x]), qBlue(out[x]), alpha);
    }
  }
  return result;
}

// Whether every pixel of a 32-bit ARGB image has full alpha (false when empty).
bool everyPixelOpaque(const QImage& image) {
  if (image.isNull()) return false;
  const int width = image.width();
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      if (qAlpha(row[x]) != 255) return false;
    }
  }
  return true;
}

// The same pixels read as an image without alpha, sharing the image's
// memory: the view holds a reference to the image, so that painting on the
// image later copies it first and the view keeps what it shows.
QImage opaqueView(const QImage& image) {
  auto held = std::make_unique<QImage>(image);
  QImage view(
      held->constBits(), held->width(), held->height(), held->bytesPerLine(), QImage::Format_RGB32,
      [](void* info) { delete static_cast<QImage*>(info); }, held.get());
  held.release();  // the view's cleanup owns it now
  return view;
}

}  // namespace

// The painter and the context over it. The painter begins on the image
// lazily, at the next drawing call after the image was read.
struct Picture::Drawing {
  explicit Drawing(QImage& image) : graphics(painter, image.width(), image.height()) {
    graphics.SetPrepare([this, &image] {
      if (!painter.isActive() && !image.isNull()) painter.begin(&image);
    });
  }
  ~Drawing() {
    if (painter.isActive()) painter.end();
  }

  QPainter painter;
  platform::Graphics graphics;
};

Picture::Picture(int width, int height)
    : image_(std::make_unique<QImage>(std::max(width, 0), std::max(height, 0),
                                      QImage::Format_ARGB32)) {
  image_->fill(0xffffffff);
}

Picture::Picture(QImage image) : image_(std::make_unique<QImage>(toArgb(std::move(image)))) {}

Picture::Picture(const Picture& other)
    : image_(std::make_unique<QImage>(other.Image().copy())),
      mask_(other.mask_ ? std::make_unique<Picture>(*other.mask_) : nullptr) {}

Picture& Picture::operator=(const Picture& other) {
  if (this == &other) return *this;
  EndDrawing();
  *image_ = other.Image().copy();
  mask_ = other.mask_ ? std::make_unique<Picture>(*other.mask_) : nullptr;
  if (drawing_) {
    drawing_->graphics.width_ = image_->width();
    drawing_->graphics.height_ = image_->height();
  }
  return *this;
}

Picture::~Picture() = default;

void Picture::EndDrawing() const {
  if (drawing_ && drawing_->painter.isActive()) drawing_->painter.end();
}

const QImage& Picture::Image() const {
  EndDrawing();
  return *image_;
}

QImage& Picture::Image() {
  EndDrawing();
  return *image_;
}

Graphics& Picture::Graphics() {
  if (!drawing_) drawing_ = std::make_unique<Drawing>(*image_);
  return drawing_->graphics;
}

Picture* Picture::Mask(bool create) {
  if (!mask_ && create) {
    mask_ = std::make_unique<Picture>(Width(), Height());
    mask_->image_->fill(0xff000000);
  }
  return mask_.get();
}

QImage Picture::Composed() const {
  if (!mask_) return Image();
  return Kept().composed;
}

const QImage& Picture::ForScreen() const { return Kept().screen; }

bool Picture::IsOpaque() const { return Kept().opaque; }

const Picture::Forms& Picture::Kept() const {
  // A change of the pixels (drawing, a pixel set, a fill) gives an image a
  // new cache key.
  const QImage& image = Image();
  const qint64 imageKey = image.cacheKey();
  const qint64 maskKey = mask_ ? mask_->Image().cacheKey() : 0;
  if (!forms_.screen.isNull() && imageKey == forms_.imageKey && maskKey == forms_.maskKey) {
    return forms_;
  }
  forms_.composed = mask_ ? composeWithMask(image, mask_->Image()) : QImage();
  const QImage& composed = mask_ ? forms_.composed : image;
  forms_.opaque = everyPixelOpaque(composed);
  if (forms_.opaque) {
    // An opaque pixel has the same bits with or without premultiplied
    // alpha; told that the image has no alpha, a painter copies its rows.
    forms_.screen = opaqueView(composed);
  } else {
    forms_.screen = composed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  forms_.imageKey = imageKey;
  forms_.maskKey = maskKey;
  return forms_;
}

std::shared_ptr<Picture> Picture::Open(const std::filesystem::path& file) {
  QImageReader reader(QString::fromStdString(file.string()));
  reader.setDecideFormatFromContent(true);
  QImage image = reader.read();
  if (image.isNull()) return nullptr;
  return std::make_shared<Picture>(std::move(image));
}

}  // namespace platform
