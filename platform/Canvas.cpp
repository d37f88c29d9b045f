#include "platform/Canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QWidget>

#include "platform/EventDispatch.h"
#include "platform/MouseTracker.h"
#include "platform/Picture.h"

namespace platform {

class CanvasWidget : public QWidget {
 public:
  explicit CanvasWidget(Canvas& owner) : owner_(owner) {
    tracker_.press = [this](int x, int y) { return owner_.Event_MouseDown(x, y); };
    tracker_.drag = [this](int x, int y) { owner_.Event_MouseDrag(x, y); };
    tracker_.release = [this](int x, int y) { owner_.Event_MouseUp(x, y); };
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRegion(event->region());
    // A masked backdrop (the logo) shows only where its mask is black.
    if (owner_.Backdrop()) painter.drawImage(0, 0, owner_.Backdrop()->Composed());
    Graphics g(painter, width(), height());
    runGuarded([&] { owner_.Event_Paint(g); });
  }
  void mousePressEvent(QMouseEvent* event) override {
    event->setAccepted(tracker_.MousePress(*event));
  }
  // Every click of a double click is a MouseDown of its own: the skin
  // controls tell double clicks apart themselves.
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    event->setAccepted(tracker_.MousePress(*event));
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    event->setAccepted(tracker_.MouseMove(*event));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->setAccepted(tracker_.MouseRelease(*event));
  }
  void enterEvent(QEnterEvent*) override {
    runGuarded([&] { owner_.Event_MouseEnter(); });
  }
  void leaveEvent(QEvent*) override {
    runGuarded([&] { owner_.Event_MouseExit(); });
  }
  void focusInEvent(QFocusEvent*) override {
    runGuarded([&] { owner_.Event_GotFocus(); });
  }
  void focusOutEvent(QFocusEvent*) override {
    runGuarded([&] { owner_.Event_LostFocus(); });
  }
  void hideEvent(QHideEvent*) override { tracker_.Cancel(); }

 private:
  Canvas& owner_;
  MouseTracker tracker_;
};

Canvas::Canvas() : Control(new CanvasWidget(*this)) {
  canvas_ = static_cast<CanvasWidget*>(&Widget());
  canvas_->setFocusPolicy(Qt::NoFocus);
  canvas_->setAttribute(Qt::WA_OpaquePaintEvent, false);
}

Canvas::~Canvas() = default;

void Canvas::SetBackdrop(std::shared_ptr<const Picture> picture) {
  backdrop_ = std::move(picture);
  canvas_->update();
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
