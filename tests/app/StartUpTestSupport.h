// The program as its entry makes it (the application object with its menu
// bar and handlers), started in-process on a test's own world: a private
// Preferences folder, the generated skin, a silent audio device, a scripted
// MIDI system with one keyboard, and nothing that waits for a human:
// message boxes are collected, file dialogs cancelled (or answered by the
// test), pop-up menus dismissed, web pages recorded. Every system-log line
// is kept.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../support/ScopedEnv.h"
#include "app/App.h"
#include "app/ProgramEntry.h"
#include "display/HalvoDisplay.h"
#include "main_window/DisplayRow.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/AudioDevice.h"
#include "platform/FakeMidiBackend.h"
#include "platform/FileDialogs.h"
#include "platform/MenuItem.h"
#include "platform/MessageBox.h"
#include "platform/NullAudioBackend.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/ShowUrl.h"
#include "platform/SystemLog.h"
#include "programs/ProgramText.h"
#include "voice/CoreAudioModule.h"

namespace start_up_test {

namespace fs = std::filesystem;

using ::ScopedEnv;

inline int& folderCounter() {
  static int n = 0;
  return n;
}

// The world outside the application object; made before it, gone after it.
class World {
 public:
  World()
      : root_(fs::temp_directory_path() / ("halvo-start-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(folderCounter()++))),
        config_("XDG_CONFIG_HOME", (root_ / "config").string()),
        midi_(std::make_shared<platform::FakeMidiBackend>()),
        scopedMidi_(midi_) {
    fs::create_directories(root_ / "config");
    fs::create_directories(root_ / "documents");
    platform::Resources::SetFolderForTesting(fs::path(HALVO_TEST_BINARY_DIR) / "Resources");
    CoreAudioModule.Release();
    platform::AudioDevice::SetDefault(platform::AudioDevice::OpenWith(
        std::make_unique<platform::NullAudioBackend>(44100.0, 512)));
    platform::Random::Shared().Seed(20100601);
    midi_->SetSources({platform::MidiEndpointInfo{"keys/port", "Keys", "Keyboard"}});
    platform::setMessageBoxHook([this](const std::string& text) { messages.push_back(text); });
    platform::setFileDialogHook(
        [this](platform::FileDialogKind, const platform::FileDialogRequest& request) {
          dialogs.push_back(request.title);
          return dialogAnswer;
        });
    platform::MenuItem::SetPopUpHook(
        [](const platform::MenuItem&, QPoint) { return std::shared_ptr<platform::MenuItem>(); });
    platform::setShowUrlHook([](const std::string&) {});
  }
  ~World() {
    CoreAudioModule.Release();
    platform::AudioDevice::CloseDefault();
    platform::Resources::SetFolderForTesting(std::nullopt);
    platform::setMessageBoxHook({});
    platform::setFileDialogHook({});
    platform::MenuItem::SetPopUpHook({});
    platform::setShowUrlHook({});
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  fs::path PreferencesFile() const { return root_ / "config" / "Halvo_Synth_Preferences.txt"; }
  fs::path Document(const std::string& name) const { return root_ / "documents" / name; }
  platform::FakeMidiBackend& Midi() { return *midi_; }

  std::vector<std::string> messages;
  std::vector<std::string> dialogs;
  std::optional<fs::path> dialogAnswer;
  platform::LogCapture log;

 private:
  fs::path root_;
  ScopedEnv config_;
  std::shared_ptr<platform::FakeMidiBackend> midi_;
  platform::ScopedMidiBackendForTesting scopedMidi_;
};

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A program file of these values under this name.
inline std::string ProgramFileText(const ParamSet& values, const std::string& name) {
  return std::string(programs::kProgramFileHeader) + "\n" + name + "\n" +
         programs::FormatValuesLine(values) + "\n";
}

}  // namespace start_up_test

class StartUpTest : public ::testing::Test {
 protected:
  ~StartUpTest() override { app_.reset(); }

  // The launch events with these documents, as the event loop raises them.
  void Launch(const std::vector<start_up_test::fs::path>& documents = {}) {
    std::vector<std::string> paths;
    for (const auto& d : documents) paths.push_back(d.string());
    app_->Launch(paths);
  }

  std::string Row(int32_t row) const {
    return app_->RivurAvoru ? main_window::DisplayRowText(app_->RivurAvoru->Display(), row) : "";
  }

  // How many times the start-up made the MIDI client's input port.
  int StartUps() {
    int n = 0;
    for (const auto& name : world_.Midi().PortNames()) n += name == "inport";
    return n;
  }

  start_up_test::World world_;
  std::unique_ptr<App> app_ = NewAppInstance();
};
