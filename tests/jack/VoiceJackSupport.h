// What the audio integration tests share: the measures of a recording
// (SignalAnalysis.h), whether it is silent, and a fixture
// with an application object, the wave memory and four voices on the
// fixture's JACK server, prepared the way the main window's set-up
// prepares them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "../platform/AudioTestLoop.h"
#include "JackRecorder.h"
#include "SignalAnalysis.h"
#include "app/App.h"
#include "platform/AudioDevice.h"
#include "platform/Random.h"
#include "platform/SystemInfo.h"
#include "voice/CoreAudioModule.h"
#include "voice/VoiceObject.h"
#include "voice/VoiceVariables.h"

namespace audio_test {

inline bool Silent(const std::vector<float>& x) {
  return std::all_of(x.begin(), x.end(), [](float s) { return s == 0.0f; });
}

class VoiceJackTest : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("HALVO_AUDIO")) oldAudio_ = old;
    unsetenv("HALVO_AUDIO");
    platform::AudioDevice::CloseDefault();
    app_ = std::make_unique<App>();
    app_->DummyVersion = platform::kOsVersionLimit;
    app_->Double_PI = 2.0 * std::numbers::pi;
    app_->LoadWaveformFile();
    app_->InitWaveArray();
  }
  void TearDown() override {
    for (int n = 0; n < kVoiceCount; ++n) {
      Voice(n).SetStage(StageIdle);
      if (auto& voice = CoreAudioModule.Voice(n); voice && voice->soundPlaying) voice->Stop();
    }
    CoreAudioModule.Release();
    platform::AudioDevice::CloseDefault();
    app_.reset();
    if (oldAudio_) setenv("HALVO_AUDIO", oldAudio_->c_str(), 1);
  }

  // What the main window's set-up gives every voice.
  void PrepareVoice(VoiceVars& v) {
    v.CopyWaveMemory(*app_->mWaveMemory);
    v.halfCycle = 255.5f;
    v.SampleRate1000 = static_cast<float>(app_->SampleRate / 1000.0);
    v.pan = 0.5f;
    v.PitchBendValue = 8192;
    v.LFO_Speed = 1.0f;
    v.MasterAmp = 0.8f;
    v.Attack = 5;
    v.Decay = 50;
    v.Sustain = 0.8f;
    v.Release = 30;
    v.SoftClickAttack = 1.0f;
    v.SoftClickRelease = 1.0f;
    v.MasterCutoff = 0.4f;
    v.MinCutoff = 0.3f;
    v.BaseCutoff = static_cast<float>(20.0 / app_->SampleRate);
    v.maxWahCutoff = static_cast<float>(22000.0 / app_->SampleRate);
    v.FilterAttack = 5;
    v.FilterDecay = 50;
    v.FilterSustain = 1.0f;
    v.FilterRelease = 30;
    v.SubOct1 = v.SubOct2 = v.SubOct3 = 2;
  }

  // What start-up and the panel give the note entry: equal temperament, a
  // bend range, no drift, poly mode, and the four voices started, each a
  // sine on oscillator 1 at `level`.
  void StartVoicesForNotes(float level) {
    platform::Random::Shared().Seed(7);
    app_->WhiteNoise = std::make_shared<platform::Random>();
    app_->InitTuning();
    app_->PitchBendRange[0] = 2;
    app_->CalculateCents();
    app_->NoteOscillator.fill(-1);
    app_->LowestKeyPressed = app_->HighestKeyPressed = -1;
    app_->MonophonicNote = app_->MonophonicSecondKey = -1;
    app_->Portamento = 1.0f;
    for (int n = 0; n < kVoiceCount; ++n) {
      CoreAudioModule.Voice(n) = std::make_shared<VoiceObject>(n);
    }
    app_->SampleRate = CoreAudioModule.Voice0->SampleRate();
    ASSERT_EQ(app_->SampleRate, 48000.0);
    for (int n = 0; n < kVoiceCount; ++n) {
      VoiceVars& v = Voice(n);
      PrepareVoice(v);
      v.WaveIndex1 = app_->GetWaveIndex(0);
      v.Level1 = level;
      v.Level2 = v.Level3 = 0.0f;
      CoreAudioModule.Voice(n)->Start();
      ASSERT_TRUE(CoreAudioModule.Voice(n)->soundPlaying) << n;
    }
  }

  // Records `seconds` while the main loop serves the renders.
  std::vector<float> Record(JackRecorder& recorder, double seconds) {
    recorder.Arm(static_cast<std::size_t>(seconds * app_->SampleRate));
    EXPECT_TRUE(runEventLoopUntil([&] { return recorder.Full(); }, std::chrono::seconds(10)));
    return recorder.Samples();
  }

  // Records a sounding stretch that no late buffer or xrun interrupted. A busy
  // machine can make the main thread miss a deadline now and then (the
  // device counts those buffers and leaves them silent); such a recording
  // is taken again, at most six times in all; so is one an xrun spoilt.
  std::vector<float> RecordSounding(JackRecorder& recorder, double seconds,
                                    const platform::AudioDevice& device) {
    std::vector<float> samples;
    for (int attempt = 0; attempt < 6; ++attempt) {
      const uint64_t lateBefore = device.LateBuffers();
      samples = Record(recorder, seconds);
      if (device.LateBuffers() == lateBefore && recorder.Clean()) break;
    }
    return samples;
  }

  std::unique_ptr<App> app_;
  std::optional<std::string> oldAudio_;
};

}  // namespace audio_test
