// The Qt side of a surface that its owner paints and that takes the mouse:
// a canvas, or a window's content area. It draws the owner's backdrop
// (through its mask), then the owner's Paint, and feeds the mouse to the
// owner through the press-drag-release rule. Everything it raises comes from
// the event loop, so it runs inside runGuarded.
#pragma once

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "platform/EventDispatch.h"
#include "platform/Graphics.h"
#include "platform/MouseTracker.h"
#include "platform/Picture.h"

namespace platform {

// Owner offers Backdrop() and the events Event_Paint, Event_MouseDown (an
// optional answer), Event_MouseDrag, Event_MouseUp, Event_MouseEnter and
// Event_MouseExit.
template <class Owner>
class MouseSurface : public QWidget {
 public:
  explicit MouseSurface(Owner& owner, QWidget* parent = nullptr) : QWidget(parent), owner_(owner) {
    tracker_.press = [this](int x, int y) { return owner_.Event_MouseDown(x, y); };
    tracker_.drag = [this](int x, int y) { owner_.Event_MouseDrag(x, y); };
    tracker_.release = [this](int x, int y) { owner_.Event_MouseUp(x, y); };
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // One rectangle of the region at a time. Inside a plain rectangle Qt
    // blends an image onto the window at once; inside a region of several it
    // goes row by row and hands the rows of every tall shape to worker
    // threads that this thread then waits for, which costs far more than the
    // drawing itself (and the audio waits for this thread).
    for (const QRect& area : event->region()) {
      painter.save();
      painter.setClipRect(area);
      // A masked backdrop (the logo) shows only where its mask is black.
      if (owner_.Backdrop()) painter.drawImage(0, 0, owner_.Backdrop()->ForScreen());
      Graphics g(painter, width(), height());
      runGuarded(WorkKind::Paint, [&] { owner_.Event_Paint(g); });
      painter.restore();
    }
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
    runGuarded(WorkKind::Crossing, [&] { owner_.Event_MouseEnter(); });
  }
  void leaveEvent(QEvent*) override {
    runGuarded(WorkKind::Crossing, [&] { owner_.Event_MouseExit(); });
  }
  void hideEvent(QHideEvent*) override { tracker_.Cancel(); }

  Owner& owner_;
  MouseTracker tracker_;
};

}  // namespace platform
