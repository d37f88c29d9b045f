#include "platform/EventDispatch.h"

#include <string>

#include "platform/EngineLock.h"
#include "platform/SystemLog.h"

namespace platform {
namespace {

UnhandledExceptionSink& sink() {
  static UnhandledExceptionSink instance;
  return instance;
}

std::string describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

void setUnhandledExceptionSink(UnhandledExceptionSink newSink) { sink() = std::move(newSink); }

void reportUnhandled(std::exception_ptr error) noexcept {
  // The sink is the program's handler (also for faults mailed from the audio
  // thread, which arrive outside any other handler).
  const EngineLock::Work work;
  try {
    if (sink()) {
      sink()(error);
      return;
    }
    systemLog("Unhandled exception: " + describe(error));
  } catch (...) {
    // The sink itself failed: the last resort is the log, and nothing may
    // unwind into the event loop.
    systemLog("Unhandled exception while reporting an unhandled exception");
  }
}

}  // namespace platform
