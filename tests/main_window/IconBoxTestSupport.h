// Helpers for the message-box tests: tell which alert icon an image shows,
// act on a modal box once it is up (from the event loop, so that ShowModal
// can return), and type keys the way Qt delivers them.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <string>

namespace icon_box_testing {

// "note", "caution", "stop", "none" (one flat colour) or "mixed", read from
// the colours of the icons: a blue glyph, a yellow triangle, a red octagon.
inline std::string iconIn(const QImage& image, const QRect& area) {
  int red = 0, yellow = 0, blue = 0;
  bool flat = true;
  const QColor first = image.pixelColor(area.topLeft());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c != first) flat = false;
      if (c.red() > 180 && c.green() < 80 && c.blue() < 80) ++red;
      if (c.red() > 200 && c.green() > 160 && c.blue() < 60) ++yellow;
      if (c.blue() > 150 && c.red() < 100) ++blue;
    }
  }
  if (flat) return "none";
  if (red > 100 && yellow == 0 && blue == 0) return "stop";
  if (yellow > 100 && red == 0 && blue == 0) return "caution";
  if (blue > 20 && red == 0 && yellow == 0) return "note";
  return "mixed";
}

// Runs step with the modal window's frame from the event loop once that
// window is up and active. So that a test fails instead of hanging, it closes
// the modal window when none is active after five seconds, or when the step
// has left it up for two seconds.
inline void whenModalBoxIsUp(std::function<void(QWidget& frame)> step) {
  auto* poll = new QTimer;
  const auto start = std::chrono::steady_clock::now();
  QObject::connect(poll, &QTimer::timeout, [poll, start, step] {
    QWidget* box = QApplication::activeModalWidget();
    const bool up = box != nullptr && box->isActiveWindow();
    const bool late = std::chrono::steady_clock::now() - start > std::chrono::seconds(5);
    if (!up && !late) return;
    poll->stop();
    poll->deleteLater();
    if (up) {
      step(*box);
      QPointer<QWidget> left(box);
      QTimer::singleShot(2000, [left] {
        if (left.isNull() || !left->isVisible()) return;
        ADD_FAILURE() << "the modal window stayed up";
        left->close();
      });
    } else {
      ADD_FAILURE() << "no active modal window";
      if (box != nullptr) box->close();
    }
  });
  poll->start(10);
}

// A key press and release sent where Qt sends keys: the focus widget when it
// lies in the window, else the window itself; what a widget ignores travels
// up to its window.
inline void typeKey(QWidget& window, int key) {
  QWidget* target = QApplication::focusWidget();
  if (target == nullptr || target->window() != &window) target = &window;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

}  // namespace icon_box_testing
