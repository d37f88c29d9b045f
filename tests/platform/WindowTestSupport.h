// Helpers for the window-layer tests: run the event loop for a while, send
// synthetic mouse and key events, and catch what reaches the
// unhandled-exception sink.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <string>
#include <vector>

#include "platform/EventDispatch.h"

namespace platform::testing {

inline void spin(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// Runs the event loop until the condition holds or the time is up; a loaded
// machine may be slow, so callers pass a generous limit and test the result.
template <class Condition>
inline bool spinUntil(Condition condition, int limitMilliseconds = 3000) {
  QElapsedTimer clock;
  clock.start();
  while (!condition() && clock.elapsed() < limitMilliseconds) spin(5);
  return condition();
}

inline void sendMouse(QWidget& widget, QEvent::Type type, int x, int y,
                      Qt::MouseButton button = Qt::LeftButton) {
  const QPointF local(x, y);
  const QPointF global = widget.mapToGlobal(local);
  const Qt::MouseButtons held =
      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
  QMouseEvent event(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : button, held,
                    Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

inline void sendKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(&widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(&widget, &release);
}

// Collects the messages of whatever reaches the unhandled-exception sink while
// it exists.
class SinkCapture {
 public:
  SinkCapture() {
    setUnhandledExceptionSink([this](std::exception_ptr error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        messages.push_back(e.what());
      } catch (...) {
        messages.push_back("?");
      }
    });
  }
  ~SinkCapture() { setUnhandledExceptionSink(nullptr); }
  SinkCapture(const SinkCapture&) = delete;
  SinkCapture& operator=(const SinkCapture&) = delete;

  std::vector<std::string> messages;
};

}  // namespace platform::testing
