/*
 * Gives the canvas keyboard-focus events, routed through runGuarded into its Event_ methods, and
 * keeps Qt's opaque-paint attribute in step with whether the backdrop covers the whole canvas. The
 * attribute is recomputed when the backdrop is set, when the bounds change and before each
 * repaint. GraphicsContext serves text measurement from an off-screen image the size of the
 * canvas.
 */
#include "platform/Canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QWidget>

#include "platform/EventDispatch.h"
#include "platform/MouseSurface.h"
#include "platform/Picture.h"

namespace platform {

// A canvas adds the keyboard focus to the common surface.
class CanvasWidget : public MouseSurface<Canvas> {
 public:
  using MouseSurface::MouseSurface;

 protected:
  void focusInEvent(QFocusEvent*) override {
    runGuarded(WorkKind::Focus, [&] { owner_.Event_GotFocus(); });
  }
  void focusOutEvent(QFocusEvent*) override {
    runGuarded(WorkKind::Focus, [&] { owner_.Event_LostFocus(); });
  }
};

// The widget is owned by Control; the canvas starts with no focus, matching acceptFocus_.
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

void Canvas::BeforeRepaint() { UpdateOpacity(); }

void Canvas::UpdateOpacity() {
  // A 100x50 canvas with an opaque 120x60 backdrop is opaque; with an 80x50 backdrop it is not,
  // and neither is a zero-sized canvas.
  const bool opaque = backdrop_ && Width() > 0 && Height() > 0 && backdrop_->Width() >= Width() &&
                      backdrop_->Height() >= Height() && backdrop_->IsOpaque();
  if (canvas_->testAttribute(Qt::WA_OpaquePaintEvent) != opaque) {
    canvas_->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
  }
}

void Canvas::SetAcceptFocus(bool on) {
  acceptFocus_ = on;
  // Tab stops take the focus by Tab and click, others by click only.
  canvas_->setFocusPolicy(on ? (TabStop() ? Qt::StrongFocus : Qt::ClickFocus) : Qt::NoFocus);
}

void Canvas::RefreshRect(int x, int y, int width, int height) {
  canvas_->update(x, y, width, height);
}

Graphics& Canvas::GraphicsContext() {
  // At least 1x1, so the image is never null.
  const int w = std::max(1, Width());
  const int h = std::max(1, Height());
  // The image is rebuilt only when the size changes, which invalidates the reference handed out
  // before.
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
