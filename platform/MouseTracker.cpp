#include "platform/MouseTracker.h"

#include <QMouseEvent>

#include "platform/EventDispatch.h"

namespace platform {

MouseTracker::MouseTracker() {
  timer_.setInterval(kDragIntervalMs);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
}

bool MouseTracker::MousePress(QMouseEvent& event) {
  if (event.button() != Qt::LeftButton) return false;
  if (tracking_) return true;  // a second button while one is held
  const QPoint p = event.position().toPoint();
  std::optional<bool> taken;
  runGuarded([&] {
    if (press) taken = press(p.x(), p.y());
  });
  if (!taken.has_value()) return false;
  if (*taken) {
    tracking_ = true;
    last_ = p;
    timer_.start();
  }
  return true;
}

bool MouseTracker::MouseMove(QMouseEvent& event) {
  if (!tracking_) return false;
  last_ = event.position().toPoint();
  timer_.start();  // the next still-standing drag comes 8 ms after this one
  runGuarded([&] {
    if (drag) drag(last_.x(), last_.y());
  });
  return true;
}

bool MouseTracker::MouseRelease(QMouseEvent& event) {
  if (event.button() != Qt::LeftButton || !tracking_) return false;
  tracking_ = false;
  timer_.stop();
  const QPoint p = event.position().toPoint();
  runGuarded([&] {
    if (release) release(p.x(), p.y());
  });
  return true;
}

void MouseTracker::Cancel() {
  tracking_ = false;
  timer_.stop();
}

void MouseTracker::Tick() {
  if (!tracking_) {
    timer_.stop();
    return;
  }
  runGuarded([&] {
    if (drag) drag(last_.x(), last_.y());
  });
}

}  // namespace platform
