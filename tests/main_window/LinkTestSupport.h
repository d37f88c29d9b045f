// The main window over an application object set up as the window's own
// set-up would leave it (sample rate, tuning, wave memory, soft-click
// offsets), with the four voice objects and their variable sets cleared,
// no drift, and the engine LED and limiter hooks recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MainWindowTestSupport.h"
#include "allocation/EngineLed.h"
#include "allocation/LimiterReset.h"
#include "platform/Random.h"
#include "voice/CoreAudioModule.h"
#include "voice/OscillatorVars.h"
#include "voice/VoiceObject.h"
#include "voice/VoiceVariables.h"

class LinkTest : public MainWindowTest {
 protected:
  static constexpr double kTwoPi = 6.283185307179586;
  static constexpr int32_t kNoteOn = 0x90;

  LinkTest() {
    for (int v = 0; v < kVoiceCount; ++v) ClearVars(Voice(v));
    platform::Random::Shared().Seed(19700101);
    a_.WhiteNoise = std::make_shared<platform::Random>();
    a_.Double_PI = kTwoPi;
    a_.SampleRate = 44100.0;
    a_.Cutoff_Factor = 20000.0 / a_.SampleRate;
    a_.BaseCutoff = static_cast<float>(20.0 / a_.SampleRate);
    a_.MaxWahCutoff = static_cast<float>(22000.0 / a_.SampleRate);
    a_.InitTuning();
    a_.PitchBendRange[0] = 2;
    a_.CalculateCents();
    a_.LoadWaveformFile();
    a_.InitWaveArray();
    a_.NoteOscillator.fill(-1);
    a_.LowestKeyPressed = a_.HighestKeyPressed = -1;
    a_.MonophonicNote = a_.MonophonicSecondKey = -1;
    a_.MonoKeyMode = 3;
    a_.Portamento = 1.0f;
    for (int v = 0; v < kVoiceCount; ++v) CreateVoice(v);
    allocation::SetEngineLedHook([] {});
    allocation::SetVoiceLimiterHook([this](int32_t v) { clearedLimiters_.push_back(v); });
  }
  ~LinkTest() override {
    allocation::SetEngineLedHook({});
    allocation::SetVoiceLimiterHook({});
    CoreAudioModule.Release();
    for (int v = 0; v < kVoiceCount; ++v) ClearVars(Voice(v));
  }

  // Every variable the link writes or a test reads, back to 0.
  static void ClearVars(VoiceVars& v) {
    v.SetStage(StageIdle);
    v.amp = v.amp2 = 0.0f;
    v.Counter = v.FilterCounter = 0;
    v.FilterStatus = 0;
    for (int n = 1; n <= 3; ++n) {
      OscillatorVars o = Oscillator(v, n);
      o.freq = o.freq2 = o.freq3 = 0.0;
      o.Level = o.SubLev = 0.0f;
      o.CurrentWaveform = o.WaveIndex = 0;
      o.SubOct = 0;
    }
    for (int k = 1; k <= 18; ++k) ModAmount(v, k) = 0;
    v.PitchBendCentMin1 = v.PitchBendCentMin2 = v.PitchBendCentMin3 = 0.0;
    v.PitchBendCentMax1 = v.PitchBendCentMax2 = v.PitchBendCentMax3 = 0.0;
    v.pan = 0.0f;
    v.SoftClickAttack = v.SoftClickRelease = 0.0f;
    v.MasterCutoff = v.MinCutoff = v.BaseCutoff = v.maxWahCutoff = 0.0f;
    v.FilterSustain = v.Reso = 0.0f;
    v.LFO_Waveform = 0;
    v.PB_Release = 0;
  }

  void CreateVoice(int v) { CoreAudioModule.Voice(v) = std::make_shared<VoiceObject>(v); }
  VoiceObject& Object(int v) { return *CoreAudioModule.Voice(v); }
  void Press(int32_t key) { a_.Allocate_Osc(kNoteOn, key, 100); }

  App& a_ = *app_;
  std::vector<int32_t> clearedLimiters_;
};
