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
  const QImage& image = Image();
  if (!mask_ || image.isNull()) return image;
  QImage result = image.copy();
  const QImage& mask = mask_->Image();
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

const QImage& Picture::ForScreen() const {
  // A change of the pixels (drawing, a pixel set, a fill) gives an image a
  // new cache key.
  const qint64 imageKey = Image().cacheKey();
  const qint64 maskKey = mask_ ? mask_->Image().cacheKey() : 0;
  if (screen_.isNull() || imageKey != screenImageKey_ || maskKey != screenMaskKey_) {
    screen_ = Composed().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    screenImageKey_ = imageKey;
    screenMaskKey_ = maskKey;
    screenOpaque_ = true;
    for (int y = 0; y < screen_.height() && screenOpaque_; ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(screen_.constScanLine(y));
      for (int x = 0; x < screen_.width(); ++x) {
        if (qAlpha(row[x]) != 255) {
          screenOpaque_ = false;
          break;
        }
      }
    }
  }
  return screen_;
}

bool Picture::IsOpaque() const {
  ForScreen();
  return screenOpaque_;
}

std::shared_ptr<Picture> Picture::Open(const std::filesystem::path& file) {
  QImageReader reader(QString::fromStdString(file.string()));
  reader.setDecideFormatFromContent(true);
  QImage image = reader.read();
  if (image.isNull()) return nullptr;
  return std::make_shared<Picture>(std::move(image));
}

}  // namespace platform
