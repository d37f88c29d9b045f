// An image in memory (32-bit ARGB), drawn into with Graphics, optionally
// with a mask. Pictures are shared by reference (std::shared_ptr) between
// the controls that show them.
//
// The picture's Graphics lives as long as the picture and may be kept and
// used at any time. Reading the image (Image(), drawing the picture
// elsewhere, copying it) first ends painting on it, so a reader never sees
// a half-drawn image and a copy never shares memory that is being painted;
// the next drawing call begins painting again, with the same settings.
#pragma once

#include <QImage>
#include <filesystem>
#include <memory>

namespace platform {

class Graphics;

class Picture {
 public:
  // A picture of the given size, opaque white.
  Picture(int width, int height);
  // A picture holding the image (converted to 32-bit ARGB).
  explicit Picture(QImage image);
  // Copies hold their own image and mask and start with no drawing context.
  Picture(const Picture& other);
  Picture& operator=(const Picture& other);
  ~Picture();

  int Width() const { return image_->width(); }
  int Height() const { return image_->height(); }
  const QImage& Image() const;
  QImage& Image();

  // The drawing context of the image: one per picture, kept with it.
  platform::Graphics& Graphics();

  // The mask: a picture of the same size whose black is opaque and white
  // transparent (greys in between). With create, a picture without a mask
  // gets one, all black, so the picture looks as before until something is
  // drawn into it. Without create, nullptr when there is none.
  Picture* Mask(bool create = true);
  const Picture* CurrentMask() const { return mask_.get(); }
  void RemoveMask() { mask_.reset(); }

  // The image as it is drawn: its own alpha multiplied by the mask's (made
  // once and kept until the image or its mask changes).
  QImage Composed() const;
  // Composed() in the form a painter draws fastest, made once and kept until
  // the image or its mask changes: every draw of the picture (a window's
  // repaint of its backdrop, Graphics::DrawPicture) uses it. Without an
  // alpha channel (RGB32) when every pixel is opaque, so that a draw is a
  // copy; else with premultiplied alpha.
  const QImage& ForScreen() const;
  // Whether every pixel of ForScreen() is opaque (kept with it).
  bool IsOpaque() const;
  // A number that changes whenever what the picture draws changes (its
  // pixels or its mask's), and that no other picture has: the cache key of
  // ForScreen().
  qint64 DrawnKey() const { return Kept().screen.cacheKey(); }

  // Reads a picture file by its content, whatever its extension (a ".pct"
  // may hold PNG data). nullptr when the file is missing or unreadable.
  static std::shared_ptr<Picture> Open(const std::filesystem::path& file);

 private:
  struct Drawing;
  void EndDrawing() const;

  // The forms the picture is drawn in, made from the image and the mask of
  // these cache keys.
  struct Forms {
    qint64 imageKey = 0;
    qint64 maskKey = 0;
    QImage composed;  // only with a mask; without one it is the image itself
    QImage screen;
    bool opaque = false;
  };
  const Forms& Kept() const;

  std::unique_ptr<QImage> image_;
  std::unique_ptr<Picture> mask_;
  std::unique_ptr<Drawing> drawing_;
  mutable Forms forms_;
};

}  // namespace platform
