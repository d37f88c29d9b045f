// The application events whose behaviour lives in the core: launch flags,
// the close that is never cancelled, the once-only quitting mark, and the
// last line of defence for exceptions nothing else caught.
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/ErrorCodes.h"
#include "platform/EventDispatch.h"
#include "platform/SystemLog.h"

namespace {

using platform::LogCapture;

// A kind of nil-object exception of the program's own.
class MissingControlException : public platform::NilObjectException {
 public:
  MissingControlException() : NilObjectException("missing control") {}
};

class AppEvents : public ::testing::Test {
 protected:
  std::unique_ptr<App> object_ = std::make_unique<App>();
  App& a_ = *object_;
};

TEST_F(AppEvents, OpenClearsTheLaunchFlags) {
  a_.AlreadyRunning = true;
  a_.StopAction = true;
  a_.Quitting = true;
  a_.Event_Open();
  EXPECT_FALSE(a_.AlreadyRunning);
  EXPECT_FALSE(a_.StopAction);
  // Nothing else is touched.
  EXPECT_TRUE(a_.Quitting);
}

TEST_F(AppEvents, CloseIsNeverCancelled) {
  EXPECT_FALSE(a_.Event_CancelClose());
  a_.StopAction = true;
  a_.Quitting = true;
  EXPECT_FALSE(a_.Event_CancelClose());
}

TEST_F(AppEvents, SetQuittingMarksTheCloseAsDone) {
  a_.SetQuitting();
  EXPECT_TRUE(a_.Quitting);
  a_.SetQuitting();
  EXPECT_TRUE(a_.Quitting);
}

struct UnhandledCase {
  const char* name;
  std::function<void()> raise;
  const char* line;
};

std::vector<UnhandledCase> unhandledCases() {
  return {
      {"NilObject", [] { throw platform::NilObjectException(); }, ErrorCodes::kUnhandledNilObject},
      {"NilObjectSubclass", [] { throw MissingControlException(); },
       ErrorCodes::kUnhandledNilObject},
      {"Runtime", [] { throw platform::RuntimeException("bad"); }, ErrorCodes::kUnhandledCritical},
      {"OutOfBounds", [] { throw platform::OutOfBoundsException(); },
       ErrorCodes::kUnhandledCritical},
  };
}

TEST_F(AppEvents, UnhandledExceptionLogsItsCodeAndLetsTheProgramRunOn) {
  for (const auto& c : unhandledCases()) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    try {
      c.raise();
      FAIL() << "nothing thrown";
    } catch (const platform::RuntimeException& e) {
      EXPECT_TRUE(a_.Event_UnhandledException(e));
    }
    // Exactly the fixed line: no message of the exception, nothing more.
    EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
  }
  EXPECT_FALSE(a_.QuitRequested());
}

// An exception that escapes an event handler from the event loop reaches the
// application's handler through the dispatch boundary, whatever its kind.
TEST_F(AppEvents, ExceptionEscapingAGuardedEventReachesTheHandler) {
  struct Case {
    const char* name;
    std::function<void()> raise;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"NilObjectSubclass", [] { throw MissingControlException(); },
       ErrorCodes::kUnhandledNilObject},
      {"StandardLibrary", [] { throw std::out_of_range("vector"); },
       ErrorCodes::kUnhandledCritical},
      {"NotAnException", [] { throw 42; }, ErrorCodes::kUnhandledCritical},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    platform::runGuarded([&] { c.raise(); });
    EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
  }
  EXPECT_FALSE(a_.QuitRequested());
}

}  // namespace
