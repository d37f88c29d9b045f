#include "platform/Canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QWidget>

#include "platform/EventDispatch.h"
#include "platform/MouseSurface.h"
#include "platform/Picture.h"

namespace platform {
namespace {

// Whether every pixel of the image's top-left width x height is opaque.
bool IsOpaque(const QImage& image, int width, int height) {
  if (!image.hasAlphaChannel()) return true;
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      if (qAlpha(row[x]) != 255) return false;
    }
  }
  return true;
}

}  // namespace

// A canvas adds the keyboard focus to the common surface.
class CanvasWidget : public MouseSurface<Canvas> {
 public:
  using MouseSurface::MouseSurface;

 protected:
  void focusInEvent(QFocusEvent*) override {
    runGuarded([&] { owner_.Event_GotFocus(); });
  }
  void focusOutEvent(QFocusEvent*) override {
    runGuarded([&] { owner_.Event_LostFocus(); });
  }
};

Canvas::Canvas() : Control(new CanvasWidget(*this)) {
  canvas_ = static_cast<CanvasWidget*>(&Widget());
  canvas_->setFocusPolicy(Qt::NoFocus);
  canvas_->setAttribute(Qt::WA_OpaquePaintEvent, false);
}

Canvas::~Canvas() = default;

void Canvas::SetBackdrop(std::shared_ptr<const Picture> picture) {
  backdrop_ = std::move(picture);
  UpdateOpacity();
  canvas_->update();
}

void Canvas::BoundsChanged() { UpdateOpacity(); }

void Canvas::UpdateOpacity() {
  bool opaque = false;
  if (backdrop_ && backdrop_->CurrentMask() == nullptr) {
    const QImage& image = backdrop_->Image();
    opaque = image.width() >= Width() && image.height() >= Height() && Width() > 0 &&
             Height() > 0 && IsOpaque(image, Width(), Height());
  }
  canvas_->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void Canvas::SetAcceptFocus(bool on) {
  acceptFocus_ = on;
  canvas_->setFocusPolicy(on ? (TabStop() ? Qt::StrongFocus : Qt::ClickFocus) : Qt::NoFocus);
}

void Canvas::RefreshRect(int x, int y, int width, int height) {
  canvas_->update(x, y, width, height);
}

Graphics& Canvas::GraphicsContext() {
  const int w = std::max(1, Width());
  const int h = std::max(1, Height());
  if (!measuring_ || measuring_->image.width() != w || measuring_->image.height() != h) {
    measuring_.reset();
    auto m = std::make_unique<Measuring>();
    m->image = QImage(w, h, QImage::Format_ARGB32);
    m->image.fill(Qt::white);
    m->painter.begin(&m->image);
    m->painter.setFont(canvas_->font());
    m->graphics = std::make_unique<Graphics>(m->painter, w, h);
    measuring_ = std::move(m);
  }
  return *measuring_->graphics;
}

}  // namespace platform
