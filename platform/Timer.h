// A timer over QTimer that raises Action from the event loop: once
// (single), repeatedly every Period (multiple), or not at all (off). Each
// Action runs inside runGuarded, so an exception it throws goes to the
// application's unhandled-exception event and the timer keeps its mode.
#pragma once

#include <functional>
#include <memory>

class QTimer;

namespace platform {

class Timer {
 public:
  enum class Mode { Off = 0, Single = 1, Multiple = 2 };

  // Off, with a period of 1000 ms, enabled.
  Timer();
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Setting Single or Multiple starts counting a period from now; a single
  // timer returns to Off once it has fired.
  Mode GetMode() const { return mode_; }
  void SetMode(Mode mode);
  // Milliseconds between firings (at least 1). A change restarts the count.
  int Period() const { return period_; }
  void SetPeriod(int milliseconds);
  // A disabled timer keeps its mode but does not fire.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Starts the current period over.
  void Reset();
  bool Running() const;

  // Raised at each firing, from the event loop.
  std::function<void()> Action;

 private:
  void Apply();
  void Fire();

  std::unique_ptr<QTimer> timer_;
  Mode mode_ = Mode::Off;
  int period_ = 1000;
  bool enabled_ = true;
};

}  // namespace platform
