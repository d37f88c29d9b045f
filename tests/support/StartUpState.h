// What the program's start-up has built by the time it makes the main
// window, for tests that build one: the wave memory and its selector, the
// equal-tempered tuning, the default program in every slot under the empty
// slot's name with its text image, the factory bank text, the folders, the
// receive channel 1, the version threshold that takes the audio-device path,
// a silent audio device of a chosen rate as the default output, the skin's
// pictures, and a Preferences folder of the test's own (so that a shut-down
// writes nowhere else). Everything is put
// back when it goes: the voices, the default device, the environment.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/App.h"
#include "midi/MyMidiPort.h"
#include "platform/AudioDevice.h"
#include "platform/NullAudioBackend.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SystemInfo.h"
#include "programs/ReceiveChannel.h"
#include "voice/CoreAudioModule.h"
#include "voice/VoiceVariables.h"

namespace start_up_testing {

inline constexpr const char* kEmptySlotName = "<No name assigned>";

// What the main window's opening needs of the start-up, for a test whose
// fixture builds the rest of the start-up state itself: the wave memory and
// its selector (when not loaded yet), the version threshold of the device
// path, and a silent audio device of the given rate as the default output.
inline void ProvideOpeningState(App& application, double sampleRate = 44100.0,
                                int bufferFrames = 512) {
  CoreAudioModule.Release();
  platform::AudioDevice::SetDefault(platform::AudioDevice::OpenWith(
      std::make_unique<platform::NullAudioBackend>(sampleRate, bufferFrames)));
  for (int v = 0; v < kVoiceCount; ++v) Voice(v).SetStage(StageIdle);
  application.DummyVersion = platform::kOsVersionLimit;
  if (!application.mWaveMemory) {
    application.LoadWaveformFile();
    application.InitWaveArray();
  }
}

// Takes back what an opening made: the voices and the default device.
inline void ReleaseOpeningState() {
  CoreAudioModule.Release();
  platform::AudioDevice::CloseDefault();
}

class StartUpState {
 public:
  explicit StartUpState(App& application, double sampleRate = 44100.0, int bufferFrames = 512)
      : preferences_(
            std::filesystem::temp_directory_path() /
            ("halvo-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++))) {
    std::filesystem::remove_all(preferences_);
    std::filesystem::create_directories(preferences_);
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfig_ = old;
    ::setenv("XDG_CONFIG_HOME", preferences_.c_str(), 1);
    platform::Resources::SetFolderForTesting(std::filesystem::path(HALVO_TEST_BINARY_DIR) /
                                             "Resources");

    platform::Random::Shared().Seed(20100601);
    ProvideOpeningState(application, sampleRate, bufferFrames);
    application.WhiteNoise = std::make_shared<platform::Random>();
    application.Double_PI = 6.283185307179586;
    application.InitProgramName = kEmptySlotName;
    application.InitTuning();
    application.PitchBendRange[0] = 2;
    application.CalculateCents();
    application.NoteOscillator.fill(-1);
    application.LowestKeyPressed = application.HighestKeyPressed = -1;
    const platform::FolderItem here = platform::FolderItem::ApplicationFolder();
    application.LastSavedBankPath = application.LastSavedProgramPath = here;
    application.LastLoadedProgramPath = application.LastLoadedBankPath = here;
    application.LastLoadedTuningPath = here;
    application.LastSavedBankFileName = "My Halvo Bank";
    application.InitPresetString();
    application.ParameterInit();
    application.ProgramTableInit();
    application.ParamToTextAll();
    application.port->CurrentChannel = 1;
    programs::SetReceiveChannel(application, 1);
  }

  ~StartUpState() {
    ReleaseOpeningState();
    platform::Resources::SetFolderForTesting(std::nullopt);
    if (oldConfig_) {
      ::setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
    std::error_code ignored;
    std::filesystem::remove_all(preferences_, ignored);
  }
  StartUpState(const StartUpState&) = delete;
  StartUpState& operator=(const StartUpState&) = delete;

  // The test's Preferences folder ($XDG_CONFIG_HOME while it lives).
  const std::filesystem::path& PreferencesFolder() const { return preferences_; }
  std::filesystem::path PreferencesFile() const {
    return preferences_ / "Halvo_Synth_Preferences.txt";
  }

 private:
  static int& counter() {
    static int n = 0;
    return n;
  }

  std::filesystem::path preferences_;
  std::optional<std::string> oldConfig_;
};

}  // namespace start_up_testing
