// Shared set-up of the voice object tests: an application object with the
// chosen version threshold (the device path or the queue path), the default
// device forced to the null clock, and the voice holders cleared afterwards.
#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/App.h"
#include "platform/AudioDevice.h"
#include "platform/SystemInfo.h"
#include "voice/CoreAudioModule.h"

namespace voice_test {

class VoiceObjectEnvironment {
 public:
  explicit VoiceObjectEnvironment(bool devicePath) {
    if (const char* old = std::getenv("HALVO_AUDIO")) old_ = old;
    setenv("HALVO_AUDIO", "none", 1);
    platform::AudioDevice::CloseDefault();
    app_ = std::make_unique<App>();
    app_->DummyVersion = devicePath ? platform::kOsVersionLimit : 0;
  }
  ~VoiceObjectEnvironment() {
    CoreAudioModule.Release();
    platform::AudioDevice::CloseDefault();
    app_.reset();
    if (old_) {
      setenv("HALVO_AUDIO", old_->c_str(), 1);
    } else {
      unsetenv("HALVO_AUDIO");
    }
  }
  VoiceObjectEnvironment(const VoiceObjectEnvironment&) = delete;
  VoiceObjectEnvironment& operator=(const VoiceObjectEnvironment&) = delete;

  App& app() { return *app_; }

 private:
  std::optional<std::string> old_;
  std::unique_ptr<App> app_;
};

}  // namespace voice_test
