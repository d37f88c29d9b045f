// Paces a top-level widget's repaints to the rate of a screen. Qt repaints
// a window at the next turn of the event loop after any change, so a burst of
// changes (a slider dragged, controllers arriving hundreds of times a second,
// a program load setting every control) repaints the panel hundreds of times
// a second: far more than anyone can see, and time the main thread owes the
// voices' renders. The pacer lets one repaint through, then holds the next
// until a frame's time has passed since it; the changes gathered meanwhile
// are painted together then. Nothing is lost: the last change is always
// painted, at most one frame late. A window with nothing to repaint costs
// nothing (no timer runs).
#pragma once

#include <QTimer>
#include <chrono>

class QEvent;
class QWidget;

namespace platform {

class RepaintPacer {
 public:
  // A 60 Hz screen's frame.
  static constexpr std::chrono::milliseconds kFrame{16};

  explicit RepaintPacer(QWidget& window);
  RepaintPacer(const RepaintPacer&) = delete;
  RepaintPacer& operator=(const RepaintPacer&) = delete;

  // Called with each event the window receives, before it handles it: true
  // when the event is a repaint request held back for later (the window then
  // drops it).
  bool Holds(const QEvent& event);

 private:
  QWidget& window_;
  QTimer later_;
  std::chrono::steady_clock::time_point lastRepaint_{};
};

}  // namespace platform
