// The main window's activation and the program's one shut-down sequence,
// reached from the main window's close, the rear panel's close and the
// application's quit.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "MainWindowTestSupport.h"
#include "app/ErrorCodes.h"
#include "main_window/RearPanel.h"
#include "main_window/ShutDown.h"
#include "platform/MouseCursor.h"
#include "platform/SystemLog.h"
#include "platform/TextFile.h"
#include "programs/ProgramText.h"
#include "skin/NiceButton.h"
#include "voice/CoreAudioModule.h"
#include "voice/VoiceObject.h"

namespace {

namespace fs = std::filesystem;

// Runs action from the application's event loop and answers the exit code
// the loop ended with (99 when nothing quit within ten seconds).
int RunUntilQuit(const std::function<void()>& action) {
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  guard.start(10000);
  QTimer::singleShot(0, action);
  return QApplication::exec();
}

class ShutDown : public MainWindowTest {
 protected:
  ShutDown() { app_->RivurAvoru = window_; }

  bool AnyVoicePlaying() const {
    for (int v = 0; v < kVoiceCount; ++v) {
      if (CoreAudioModule.Voice(v) && CoreAudioModule.Voice(v)->soundPlaying) return true;
    }
    return false;
  }
  std::vector<std::string> PreferencesLines() const {
    return platform::SplitLines(
        platform::ReadTextFile(platform::FolderItem(startUp_.PreferencesFile())));
  }
};

TEST_F(ShutDown, EachCloseRunsTheSequenceOnceAndQuitsWithZero) {
  struct Path {
    const char* name;
    std::function<void()> close;
  };
  const Path paths[] = {
      {"main window", [this] { W().Close(); }},
      {"rear panel", [] { rearPanel().Close(); }},
      {"application", [this] { app_->Quit(0); }},
  };
  for (const Path& path : paths) {
    SCOPED_TRACE(path.name);
    // A fresh program for each path.
    window_.reset();
    app_->RivurAvoru.reset();
    start_up_testing::ReleaseOpeningState();
    app_.reset();
    app_ = std::make_unique<App>();
    start_up_testing::StartUpState state(*app_);
    window_ = std::make_shared<RivurAvoruWindow>();
    app_->RivurAvoru = window_;
    app_->CurrentProgram = 7;
    ASSERT_TRUE(AnyVoicePlaying());
    // A sounding voice is silenced at once.
    app_->Allocate_Osc(0x90, 60, 100);
    ASSERT_NE(V00.Stage(), StageIdle);

    EXPECT_EQ(RunUntilQuit(path.close), 0);
    EXPECT_TRUE(app_->Quitting);
    EXPECT_TRUE(app_->QuitRequested());
    EXPECT_FALSE(AnyVoicePlaying());
    EXPECT_EQ(V00.Stage(), StageIdle);
    EXPECT_TRUE(app_->KeyPressedArray.empty());

    // The preferences: 265 terminated lines, with the program of the moment.
    const fs::path file = state.PreferencesFile();
    ASSERT_TRUE(fs::exists(file));
    const std::vector<std::string> lines =
        platform::SplitLines(platform::ReadTextFile(platform::FolderItem(file)));
    ASSERT_EQ(lines.size(), 266u);
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(programs::ParseHeaderLine(lines[0]).program, 7);
    EXPECT_EQ(lines[0].rfind("HALVO_SYNTH_PREFERENCES_V1.0 007 ", 0), 0u);

    // Every later close finds the program quitting: nothing is written again.
    fs::remove(file);
    W().Event_Close();
    rearPanel().Event_Close();
    app_->Event_Close();
    EXPECT_FALSE(fs::exists(file));
    app_->RivurAvoru.reset();
    window_.reset();
  }
}

// A preferences write at quit that fails (a read-only or full configuration
// folder) is reported with the file and the system's reason before the
// error code, the rest still runs (the voices stop, the program quits), and
// what was on disk stays as it was. Root ignores permissions, so each case
// makes the write fail in a way that holds for root too.
struct WriteFailure {
  const char* what;
  int reason;  // the errno the write fails with
  // Sets the failure up; answers the path the line names.
  std::function<fs::path(const fs::path& preferences)> arrange;
  bool limitFileSize;  // the write runs out of room after its first bytes
};

void PrintTo(const WriteFailure& c, std::ostream* os) { *os << c.what; }

// The file-size limit of the process, and the signal that would otherwise
// end it at the limit, for the time of one close: a write then fails part
// way with EFBIG, as on a full disk.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~ScopedFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldSignal_);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldSignal_)(int) = SIG_DFL;
};

// What is at a path, and under it when it is a folder, with each file's
// content: to show that nothing changed.
std::map<fs::path, std::string> Contents(const fs::path& at) {
  std::map<fs::path, std::string> contents;
  const auto add = [&contents](const fs::path& path) {
    contents[path] =
        fs::is_regular_file(path) ? platform::ReadTextFile(platform::FolderItem(path)) : "";
  };
  add(at);
  if (fs::is_directory(at)) {
    for (const auto& entry : fs::recursive_directory_iterator(at)) add(entry.path());
  }
  return contents;
}

class ShutDownWriteFailure : public ShutDown, public testing::WithParamInterface<WriteFailure> {};

