// Shared set-up of the program, bank, preset and preferences tests: an
// application object in the state start-up leaves before the preferences
// are read, a private Preferences folder, the main window on demand, the
// display's rows, and small file helpers.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/StartUpState.h"
#include "app/App.h"
#include "display/HalvoDisplay.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/FileDialogs.h"
#include "platform/FolderItem.h"
#include "platform/Resources.h"
#include "platform/TextFile.h"
#include "platform/TextSanitize.h"
#include "programs/ParameterTable.h"
#include "programs/PreferencesFile.h"
#include "programs/ProgramText.h"
#include "programs/ReceiveChannel.h"

namespace programs_test {

namespace fs = std::filesystem;

// What start-up does before the preferences are read, for the parts the
// programs rely on.
inline void StartUpState(App& app) {
  app.InitTuning();
  const platform::FolderItem here = platform::FolderItem::ApplicationFolder();
  app.LastSavedBankPath = app.LastSavedProgramPath = here;
  app.LastLoadedProgramPath = app.LastLoadedBankPath = app.LastLoadedTuningPath = here;
  app.LastSavedProgramFileName.clear();
  app.LastSavedBankFileName = "My Halvo Bank";
  app.InitPresetString();
  app.ChangeMode = app.IsMoveProgram = app.STORE_Status = false;
  app.InitProgramName = "<No name assigned>";
  app.CurrentProgram = 0;
  programs::SetReceiveChannel(app, 1);
  app.ParameterInit();
  app.ProgramTableInit();
  app.ParamToTextAll();
  app.DefaultPreferences =
      std::string(programs::kPreferencesMagic) + programs::kLineEnd + app.GetParamStringAll();
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// A file over the read limit that takes no room on the disk.
inline void MakeSparseFile(const fs::path& path) {
  { std::ofstream out(path, std::ios::binary); }
  fs::resize_file(path, platform::kMaxTextFileBytes + 1);
}

inline void MakeFifo(const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }

// The lines of a text, without their ends (as SplitLines gives them).
inline std::vector<std::string> Lines(const std::string& text) {
  return platform::SplitLines(text);
}

inline std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// A program with every value set, the meaningless indices and the int16
// limits included.
// A program whose values differ from seed to seed. Each of the 75
// parameters holds a value its control can show, so a load through the panel
// gives it back unchanged; the indices without meaning carry any 16-bit
// value, the two extremes among them, since they travel untouched.
inline ParamSet Distinct(int seed) {
  ParamSet values{};
  const auto& table = ParameterTable();
  for (int i = 0; i < kParamSetSize; ++i) {
    const int mix = seed * 7919 + i * 104729;
    int16_t value = static_cast<int16_t>(mix % 65536);
    if (i < kParameterCount) {
      const ParameterInfo& info = table[static_cast<std::size_t>(i)];
      if (!info.choices.empty()) {
        value = info.choices[static_cast<std::size_t>(mix) % info.choices.size()];
      } else {
        const int span = info.maximum - info.minimum + 1;
        value = static_cast<int16_t>(info.minimum + mix % span);
      }
    }
    values[static_cast<std::size_t>(i)] = value;
  }
  values[kParameterCount] = -32768;
  values[kParameterCount + 1] = 32767;
  return values;
}

class ProgramsTest : public ::testing::Test {
 protected:
  ProgramsTest() {
    setenv("HALVO_AUDIO", "none", 1);
    platform::Resources::SetFolderForTesting(fs::path(HALVO_TEST_BINARY_DIR) / "Resources");
    const fs::path base = fs::temp_directory_path() / "halvo-programs-test";
    fs::create_directories(base);
    std::string pattern = (base / "XXXXXX").string();
    folder_ = fs::path(::mkdtemp(pattern.data()));
    config_ = folder_ / "config";
    fs::create_directories(config_);
    const char* old = std::getenv("XDG_CONFIG_HOME");
    if (old != nullptr) oldConfig_ = old;
    setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    Restart();
  }
  ~ProgramsTest() override {
    app_->RivurAvoru.reset();
    app_.reset();
    start_up_testing::ReleaseOpeningState();
    platform::setFileDialogHook({});
    programs::SetKeepAsideRenameForTesting({});
    if (oldConfig_) {
      setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    platform::Resources::SetFolderForTesting(std::nullopt);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // The main window, as start-up creates it.
  RivurAvoruWindow& OpenWindow() {
    if (!a().RivurAvoru) {
      start_up_testing::ProvideOpeningState(a());
      a().RivurAvoru = std::make_shared<RivurAvoruWindow>();
    }
    return *a().RivurAvoru;
  }
  HalvoDisplay& Display() { return a().RivurAvoru->Display(); }
  // The text a display row shows; empty for a row never written.
  std::string Row(int row) {
    const std::vector<std::string> rows = platform::SplitLines(Display().text);
    return row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)] : "";
  }

  // Every dialog is answered with path (no path: cancelled); the requests
  // are recorded.
  void AnswerDialogs(std::optional<fs::path> path) {
    platform::setFileDialogHook(
        [this, path](platform::FileDialogKind, const platform::FileDialogRequest& request) {
          requests_.push_back(request);
          return path;
        });
  }

  fs::path PreferencesPath() const { return config_ / programs::kPreferencesFileName; }

  // The programs' lines of the text image (entries 9..264; the others are
  // rebuilt before each write) equal lines built afresh from the memory, and
  // the image joins into one line per entry.
  void ExpectImageFollowsMemory() {
    const auto image = a().ProgramTextTable;
    a().ParamToTextAll();
    for (int entry = programs::NameEntry(0); entry < kProgramTextLines; ++entry) {
      EXPECT_EQ(image[entry], a().ProgramTextTable[entry]) << "entry " << entry;
    }
    const std::string text = a().GetParamStringAll();
    const std::size_t headerLines = a().ProgramTextTable[0].empty() ? 0 : 1;
    EXPECT_EQ(programs::CountFields(text), kProgramTextLines - 1 + headerLines + 1);
  }

  // A new application object in place of the old one, in the state start-up
  // leaves it before the preferences are read.
  void Restart() {
    if (app_) app_->RivurAvoru.reset();
    app_.reset();
    app_ = std::make_unique<App>();
    StartUpState(*app_);
  }
  App& a() { return *app_; }

  std::unique_ptr<App> app_;
  fs::path folder_;
  fs::path config_;
  std::optional<std::string> oldConfig_;
  std::vector<platform::FileDialogRequest> requests_;
};

}  // namespace programs_test
