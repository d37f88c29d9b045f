#include "platform/MouseTracker.h"

#include <QMouseEvent>

#include "platform/EventDispatch.h"
#include "platform/MenuItem.h"

namespace platform {

MouseTracker::MouseTracker() {
  timer_.setInterval(kDragIntervalMs);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
}

bool MouseTracker::MousePress(QMouseEvent& event) {
  if (event.button() != Qt::LeftButton) return false;
  // A press while one is tracked means its release went elsewhere (a
  // nested loop such as a dialog took it): that press is over.
  if (tracking_) Cancel();
  const QPoint p = event.position().toPoint();
  std::optional<bool> taken;
  const uint64_t popUpsBefore = MenuItem::PopUpCount();
  runGuarded(WorkKind::Mouse, [&] {
    if (press) taken = press(p.x(), p.y());
  });
  if (!taken.has_value()) return false;
  // A pop-up opened by the press handler has taken the release already.
  const bool releaseTaken = MenuItem::PopUpCount() != popUpsBefore;
  if (*taken && !releaseTaken) {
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
  runGuarded(WorkKind::Mouse, [&] {
    if (drag) drag(last_.x(), last_.y());
  });
  return true;
}

bool MouseTracker::MouseRelease(QMouseEvent& event) {
  if (event.button() != Qt::LeftButton || !tracking_) return false;
  tracking_ = false;
  timer_.stop();
  const QPoint p = event.position().toPoint();
  runGuarded(WorkKind::Mouse, [&] {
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
  runGuarded(WorkKind::Mouse, [&] {
    if (drag) drag(last_.x(), last_.y());
  });
}

}  // namespace platform