TEST_P(ShutDownWriteFailure, IsLoggedWithTheFileAndTheReasonAndTheQuitGoesOn) {
  const WriteFailure& c = GetParam();
  const fs::path named = c.arrange(startUp_.PreferencesFile());
  const fs::path folder = startUp_.PreferencesFile().parent_path();
  const auto before = Contents(folder);
  platform::LogCapture log;
  EXPECT_EQ(RunUntilQuit([&] {
              std::optional<ScopedFileSizeLimit> limit;
              if (c.limitFileSize) limit.emplace(4096);
              W().Close();
            }),
            0);
  EXPECT_TRUE(app_->Quitting);
  EXPECT_FALSE(AnyVoicePlaying());
  // No file was changed, none left behind.
  EXPECT_EQ(Contents(folder), before);

  const std::vector<std::string> lines = log.lines();
  const auto code = std::find(lines.begin(), lines.end(), ErrorCodes::kUnhandledNilObject);
  ASSERT_NE(code, lines.end());
  ASSERT_NE(code, lines.begin());
  const std::string& line = *(code - 1);
  EXPECT_NE(line.find(named.string()), std::string::npos) << line;
  EXPECT_NE(line.find(std::error_code(c.reason, std::generic_category()).message()),
            std::string::npos)
      << line;
}

INSTANTIATE_TEST_SUITE_P(Table, ShutDownWriteFailure,
                         testing::Values(WriteFailure{"a folder where the file should be", EISDIR,
                                                      [](const fs::path& preferences) {
                                                        fs::create_directories(preferences /
                                                                               "in the way");
                                                        return preferences;
                                                      },
                                                      false},
                                         WriteFailure{"the configuration folder is a file", ENOTDIR,
                                                      [](const fs::path& preferences) {
                                                        fs::remove_all(preferences.parent_path());
                                                        std::ofstream(preferences.parent_path())
                                                            << "not a folder\n";
                                                        return preferences;
                                                      },
                                                      false},
                                         WriteFailure{"no room for the new text", EFBIG,
                                                      [](const fs::path& preferences) {
                                                        std::ofstream(preferences)
                                                            << "the earlier preferences\n";
                                                        return preferences;
                                                      },
                                                      true}),
                         [](const testing::TestParamInfo<WriteFailure>& info) {
                           return "Case" + std::to_string(info.index);
                         });

// Closing the application before start-up made a main window skips the
// silencing and the preferences, and does the rest.
TEST_F(ShutDown, WithoutAMainWindowTheApplicationCloseStopsTheVoicesAndWritesNothing) {
  app_->RivurAvoru.reset();
  EXPECT_EQ(RunUntilQuit([&] { app_->Quit(0); }), 0);
  EXPECT_TRUE(app_->Quitting);
  EXPECT_FALSE(AnyVoicePlaying());
  EXPECT_FALSE(fs::exists(startUp_.PreferencesFile()));
}

TEST_F(ShutDown, TheCloseQueryNeverRefuses) {
  EXPECT_FALSE(W().Event_CancelClose(false));
  EXPECT_FALSE(W().Event_CancelClose(true));
  EXPECT_FALSE(rearPanel().Event_CancelClose(false));
  EXPECT_FALSE(app_->Event_CancelClose());
}

// Which skin buttons an activation leaves live, by the store's state.
TEST_F(ShutDown, ActivationEnablesTheButtonsThatNoStoreHoldsOff) {
  const std::vector<NiceButton*> file = {&W().LoadBank_Button(), &W().SaveBank_Button(),
                                         &W().LoadTuning_Button(), &W().PROG_LOAD_Button(),
                                         &W().PROG_SAVE_Button()};
  const std::vector<NiceButton*> steps = {&W().PROG_UP_Button(), &W().PROG_DOWN_Button()};
  const std::vector<NiceButton*> others = {&W().Panic_Button(), &W().SwapTuning_Button(),
                                           &W().PROG_STORE_Button(), &W().VBR_Button(),
                                           &W().ModSW1_Led()};
  struct Case {
    bool storePending;
    bool naming;
    bool fileOn;
    bool stepsOn;
  };
  const Case cases[] = {
      {false, false, true, true},
      {true, false, false, true},
      {false, true, false, false},
      {true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.storePending) + std::to_string(c.naming));
    app_->STORE_Status = c.storePending;
    if (c.naming) programNameWindow()->Show();
    W().Event_Deactivate();
    for (int i = 0; i < W().ControlCount(); ++i) {
      if (auto* b = dynamic_cast<NiceButton*>(&W().ControlAt(i))) {
        EXPECT_FALSE(b->Enabled()) << b->Name();
      }
    }
    platform::SetApplicationCursor(platform::MouseCursor::Hand());
    W().Event_Activate();
    for (NiceButton* b : file) EXPECT_EQ(b->Enabled(), c.fileOn) << b->Name();
    for (NiceButton* b : steps) EXPECT_EQ(b->Enabled(), c.stepsOn) << b->Name();
    for (NiceButton* b : others) EXPECT_TRUE(b->Enabled()) << b->Name();
    EXPECT_EQ(platform::ApplicationCursor(), platform::MouseCursor::StandardPointer());
    programNameWindow()->Hide();
  }
  // Asking whether a name window that never showed is visible shows nothing.
  EXPECT_FALSE(programNameWindow()->Visible());
}

}  // namespace
