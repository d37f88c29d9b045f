// An image in memory (32-bit ARGB), drawn into with Graphics, optionally
// with a mask. (Only the shared contract is here; the Picture module adds
// the rest.)
#pragma once

#include <QImage>

namespace platform {

class Picture {
 public:
  Picture(int width, int height) : image_(width, height, QImage::Format_ARGB32) {
    image_.fill(0xffffffff);
  }
  explicit Picture(QImage image) : image_(std::move(image)) {}

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  const QImage& Image() const { return image_; }
  QImage& Image() { return image_; }

 private:
  QImage image_;
};

}  // namespace platform
