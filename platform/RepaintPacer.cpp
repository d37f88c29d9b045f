#include "platform/RepaintPacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace platform {

RepaintPacer::RepaintPacer(QWidget& window) : window_(window) {
  later_.setSingleShot(true);
  later_.setTimerType(Qt::PreciseTimer);
  // The held request comes back the way Qt sends its own.
  QObject::connect(&later_, &QTimer::timeout, [this] {
    QCoreApplication::postEvent(&window_, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
  });
}

bool RepaintPacer::Holds(const QEvent& event) {
  if (event.type() != QEvent::UpdateRequest) return false;
  const auto now = std::chrono::steady_clock::now();
  const auto since = now - lastRepaint_;
  if (since >= kFrame) {
    later_.stop();
    lastRepaint_ = now;
    return false;
  }
  // Qt sends no further request until this one has been served, so the
  // changes that follow wait for the one that comes back.
  if (!later_.isActive()) {
    later_.start(std::chrono::ceil<std::chrono::milliseconds>(kFrame - since));
  }
  return true;
}

}  // namespace platform
