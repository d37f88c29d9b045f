// The application object's base: launch event order, quit and its close
// events, and the routing of exceptions that escape event handlers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/ApplicationBase.h"
#include "platform/EventDispatch.h"
#include "platform/FolderItem.h"
#include "platform/SystemLog.h"

namespace {

using platform::ApplicationBase;
using platform::NilObjectException;
using platform::RuntimeException;

// Records each event handler's name in call order in `events`. `cancelClose` is what
// Event_CancelClose returns and `handleExceptions` is what Event_UnhandledException returns. The
// last exception's kind and text are kept for the tests to compare.
class RecordingApp : public ApplicationBase {
 public:
  std::vector<std::string> events;
  bool cancelClose = false;
  bool handleExceptions = true;
  std::string lastExceptionType;
  std::string lastExceptionText;

  void Event_Open() override { events.push_back("Open"); }
  void Event_NewDocument() override { events.push_back("NewDocument"); }
  void Event_OpenDocument(const platform::FolderItem& item) override {
    events.push_back("OpenDocument " + item.Path().filename().string());
  }
  // The returned value decides whether a quit goes on: true leaves QuitRequested false and raises
  // no Close, as the cancelled-quit test checks.
  bool Event_CancelClose() override {
    events.push_back("CancelClose");
    return cancelClose;
  }
  void Event_Close() override { events.push_back("Close"); }
  bool Event_UnhandledException(const RuntimeException& error) override {
    // The cast of the exception's address is non-null for NilObjectException and anything derived
    // from it, so DerivedNil is classed "nil" too; every other kind is "runtime".
    lastExceptionType = dynamic_cast<const NilObjectException*>(&error) ? "nil" : "runtime";
    lastExceptionText = error.what();
    return handleExceptions;
  }
};

TEST(ApplicationBase, LaunchRaisesOpenThenOneEventPerDocumentOrNewDocument) {
  struct Case {
    std::vector<std::string> paths;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{}, {"Open", "NewDocument"}},
      {{"/tmp/a.hsp"}, {"Open", "OpenDocument a.hsp"}},
      {{"/tmp/a.hsp", "b.hsb"}, {"Open", "OpenDocument a.hsp", "OpenDocument b.hsb"}},
  };
  // Each case builds a fresh app, and it is destroyed at the end of its iteration; a second
  // application object while one lives throws.
  for (const auto& c : cases) {
    RecordingApp app;
    app.Launch(c.paths);
    EXPECT_EQ(app.events, c.expected);
  }
}

TEST(ApplicationBase, DocumentPathsAreMadeAbsolute) {
  struct PathApp : ApplicationBase {
    std::filesystem::path seen;
    void Event_OpenDocument(const platform::FolderItem& item) override { seen = item.Path(); }
  } app;
  app.Launch({"relative.hsb"});
  EXPECT_TRUE(app.seen.is_absolute());
  EXPECT_EQ(app.seen.filename(), "relative.hsb");
}

TEST(ApplicationBase, OnlyOneApplicationObjectAtATime) {
  RecordingApp first;
  EXPECT_EQ(ApplicationBase::Current(), &first);
  EXPECT_THROW(RecordingApp second, RuntimeException);
}

TEST(ApplicationBase, RunEndsWithTheQuitCodeAfterCancelCloseAndClose) {
  RecordingApp app;
  // The quit is posted from inside a timer that is already running, so Run is serving its loop
  // when Quit(3) is called; the expected events show Open and NewDocument coming before
  // CancelClose and Close.
  QTimer::singleShot(0, [&app] { QTimer::singleShot(0, [&app] { app.Quit(3); }); });
  EXPECT_EQ(app.Run({}), 3);
  EXPECT_EQ(app.events, (std::vector<std::string>{"Open", "NewDocument", "CancelClose", "Close"}));
}

TEST(ApplicationBase, CancelledQuitKeepsRunningAndQuitRunsOnce) {
  RecordingApp app;
  app.cancelClose = true;
  // The quit is refused here. Once cancelClose is false, the next Quit closes and the one after it
  // adds nothing: two CancelClose and one Close.
  app.Quit(0);
  EXPECT_FALSE(app.QuitRequested());
  app.cancelClose = false;
  app.Quit(0);
  app.Quit(0);
  EXPECT_EQ(app.events, (std::vector<std::string>{"CancelClose", "CancelClose", "Close"}));
}

TEST(ApplicationBase, ExceptionsEscapingEventsReachTheUnhandledEventByKind) {
  RecordingApp app;
  struct Case {
    std::function<void()> thrower;
    std::string type;
    std::string text;
  };
  struct DerivedNil : NilObjectException {
    DerivedNil() : NilObjectException("derived") {}
  };
  const Case cases[] = {
      {[] { throw NilObjectException("nil"); }, "nil", "nil"},
      {[] { throw DerivedNil(); }, "nil", "derived"},
      {[] { throw platform::OutOfBoundsException("bounds"); }, "runtime", "bounds"},
      {[] { throw std::logic_error("plain"); }, "runtime", "plain"},
      {[] { throw 42; }, "runtime", "unknown exception"},
  };
  for (const auto& c : cases) {
    // runGuarded catches what escapes the callable and passes it to the current application's
    // Event_UnhandledException.
    platform::runGuarded(c.thrower);
    EXPECT_EQ(app.lastExceptionType, c.type);
    EXPECT_EQ(app.lastExceptionText, c.text);
  }
}

TEST(ApplicationBase, ExceptionsFromLaunchEventsDoNotStopTheLaunch) {
  struct ThrowingApp : RecordingApp {
    void Event_Open() override {
      RecordingApp::Event_Open();
      throw RuntimeException("open failed");
    }
  } app;
  // Event_Open records itself and then throws, yet NewDocument still follows it.
  app.Launch({});
  EXPECT_EQ(app.events, (std::vector<std::string>{"Open", "NewDocument"}));
  EXPECT_EQ(app.lastExceptionText, "open failed");
}

TEST(ApplicationBase, AnUnhandledExceptionThatIsNotHandledIsLoggedAndEndsTheLoop) {
  platform::LogCapture log;
  RecordingApp app;
  // The handler reports false, so Run ends with code 1 and the log's last line carries the
  // exception's text.
  app.handleExceptions = false;
  QTimer::singleShot(0, [] {
    QTimer::singleShot(0, [] { platform::runGuarded([] { throw RuntimeException("fatal"); }); });
  });
  EXPECT_EQ(app.Run({}), 1);
  ASSERT_FALSE(log.lines().empty());
  EXPECT_NE(log.lines().back().find("fatal"), std::string::npos);
}

TEST(EventDispatch, WithoutAnApplicationEscapedExceptionsAreLogged) {
  // This needs no application object alive; the earlier tests' apps were destroyed when their
  // scopes ended.
  ASSERT_EQ(ApplicationBase::Current(), nullptr);
  platform::LogCapture log;
  platform::runGuarded([] { throw RuntimeException("lost"); });
  // runGuardedOr returns the fallback 7 when the callable throws. Both escapes are logged, one
  // line each, so there are exactly two lines.
  EXPECT_EQ(platform::runGuardedOr(7, []() -> int { throw RuntimeException("again"); }), 7);
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].find("lost"), std::string::npos);
}

TEST(ApplicationBase, ScreenSizeIsThePrimaryScreen) {
  EXPECT_GT(ApplicationBase::ScreenWidth(), 0);
  EXPECT_GT(ApplicationBase::ScreenHeight(), 0);
}

}  // namespace
