#include "platform/Timer.h"

#include <QTimer>
#include <algorithm>

#include "platform/EventDispatch.h"

namespace platform {

Timer::Timer() : timer_(std::make_unique<QTimer>()) {
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { Fire(); });
}

Timer::~Timer() = default;

void Timer::SetMode(Mode mode) {
  mode_ = mode;
  Apply();
}

void Timer::SetPeriod(int milliseconds) {
  period_ = std::max(1, milliseconds);
  Apply();
}

void Timer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Apply();
}

void Timer::Reset() { Apply(); }

bool Timer::Running() const { return timer_->isActive(); }

void Timer::Apply() {
  if (mode_ == Mode::Off || !enabled_) {
    timer_->stop();
    return;
  }
  timer_->setSingleShot(mode_ == Mode::Single);
  timer_->start(period_);
}

void Timer::Fire() {
  // A single timer is off before its handler runs, so the handler may
  // start it again.
  if (mode_ == Mode::Single) mode_ = Mode::Off;
  if (!Action) return;
  // Run a copy: the handler may replace Action, or destroy this timer.
  const auto action = Action;
  runGuarded(WorkKind::Timer, action);
}

}  // namespace platform
