// Shared set-up of the voice allocation tests: one application object per
// test with the values start-up and the main window's set-up give it, four
// voice objects with their variable sets cleared, a seeded drift source, and
// the engine LED and limiter hooks recorded.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "allocation/EngineLed.h"
#include "allocation/LimiterReset.h"
#include "app/App.h"
#include "main_window/StopSoundSoft.h"
#include "platform/Random.h"
#include "voice/CoreAudioModule.h"
#include "voice/VoiceObject.h"
#include "voice/VoiceVariables.h"

class AllocationTest : public ::testing::Test {
 protected:
  static constexpr int32_t kNoteOn = 0x90;
  static constexpr double kTwoPi = 6.283185307179586;

  AllocationTest() {
    for (int v = 0; v < kVoiceCount; ++v) ClearVars(Voice(v));
    platform::Random::Shared().Seed(20100601);
    a_.WhiteNoise = std::make_shared<platform::Random>();
    a_.Double_PI = kTwoPi;
    a_.SampleRate = 44100.0;
    a_.InitTuning();
    a_.PitchBendRange[0] = 2;
    a_.CalculateCents();
    a_.NoteOscillator.fill(-1);
    a_.LowestKeyPressed = a_.HighestKeyPressed = -1;
    a_.MonophonicNote = a_.MonophonicSecondKey = -1;
    a_.MonoKeyMode = 3;
    a_.Portamento = 1.0f;
    for (int v = 0; v < kVoiceCount; ++v) CreateVoice(v);
    allocation::SetEngineLedHook([this] { ++ledSwitches_; });
    allocation::SetVoiceLimiterHook([this](int32_t v) { clearedLimiters_.push_back(v); });
  }
  ~AllocationTest() override {
    allocation::SetEngineLedHook({});
    allocation::SetVoiceLimiterHook({});
    CoreAudioModule.Release();
    for (int v = 0; v < kVoiceCount; ++v) ClearVars(Voice(v));
  }

  // The values a note start, a release or a silencing reads or writes.
  static void ClearVars(VoiceVars& vars) {
    vars.SetStage(StageIdle);
    vars.amp = vars.amp2 = vars.cut = vars.cut2 = 0.0f;
    vars.ReleaseLevel = vars.FilterReleaseLevel = 0.0f;
    vars.Counter = vars.FilterCounter = vars.LFO_Counter = 0;
    vars.FilterStatus = vars.LFO_Status = vars.PB_Release = 0;
    vars.freq_OSC1 = vars.freq_OSC2 = vars.freq_OSC3 = 0.0;
    vars.freq2_OSC1 = vars.freq2_OSC2 = vars.freq2_OSC3 = 0.0;
    vars.freq3_OSC1 = vars.freq3_OSC2 = vars.freq3_OSC3 = 0.0;
    vars.phase_OSC1 = vars.phase_OSC2 = vars.phase_OSC3 = vars.RING_Phase = 0.0;
    vars.PitchBendCentMin1 = vars.PitchBendCentMin2 = vars.PitchBendCentMin3 = 0.0;
    vars.PitchBendCentMax1 = vars.PitchBendCentMax2 = vars.PitchBendCentMax3 = 0.0;
    vars.Velocity = 0;
  }

  void CreateVoice(int v) { CoreAudioModule.Voice(v) = std::make_shared<VoiceObject>(v); }
  VoiceObject& Object(int v) { return *CoreAudioModule.Voice(v); }

  void Press(int32_t key, int32_t velocity = 100) { a_.Allocate_Osc(kNoteOn, key, velocity); }
  void Lift(int32_t key) { a_.DeallocateOsc(key); }

  // What the voice engine would do meanwhile: the voice sounds at a gain...
  static void Sound(int v, float gain) {
    Voice(v).SetStage(StageSustain);
    Voice(v).amp = Voice(v).amp2 = gain;
  }
  // ... or its release has faded out.
  static void FadeOut(int v) {
    Voice(v).SetStage(StageIdle);
    Voice(v).amp = Voice(v).amp2 = 0.0f;
  }
  // All voices silenced at once and the held keys forgotten.
  static void Silence() { main_window::StopSoundSoft(); }
  static int32_t Stage(int v) { return Voice(v).Stage(); }
  std::vector<int32_t> Fifo() const { return a_.VOICE_FIFO; }

  // The increment the note-start formula gives without drift.
  double Increment(int32_t key, int32_t transpose = 0, double range = 1.0, double detune = 0.0,
                   double masterTune = 0.0) const {
    return a_.TuningTable[key + transpose + 64][0] * a_.Double_PI / a_.SampleRate *
           std::pow(2.0, masterTune / 1200.0) * range * std::pow(2.0, detune / 1200.0);
  }

  std::unique_ptr<App> object_ = std::make_unique<App>();
  App& a_ = *object_;
  int ledSwitches_ = 0;
  std::vector<int32_t> clearedLimiters_;
};
