// The tick clock: 1/60 s since an arbitrary start (the monotonic clock), as
// an Int32 that wraps. Differences must be taken with TicksBetween, which
// wraps too, rather than by subtracting Int32 values.
#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

// A source of ticks. The real one reads CLOCK_MONOTONIC; tests install a
// fake one with ScopedFakeTicks.
class TickClock {
 public:
  virtual ~TickClock() = default;
  virtual std::int32_t Now() const = 0;
};

// The current tick count from the installed clock.
std::int32_t Ticks();

// later - earlier with wrapping arithmetic: right across the Int32 wrap.
std::int32_t TicksBetween(std::int32_t earlier, std::int32_t later);

// Monotonic seconds and nanoseconds as ticks, wrapped to Int32.
std::int32_t TicksFromMonotonic(std::int64_t seconds, std::int64_t nanoseconds);

// Milliseconds as ticks, rounded to nearest.
std::int32_t MillisecondsToTicks(std::int32_t milliseconds);

// The double-click time in ticks, from the platform's double-click interval.
std::int32_t DoubleClickTicks();

// Replaces the clock for its lifetime (one at a time; main thread). It
// starts well above any double-click time, since the first click of a
// control is compared with tick 0, and moves only when told.
class ScopedFakeTicks final : public TickClock {
 public:
  static constexpr std::int32_t kDefaultStart = 100000;

  explicit ScopedFakeTicks(std::int32_t start = kDefaultStart);
  ~ScopedFakeTicks() override;
  ScopedFakeTicks(const ScopedFakeTicks&) = delete;
  ScopedFakeTicks& operator=(const ScopedFakeTicks&) = delete;

  std::int32_t Now() const override;
  void Set(std::int32_t ticks);
  // Moves the clock on (wrapping past the Int32 limit like the real one).
  void Advance(std::int32_t ticks);

 private:
  std::atomic<std::int32_t> now_;
  const TickClock* previous_;
};

}  // namespace platform
