// Every event that comes from the event loop (Qt input, timers, posted MIDI,
// remote calls) runs inside runGuarded: nothing may unwind through Qt's event
// loop, so whatever escapes a handler is handed to the application's
// unhandled-exception event. Events raised from code (setting a value, an
// outside press) call their handlers directly and let exceptions reach the
// caller. runGuarded is also where the program's work begins and ends for
// the engine lock (EngineLock::Work): the handler runs holding it.
#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "platform/EngineLock.h"
#include "platform/WorkKind.h"

namespace platform {

// Receives what escaped an event handler. Installed by the application
// object; with none installed, the exception is written to the system log.
using UnhandledExceptionSink = std::function<void(std::exception_ptr)>;
void setUnhandledExceptionSink(UnhandledExceptionSink sink);

// Hands an escaped exception to the sink, as the program's work. Never
// throws.
void reportUnhandled(std::exception_ptr error) noexcept;

// The kind says what the handler answers, for measuring the engine lock's
// holds (WorkKind.h).
template <class Handler>
void runGuarded(WorkKind kind, Handler&& handler) noexcept {
  const EngineLock::Work work(kind);
  try {
    std::forward<Handler>(handler)();
  } catch (...) {
    reportUnhandled(std::current_exception());
  }
}

template <class Handler>
void runGuarded(Handler&& handler) noexcept {
  runGuarded(WorkKind::Other, std::forward<Handler>(handler));
}

// The same for handlers with a result: the fallback is returned when the
// handler throws.
template <class Result, class Handler>
Result runGuardedOr(WorkKind kind, Result fallback, Handler&& handler) noexcept {
  const EngineLock::Work work(kind);
  try {
    return std::forward<Handler>(handler)();
  } catch (...) {
    reportUnhandled(std::current_exception());
    return fallback;
  }
}

template <class Result, class Handler>
Result runGuardedOr(Result fallback, Handler&& handler) noexcept {
  return runGuardedOr(WorkKind::Other, std::move(fallback), std::forward<Handler>(handler));
}

}  // namespace platform
