// The press-drag-release rule shared by canvases and window backgrounds: a
// MouseDown that answers True takes the mouse; the receiver then gets a
// MouseDrag for every real move and, while the button stays down, one at the
// last position at least every 8 ms (Qt sends nothing while the mouse stands
// still, and held skin buttons repeat on these), then one MouseUp. A MouseDown
// that answers False gets neither drags nor the MouseUp. A press whose handler
// opened a pop-up menu is over when the handler returns (the menu took its
// release), and a new press ends a press whose release never came.
#pragma once

#include <QPoint>
#include <QTimer>
#include <functional>
#include <optional>

class QMouseEvent;

namespace platform {

class MouseTracker {
 public:
  static constexpr int kDragIntervalMs = 8;

  // The receiver's handlers, called inside runGuarded (they come from the
  // event loop). Press answers whether the press is taken; nullopt (no
  // handler) lets the press pass to the parent widget.
  std::function<std::optional<bool>(int x, int y)> press;
  std::function<void(int x, int y)> drag;
  std::function<void(int x, int y)> release;

  MouseTracker();

  // Feed the widget's events here; each returns whether the event was taken.
  bool MousePress(QMouseEvent& event);
  bool MouseMove(QMouseEvent& event);
  bool MouseRelease(QMouseEvent& event);
  // Ends a press without MouseUp (the widget was hidden or lost its window).
  void Cancel();

  bool Tracking() const { return tracking_; }

 private:
  void Tick();

  QTimer timer_;
  QPoint last_;
  bool tracking_ = false;
};

}  // namespace platform
