// The render cycle's control values for one buffer, stage by stage, with the
// program's own plug-in: which envelope values the cycle holds for the buffer
// and which it leaves to the inner loop, the limits, pan, tremolo, wah and
// vibrato; then the whole cycle into a buffer, its faults, and the device
// callback of an idle voice.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "app/ErrorCodes.h"
#include "platform/AudioDevice.h"
#include "platform/MemoryBlock.h"
#include "platform/SystemLog.h"
#include "voice/Orvane.h"
#include "voice/RenderCycle.h"
#include "voice/VoiceVariables.h"

namespace {

constexpr float kSentinel = 0.123f;

class RenderCycle : public testing::Test {
 protected:
  void SetUp() override {
    v_.CreateSharedObjects();
    v_.NumSamples = 64;
    v_.SampleRate1000 = 48.0f;
    v_.halfCycle = 255.5f;
    v_.MasterAmp = 0.8f;
    v_.Sustain = 0.5f;
    v_.MasterCutoff = 0.3f;
    v_.MinCutoff = 0.01f;
    v_.maxWahCutoff = 0.45f;
    v_.FilterSustain = 0.5f;
    v_.LFO_Speed = 2.0f;
    v_.pan = 0.5f;
    v_.freq2_OSC1 = 0.01;
    v_.freq2_OSC2 = 0.02;
    v_.freq2_OSC3 = 0.03;
    v_.PitchBendMod1 = v_.PitchBendMod2 = v_.PitchBendMod3 = 1.0;
  }

  // Puts the LFO at a known value for the coming buffer: a square at its
  // high half, so LFO_Level is 1 and LFO_Mod is 1 + depth.
  void LfoHigh(double depth) {
    v_.LFO_Waveform = 2;
    v_.LFO_Status = 1;
    v_.LFO_Period = 125.0f;
    v_.LFO_Counter = 0;
    v_.LFO_Depth = depth;
  }

