// A drawing context over a QPainter, drawing the way QuickDraw draws: no
// antialiasing, 1-pixel pens, outlines inside their rectangle.
// (Drawing calls are added by the Graphics module; this is the shared
// construction contract that windows, canvases and pictures rely on.)
#pragma once

class QPainter;

namespace platform {

class Graphics {
 public:
  // The painter must outlive this object; width and height are the
  // drawable area in pixels.
  Graphics(QPainter& painter, int width, int height)
      : painter_(painter), width_(width), height_(height) {}
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  QPainter& Painter() { return painter_; }

 private:
  QPainter& painter_;
  int width_;
  int height_;
};

}  // namespace platform
