// Runs the Qt main loop in audio tests: for a while, or until a condition
// holds, so that posted renders and queue callbacks are served the way the
// program serves them.
#pragma once

#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <functional>

namespace audio_test {

// Runs the event loop for `duration`.
inline void runEventLoopFor(std::chrono::milliseconds duration) {
  QEventLoop loop;
  QTimer::singleShot(static_cast<int>(duration.count()), &loop, &QEventLoop::quit);
  loop.exec();
}

// Runs the event loop until `done` is true or `timeout` passes; returns
// whether `done` became true.
inline bool runEventLoopUntil(const std::function<bool()>& done,
                              std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  QTimer::singleShot(static_cast<int>(timeout.count()), &loop, &QEventLoop::quit);
  poll.start(2);
  if (!done()) loop.exec();
  return done();
}

}  // namespace audio_test