  const OrvaneBinding& orvane_ = Orvane();
  VoiceVars v_;
};

TEST_F(RenderCycle, HeldEnvelopeValuesByStage) {
  struct Case {
    int32_t stage;
    bool held;
    float amp;  // when held
  };
  const Case cases[] = {
      {StageIdle, true, 0.0f},    {StageAttack, false, 0},  {StageDecay, false, 0},
      {StageSustain, true, 0.4f}, {StageRelease, false, 0}, {StageSoftenSteal, false, 0},
  };
  for (const Case& c : cases) {
    v_.SetStage(c.stage);
    v_.amp = kSentinel;
    const BufferControls out = ComputeBufferControls(v_, orvane_);
    EXPECT_EQ(out.Amplitude, static_cast<double>(0.8f)) << c.stage;
    if (c.held) {
      EXPECT_FLOAT_EQ(v_.amp, c.amp) << c.stage;
      EXPECT_EQ(out.tremAmp, v_.amp) << c.stage;
    } else {
      // Left to the inner loop: amp as it was, tremAmp enters as 0.
      EXPECT_EQ(v_.amp, kSentinel) << c.stage;
      EXPECT_EQ(out.tremAmp, 0.0f) << c.stage;
    }
  }
}

TEST_F(RenderCycle, HeldFilterValuesByFilterStage) {
  struct Case {
    int32_t filterStage;
    bool inverse;
    bool held;
    float cut;
  };
  const Case cases[] = {
      {0, false, true, 0.01f},  // at rest: the minimum
      {0, true, true, 0.3f},    // at rest, inverted: the cutoff
      {3, false, true, 0.15f},  // sustain: cutoff x sustain
      {3, true, true, 0.15f},  {1, false, false, 0}, {2, false, false, 0}, {4, false, false, 0},
  };
  for (const Case& c : cases) {
    v_.FilterStatus = c.filterStage;
    v_.FADSR_Inv = c.inverse;
    v_.cut = kSentinel;
    v_.WahCut = kSentinel;
    ComputeBufferControls(v_, orvane_);
    EXPECT_FLOAT_EQ(static_cast<float>(v_.Cutoff), 0.3f);
    if (c.held) {
      EXPECT_FLOAT_EQ(v_.cut, c.cut) << c.filterStage << c.inverse;
      EXPECT_EQ(v_.WahCut, v_.cut) << c.filterStage;
    } else {
      EXPECT_EQ(v_.cut, kSentinel) << c.filterStage;
      EXPECT_EQ(v_.WahCut, kSentinel) << c.filterStage;
    }
  }
}

TEST_F(RenderCycle, ModulationMovesTheTargetsAndTheLimitsHold) {
  v_.SetStage(StageSustain);
  v_.FilterStatus = 3;
  // Full wheel on a positive amount leaves the parameter; with the wheel at
  // 0 and amount 63 the parameter is taken away entirely.
  v_.ModSW2 = 63;
  v_.ModWheel = 127;
  ComputeBufferControls(v_, orvane_);
  EXPECT_FLOAT_EQ(v_.amp, 0.4f);
  v_.ModWheel = 0;
  ComputeBufferControls(v_, orvane_);
  EXPECT_FLOAT_EQ(v_.amp, 0.0f);
  v_.ModSW2 = 0;

  // Limits: amplitude and LFO depth at most 1, the cutoff at most the wah
  // ceiling, kept in the voice.
  v_.MasterAmp = 1.7f;
  v_.MasterCutoff = 0.9f;
  LfoHigh(3.0);
  const BufferControls c = ComputeBufferControls(v_, orvane_);
  EXPECT_EQ(c.Amplitude, 1.0);
  EXPECT_EQ(c.lfoDepth, 1.0f);
  EXPECT_EQ(c.LFO_Mod, 2.0f);
  EXPECT_EQ(v_.Cutoff, static_cast<double>(0.45f));
  EXPECT_FLOAT_EQ(v_.cut, 0.225f);
}

TEST_F(RenderCycle, PanTremoloWahAndVibrato) {
  v_.SetStage(StageSustain);
  v_.FilterStatus = 3;
  struct Case {
    bool autoPan;
    float pan;
    double depth;
    double stereoPan;
  };
  const Case cases[] = {
      {false, 1.5f, 0.5, 1.5},                             // off: pan as it is, even outside 0..1
      {false, -0.2f, 0.5, -0.2}, {true, 0.5f, 0.5, 0.75},  // on: moved by half the LFO's excursion
      {true, 0.9f, 0.5, 1.0},                              // and kept in 0..1
      {true, -0.5f, 0.2, 0.0},
  };
  for (const Case& k : cases) {
    v_.LFO_AutoPan = k.autoPan;
    v_.pan = k.pan;
    LfoHigh(k.depth);
    const BufferControls c = ComputeBufferControls(v_, orvane_);
    EXPECT_NEAR(c.stereoPan, k.stereoPan, 1e-6) << k.autoPan << " " << k.pan;
  }

  // Tremolo and wah: the held value times the LFO factor, capped.
  v_.LFO_AutoPan = false;
  v_.LFO_Tremolo = true;
  v_.LFO_Wah = true;
  v_.Sustain = 0.8f;
  LfoHigh(0.5);
  BufferControls c = ComputeBufferControls(v_, orvane_);
  EXPECT_FLOAT_EQ(v_.amp, 0.64f);
  EXPECT_FLOAT_EQ(c.tremAmp, 0.96f);
  EXPECT_FLOAT_EQ(v_.cut, 0.15f);
  EXPECT_FLOAT_EQ(v_.WahCut, 0.225f);
  v_.Sustain = 1.0f;
  v_.FilterSustain = 1.0f;
  v_.MasterCutoff = 0.4f;
  LfoHigh(0.5);
  c = ComputeBufferControls(v_, orvane_);
  EXPECT_EQ(c.tremAmp, 1.0f);
  EXPECT_EQ(v_.WahCut, 0.45f);

  // Vibrato: the glided increments times the bend ratio and the LFO factor.
  v_.PitchBendMod2 = 2.0;
  v_.LFO_Vibrato = false;
  LfoHigh(0.5);
  c = ComputeBufferControls(v_, orvane_);
  EXPECT_EQ(c.bendFreq1, 0.01f);
  EXPECT_EQ(c.bendFreq2, 0.04f);
  v_.LFO_Vibrato = true;
  LfoHigh(0.5);
  c = ComputeBufferControls(v_, orvane_);
  EXPECT_EQ(c.bendFreq1, static_cast<float>(0.01 * 1.5));
  EXPECT_EQ(c.bendFreq3, static_cast<float>(0.03 * 1.5));
}

TEST_F(RenderCycle, TheLfoAdvancesEveryBufferAndTheRingFollowsItsCells) {
  v_.SetStage(StageSustain);
  v_.LFO_Status = 1;
  v_.LFO_Period = 125.0f;
  v_.LFO_Counter = 0;
  ComputeBufferControls(v_, orvane_);
  ComputeBufferControls(v_, orvane_);
  EXPECT_EQ(v_.LFO_Counter, 128u);  // vibrato off, still two buffers on

  v_.RING_Depth = 0.5;
  v_.RING_freq = 0.02;
  v_.ModSW13 = 63;  // depth removed by velocity 0
  v_.Velocity = 0;
  const BufferControls c = ComputeBufferControls(v_, orvane_);
  EXPECT_EQ(c.actualRdepth, 0.0);
  EXPECT_EQ(c.actualRfreq, 0.02);
}

TEST_F(RenderCycle, MainThreadOscillatorRendersTheBufferAndFollowsTheDevicePeriod) {
  std::vector<float> waves(90 * 512, 0.0f);
  platform::MemoryBlock block(waves.size() * sizeof(float));
  v_.CopyWaveMemory(block);
  v_.SetStage(StageSustain);
  v_.FilterStatus = 3;
  v_.MasterCutoff = 0.4f;
  v_.FilterSustain = 1.0f;
  v_.WaveIndex1 = -1;  // sine
  v_.Level1 = 1.0f;
  v_.freq_OSC1 = v_.freq2_OSC1 = v_.freq3_OSC1 = 2.0 * std::numbers::pi * 1000.0 / 48000.0;
  v_.amp2 = 0.4f;
  v_.pan2 = 0.5f;

  std::vector<float> buffer(2 * 128, 0.0f);
  EXPECT_EQ(MainThreadOscillator(v_, orvane_, buffer.data(), 128), 0);
  EXPECT_EQ(v_.NumSamples, 128);
  float peak = 0.0f;
  for (int i = 0; i < 128; ++i) {
    EXPECT_EQ(buffer[2 * i], buffer[2 * i + 1]) << i;  // centred
    peak = std::max(peak, std::fabs(buffer[2 * i]));
  }
  EXPECT_GT(peak, 0.05f);
  EXPECT_GT(v_.phase_OSC1, 0.0);
  EXPECT_FLOAT_EQ(v_.amp, 0.4f);
}

TEST_F(RenderCycle, AFaultEndsTheCycleWithItsLogLine) {
  platform::LogCapture log;
  v_.SetStage(StageSustain);
  v_.LFO_Status = 1;
  v_.LFO_Period = 125.0f;
  std::vector<float> buffer(2 * 64, kSentinel);
  // No wave memory: the control values are written, the buffer is not.
  EXPECT_EQ(MainThreadOscillator(v_, orvane_, buffer.data(), 64), 0);
  EXPECT_EQ(log.lines(), std::vector<std::string>{ErrorCodes::kVoiceMainThreadOscillator});
  EXPECT_EQ(v_.LFO_Counter, 64u);
  EXPECT_EQ(buffer[0], kSentinel);

  // A source value past the voice's wave memory is refused the same way,
  // before the plug-in could read outside it.
  log.clear();
  v_.CopyWaveMemory(platform::MemoryBlock(90 * 512 * sizeof(float)));
  v_.WaveIndex2 = 90 * 512;
  EXPECT_EQ(MainThreadOscillator(v_, orvane_, buffer.data(), 64), 0);
  EXPECT_EQ(log.lines(), std::vector<std::string>{ErrorCodes::kVoiceMainThreadOscillator});
  EXPECT_EQ(buffer[0], kSentinel);
}

TEST_F(RenderCycle, AnIdleVoiceCallbackTouchesNothing) {
  v_.SetStage(StageIdle);
  v_.LFO_Counter = 7;
  v_.Counter = 9;
  std::vector<float> buffer(2 * 64, kSentinel);
  platform::AudioIOBuffer io{buffer.data(), 64, 48000.0, nullptr,
                             std::chrono::steady_clock::now() + std::chrono::seconds(1)};
  EXPECT_EQ(CallbackWrapper(v_, io), 0);
  EXPECT_EQ(v_.LFO_Counter, 7u);
  EXPECT_EQ(v_.Counter, 9u);
  for (float s : buffer) ASSERT_EQ(s, kSentinel);

  // A sounding voice called on the main thread renders at once.
  std::vector<float> waves(90 * 512, 0.0f);
  v_.CopyWaveMemory(platform::MemoryBlock(waves.size() * sizeof(float)));
  v_.SetStage(StageSustain);
  v_.LFO_Status = 1;
  v_.LFO_Period = 125.0f;
  EXPECT_EQ(CallbackWrapper(v_, io), 0);
  EXPECT_EQ(v_.LFO_Counter, 7u + 64u);
}

}  // namespace
