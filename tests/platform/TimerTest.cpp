// The timer: single and repeating firings from the event loop, stopping,
// and exceptions that escape its Action.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/EventDispatch.h"
#include "platform/Exceptions.h"
#include "platform/Timer.h"

namespace {

using platform::Timer;

// Runs the event loop until the condition holds or the time is up.
bool runUntil(const std::function<bool()>& condition, int timeoutMs = 2000) {
  // Times the whole wait; the timeout is checked only between slices.
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > timeoutMs) return false;
    // Each pass runs a fresh nested loop for 5 ms, so timers and queued events are delivered
    // between checks of the condition.
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
  // Returns true as soon as the condition holds, and false once more than timeoutMs has passed.
  return true;
}

void runFor(int ms) {
  // The condition never holds, so this always runs until the timeout, and the false result is
  // thrown away.
  runUntil([] { return false; }, ms);
}

TEST(Timer, StartsOffAndFiresNothing) {
  Timer timer;
  int fired = 0;
  timer.Action = [&] { ++fired; };
  EXPECT_EQ(timer.GetMode(), Timer::Mode::Off);
  // The default period is 1000 ms, and changing the period alone does not start the timer.
  EXPECT_EQ(timer.Period(), 1000);
  timer.SetPeriod(5);
  runFor(60);
  EXPECT_EQ(fired, 0);
}

TEST(Timer, SingleFiresOnceThenTurnsOff) {
  Timer timer;
  int fired = 0;
  timer.Action = [&] { ++fired; };
  timer.SetPeriod(10);
  timer.SetMode(Timer::Mode::Single);
  ASSERT_TRUE(runUntil([&] { return fired > 0; }));
  runFor(80);
  EXPECT_EQ(fired, 1);
  // After its one firing, a Single timer switches its mode to Off and stops.
  EXPECT_EQ(timer.GetMode(), Timer::Mode::Off);
  EXPECT_FALSE(timer.Running());
  // Setting the mode again starts another single firing.
  timer.SetMode(Timer::Mode::Single);
  EXPECT_TRUE(runUntil([&] { return fired == 2; }));
}

TEST(Timer, MultipleRepeatsUntilSwitchedOffOrDisabled) {
  Timer timer;
  int fired = 0;
  timer.Action = [&] { ++fired; };
  timer.SetPeriod(10);
  timer.SetMode(Timer::Mode::Multiple);
  ASSERT_TRUE(runUntil([&] { return fired >= 3; }));
  EXPECT_EQ(timer.GetMode(), Timer::Mode::Multiple);

  // Disabling stops the firings but keeps the mode; enabling again resumes them.
  timer.SetEnabled(false);
  const int whenDisabled = fired;
  runFor(60);
  EXPECT_EQ(fired, whenDisabled);
  EXPECT_EQ(timer.GetMode(), Timer::Mode::Multiple);

  timer.SetEnabled(true);
  ASSERT_TRUE(runUntil([&] { return fired > whenDisabled; }));
  timer.SetMode(Timer::Mode::Off);
  const int whenOff = fired;
  runFor(60);
  EXPECT_EQ(fired, whenOff);
}

TEST(Timer, ActionMayStopItsOwnTimer) {
  Timer timer;
  int fired = 0;
  timer.Action = [&] {
    ++fired;
    // Switching the timer off from inside the Action takes effect at once, so the 50 ms that
    // follow see no second firing.
    timer.SetMode(Timer::Mode::Off);
  };
  timer.SetPeriod(5);
  timer.SetMode(Timer::Mode::Multiple);
  ASSERT_TRUE(runUntil([&] { return fired > 0; }));
  runFor(50);
  EXPECT_EQ(fired, 1);
}

TEST(Timer, ThrowingActionGoesToTheUnhandledSinkAndTheTimerRunsOn) {
  std::vector<std::string> reported;
  platform::setUnhandledExceptionSink([&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      reported.push_back(e.what());
    }
  });
  Timer timer;
  int fired = 0;
  timer.Action = [&] {
    ++fired;
    // Thrown on every firing, to show that the timer keeps running after an exception reaches the
    // sink.
    throw platform::NilObjectException("EngineLed");
  };
  timer.SetPeriod(5);
  timer.SetMode(Timer::Mode::Multiple);
  const bool twice = runUntil([&] { return fired >= 2; });
  // The timer is stopped and the sink removed before any assertion. A failing ASSERT returns early
  // and would leave the sink writing to this test's local vector.
  timer.SetMode(Timer::Mode::Off);
  platform::setUnhandledExceptionSink(nullptr);
  ASSERT_TRUE(twice);
  ASSERT_GE(reported.size(), 2u);
  // The sink receives the exception's message through what().
  EXPECT_EQ(reported.front(), "EngineLed");
}

}  // namespace
