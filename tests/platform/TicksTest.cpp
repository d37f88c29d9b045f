// Ticks: the monotonic clock in 1/60 s, wrapping as an Int32; the fake clock
// that tests install; the double-click time in ticks.
#include <gtest/gtest.h>

#include <QApplication>
#include <climits>
#include <ctime>

#include "platform/Ticks.h"

namespace {

using platform::ScopedFakeTicks;
using platform::Ticks;
using platform::TicksBetween;

TEST(Ticks, MonotonicTimeInSixtiethsWrapsAsInt32) {
  struct Case {
    std::int64_t seconds, nanoseconds;
    std::int32_t ticks;
  };
  // Ticks are seconds * 60 plus nanoseconds * 60 / 10^9 rounded down, then reduced modulo 2^32. So
  // 16666666 ns is 0.99999996 tick and gives 0, and 35791394.2 s gives 2147483652, which wraps to
  // -2147483644.
  const std::vector<Case> cases = {
      {0, 0, 0},
      {1, 0, 60},
      {1, 500000000, 90},
      {0, 16666666, 0},
      {0, 16666667, 1},
      {0, 999999999, 59},
      {35791394, 0, 2147483640},           // just below the Int32 limit
      {35791394, 200000000, -2147483644},  // 2147483652 wrapped
      {71582788, 266666667, 0},            // exactly 2^32 ticks
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.seconds << " s " << c.nanoseconds << " ns");
    EXPECT_EQ(platform::TicksFromMonotonic(c.seconds, c.nanoseconds), c.ticks);
  }
}

TEST(Ticks, DifferencesWrapAcrossTheLimit) {
  // The difference is taken modulo 2^32. From INT32_MAX - 10 to INT32_MIN + 10 is 10 steps up to
  // the limit, 1 across it and 10 after it, which makes 21.
  EXPECT_EQ(TicksBetween(INT32_MAX, INT32_MIN), 1);
  EXPECT_EQ(TicksBetween(INT32_MAX - 10, INT32_MIN + 10), 21);
  EXPECT_EQ(TicksBetween(-5, 5), 10);
  EXPECT_EQ(TicksBetween(5, -5), -10);
  EXPECT_EQ(TicksBetween(0, 0), 0);
}

TEST(Ticks, TheRealClockFollowsTheMonotonicClock) {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  // The monotonic clock is read first, so the tick count taken after it is equal or at most two
  // ticks later.
  const std::int32_t expected = platform::TicksFromMonotonic(now.tv_sec, now.tv_nsec);
  const std::int32_t ticks = Ticks();
  EXPECT_GE(TicksBetween(expected, ticks), 0);
  EXPECT_LE(TicksBetween(expected, ticks), 2);
}

TEST(Ticks, AFakeClockStandsInWhileItLives) {
  {
    ScopedFakeTicks fake;
    // The first click is compared with tick 0: the start must be further away
    // than a double-click.
    EXPECT_GT(Ticks(), platform::DoubleClickTicks());
    // Without an argument the fake starts at kDefaultStart.
    EXPECT_EQ(Ticks(), ScopedFakeTicks::kDefaultStart);
    EXPECT_EQ(Ticks(), Ticks());  // it moves only when told
    fake.Advance(7);
    EXPECT_EQ(Ticks(), ScopedFakeTicks::kDefaultStart + 7);
    // Set and Advance wrap like the real clock: INT32_MAX + 1 is INT32_MIN, and stepping back 2
    // from there gives INT32_MAX - 1.
    fake.Set(INT32_MAX);
    fake.Advance(1);
    EXPECT_EQ(Ticks(), INT32_MIN);
    fake.Advance(-2);
    EXPECT_EQ(Ticks(), INT32_MAX - 1);
    {
      ScopedFakeTicks inner(5);
      EXPECT_EQ(Ticks(), 5);
    }
    // Ending the inner fake brings back the outer fake's value, not the real clock.
    EXPECT_EQ(Ticks(), INT32_MAX - 1);
  }
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  // With every fake gone, Ticks follows the monotonic clock again.
  EXPECT_LE(TicksBetween(platform::TicksFromMonotonic(now.tv_sec, now.tv_nsec), Ticks()), 2);
}

TEST(Ticks, MillisecondsRoundToTheNearestTick) {
  // Rounding is to the nearest tick: 8 ms is 0.48 tick and gives 0, 9 ms is 0.54 and gives 1, 333
  // ms is 19.98 and gives 20, and -9 ms gives -1.
  const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {
      {0, 0}, {8, 0}, {9, 1}, {250, 15}, {333, 20}, {400, 24}, {500, 30}, {1000, 60}, {-9, -1},
  };
  for (const auto& [milliseconds, ticks] : cases) {
    EXPECT_EQ(platform::MillisecondsToTicks(milliseconds), ticks) << milliseconds << " ms";
  }
}

TEST(Ticks, DoubleClickTimeComesFromThePlatformInterval) {
  const int saved = QApplication::doubleClickInterval();
  QApplication::setDoubleClickInterval(333);
  EXPECT_EQ(platform::DoubleClickTicks(), 20);
  QApplication::setDoubleClickInterval(500);
  EXPECT_EQ(platform::DoubleClickTicks(), 30);
  // The interval is shared application state, so it is put back for later tests.
  QApplication::setDoubleClickInterval(saved);
}

}  // namespace
