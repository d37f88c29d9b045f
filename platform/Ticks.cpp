/*
 * Counts time in ticks of a sixtieth of a second as a wrapping 32-bit number, read from
 * CLOCK_MONOTONIC unless a ScopedFakeTicks is installed. installedClock holds the current source
 * atomically. Each ScopedFakeTicks swaps itself in and puts the previous source back when
 * destroyed. TicksBetween subtracts in unsigned arithmetic, so an interval stays right across the
 * wrap from 2147483647 to -2147483648.
 */
#include "platform/Ticks.h"

#include <QApplication>
#include <atomic>
#include <ctime>

namespace platform {
namespace {

class MonotonicClock final : public TickClock {
 public:
  std::int32_t Now() const override {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return TicksFromMonotonic(now.tv_sec, now.tv_nsec);
  }
};

const MonotonicClock monotonicClock;
std::atomic<const TickClock*> installedClock{&monotonicClock};

// Qt's own default, used when no application object exists yet.
constexpr std::int32_t kDefaultDoubleClickMilliseconds = 400;

// Keeps the low 32 bits as a signed value.
std::int32_t Wrap(std::uint64_t value) { return static_cast<std::int32_t>(value); }

}  // namespace

std::int32_t Ticks() { return installedClock.load(std::memory_order_acquire)->Now(); }

std::int32_t TicksBetween(std::int32_t earlier, std::int32_t later) {
  // Example: from 2147483640 to a wrapped -2147483646 gives 10.
  return Wrap(static_cast<std::uint32_t>(later) - static_cast<std::uint32_t>(earlier));
}

std::int32_t TicksFromMonotonic(std::int64_t seconds, std::int64_t nanoseconds) {
  // Unsigned, so that the product wraps instead of overflowing.
  const auto whole = static_cast<std::uint64_t>(seconds) * 60u;
  // Truncates toward zero: 500000000 ns gives 30 ticks.
  const auto part = static_cast<std::uint64_t>(nanoseconds) * 60u / 1000000000u;
  return Wrap(whole + part);
}

std::int32_t MillisecondsToTicks(std::int32_t milliseconds) {
  const std::int64_t scaled = static_cast<std::int64_t>(milliseconds) * 60;
  // Rounds half away from zero: 400 ms gives 24000, so 24 ticks; 10 ms gives 1 tick and -10 ms
  // gives -1.
  return static_cast<std::int32_t>(scaled >= 0 ? (scaled + 500) / 1000 : (scaled - 500) / 1000);
}

std::int32_t DoubleClickTicks() {
  // Without an application object the 400 ms default gives 24 ticks.
  const int interval = QCoreApplication::instance() != nullptr ? QApplication::doubleClickInterval()
                                                               : kDefaultDoubleClickMilliseconds;
  return MillisecondsToTicks(interval);
}

ScopedFakeTicks::ScopedFakeTicks(std::int32_t start)
    : now_(start), previous_(installedClock.exchange(this)) {}

ScopedFakeTicks::~ScopedFakeTicks() { installedClock.store(previous_); }

std::int32_t ScopedFakeTicks::Now() const { return now_.load(); }

void ScopedFakeTicks::Set(std::int32_t ticks) { now_.store(ticks); }

void ScopedFakeTicks::Advance(std::int32_t ticks) {
  // Wraps like the real clock: Advance(10) at 2147483640 gives -2147483646.
  now_.store(Wrap(static_cast<std::uint64_t>(static_cast<std::uint32_t>(now_.load())) +
                  static_cast<std::uint32_t>(ticks)));
}

}  // namespace platform
