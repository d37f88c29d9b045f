// LFO_Calc: the delay, the six shapes over a cycle, the wrap, the rescale
// that keeps the phase when the speed changes, the speed's modulation and
// limits, and the random shape's held levels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Random.h"
#include "voice/Lfo.h"
#include "voice/VoiceVariables.h"

namespace {

// One modulation-matrix cell, the way the plug-in computes it.
double ReferenceModulate(double param, int32_t control, int32_t amount) {
  double c = 0.0;
  if (amount > 0) {
    c = (control / -127.0 + 1.0) * (amount / 63.0);
  } else if (amount < 0) {
    c = (control / -127.0) * (amount / 64.0);
  }
  return (1.0 - c) * param;
}

constexpr double kTwoPi = 6.2831853;

class Lfo : public testing::Test {
 protected:
  // One sample per millisecond, so counters read as milliseconds; buffers of
  // 4 frames; 2.5 Hz gives a quarter period of 100 ms.
  void SetUp() override {
    voice_.SampleRate1000 = 1.0f;
    voice_.NumSamples = 4;
    voice_.LFO_Speed = 2.5f;
  }

  // The value of a running LFO t ms into a cycle of quarter period 100 ms.
  double RunningAt(int32_t waveform, uint64_t t) {
    voice_.LFO_Waveform = waveform;
    voice_.LFO_Status = 1;
    voice_.LFO_Period = 100.0f;
    voice_.LFO_Counter = t;
    return LFO_Calc(voice_, ReferenceModulate);
  }

  VoiceVars voice_;
};

TEST_F(Lfo, ShapesOverOneCycle) {
  struct Case {
    int32_t waveform;
    uint64_t t;
    double expected;
  };
  const Case cases[] = {
      // sine
      {0, 0, 0.0},
      {0, 50, std::sin(50.0 / 400.0 * kTwoPi)},
      {0, 100, std::sin(100.0 / 400.0 * kTwoPi)},
      {0, 300, std::sin(300.0 / 400.0 * kTwoPi)},
      {0, 399, std::sin(399.0 / 400.0 * kTwoPi)},
      // triangle
      {1, 0, 0.0},
      {1, 50, 0.5},
      {1, 100, 1.0},
      {1, 250, -0.5},
      {1, 300, -1.0},
      {1, 350, -0.5},
      // square
      {2, 0, 1.0},
      {2, 199, 1.0},
      {2, 200, -1.0},
      {2, 399, -1.0},
      // rising saw
      {3, 0, 0.0},
      {3, 100, 0.5},
      {3, 199, 0.995},
      {3, 200, -1.0},
      {3, 300, -0.5},
      // falling saw
      {4, 0, 0.0},
      {4, 100, -0.5},
      {4, 200, 1.0},
      {4, 300, 0.5},
      {4, 399, 0.005},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(RunningAt(c.waveform, c.t), c.expected, 1e-9)
        << "waveform " << c.waveform << " at " << c.t << " ms";
    // Unchanged speed: the counter only moves on by the buffer.
    EXPECT_EQ(voice_.LFO_Counter, c.t + 4);
    EXPECT_EQ(voice_.LFO_Period, 100.0f);
    EXPECT_EQ(voice_.LFO_Status, 1);
  }
  EXPECT_NEAR(std::sin(100.0 / 400.0 * kTwoPi), 1.0, 1e-9);
}

TEST_F(Lfo, TheCycleWrapsAtItsEndWithZeroAndTheNewPeriod) {
  voice_.LFO_Speed = 5.0f;  // quarter period 50 ms from now on
  for (int32_t waveform = 0; waveform <= 4; ++waveform) {
    for (uint64_t t : {400u, 401u, 4000u}) {
      EXPECT_EQ(RunningAt(waveform, t), 0.0) << waveform << " at " << t;
      EXPECT_EQ(voice_.LFO_Counter, 4u);
      EXPECT_EQ(voice_.LFO_Period, 50.0f);
      EXPECT_EQ(voice_.LFO_Status, 1);
    }
  }
}

TEST_F(Lfo, TheDelayOutputsZeroAndItsLastBufferRestartsTheCounter) {
  voice_.LFO_Delay = 10;
  voice_.LFO_Waveform = 2;
  struct Step {
    double value;
    int32_t status;
    uint64_t counter;
  };
  // Buffers start at 0, 4, 8 ms (delay), 12 ms (the LFO starts), then run.
  const Step steps[] = {
      {0.0, 0, 4}, {0.0, 0, 8}, {0.0, 0, 12}, {0.0, 1, 4}, {1.0, 1, 8},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(LFO_Calc(voice_, ReferenceModulate), s.value);
    EXPECT_EQ(voice_.LFO_Status, s.status);
    EXPECT_EQ(voice_.LFO_Counter, s.counter);
  }
  EXPECT_EQ(voice_.LFO_Period, 100.0f);
}

TEST_F(Lfo, WithoutDelayTheSquareRunsHalfHighHalfLowAndZeroInTheWrapBuffer) {
  voice_.LFO_Waveform = 2;
  voice_.NumSamples = 50;
  std::vector<double> values;
  for (int i = 0; i < 11; ++i) values.push_back(LFO_Calc(voice_, ReferenceModulate));
  const std::vector<double> expected = {0, 1, 1, 1, -1, -1, -1, -1, 0, 1, 1};
  EXPECT_EQ(values, expected);
}

TEST_F(Lfo, ASpeedChangeKeepsThePlaceInTheCycle) {
  // 1 Hz, 40 % through its cycle (400 ms), at 48 kHz with 10 ms buffers.
  voice_.SampleRate1000 = 48.0f;
  voice_.NumSamples = 480;
  voice_.LFO_Waveform = 0;
  voice_.LFO_Status = 1;
  voice_.LFO_Period = 250.0f;
  voice_.LFO_Counter = 400 * 48;
  voice_.LFO_Speed = 2.0f;

  // This buffer still uses the old period; the counter moves to 40 % of the
  // new 500 ms cycle, then on by one buffer.
  EXPECT_NEAR(LFO_Calc(voice_, ReferenceModulate), std::sin(0.4 * kTwoPi), 1e-9);
  EXPECT_EQ(voice_.LFO_Period, 125.0f);
  EXPECT_EQ(voice_.LFO_Counter, 200u * 48 + 480);
  // 210 ms into the 500 ms cycle: 42 %.
  EXPECT_NEAR(LFO_Calc(voice_, ReferenceModulate), std::sin(0.42 * kTwoPi), 1e-9);
}

TEST_F(Lfo, TheRescaledCounterRoundsToTheNearestSample) {
  // Half a sample per ms: 4 samples are t = 8 ms; the stored quarter period
  // is 4 ms and at 20 Hz the new one 12.5 ms: 8 / 4 * 12.5 * 0.5 = 12.5.
  voice_.SampleRate1000 = 0.5f;
  voice_.LFO_Speed = 20.0f;
  voice_.LFO_Waveform = 1;
  voice_.LFO_Status = 1;
  voice_.LFO_Period = 4.0f;
  voice_.LFO_Counter = 4;
  EXPECT_EQ(LFO_Calc(voice_, ReferenceModulate), 0.0);  // triangle at 2P
  EXPECT_EQ(voice_.LFO_Counter, 13u + 4u);
}

TEST_F(Lfo, SpeedIsModulatedByVelocityWheelAndAftertouchInTurnAndCappedAt20Hz) {
  static std::vector<std::vector<double>> calls;
  calls.clear();
  auto recorder = +[](double param, int32_t control, int32_t amount) {
    calls.push_back({param, static_cast<double>(control), static_cast<double>(amount)});
    return ReferenceModulate(param, control, amount);
  };
  voice_.LFO_Speed = 4.0f;
  voice_.Velocity = 100;
  voice_.ModWheel = 30;
  voice_.Aftertouch = 64;
  voice_.ModSW10 = 0;
  voice_.ModSW11 = 63;
  voice_.ModSW12 = -64;
  LFO_Calc(voice_, recorder);  // the delay of 0 ends: the new period is stored

  const float afterVelocity = 4.0f;
  const float afterWheel = static_cast<float>(ReferenceModulate(afterVelocity, 30, 63));
  const float speed = static_cast<float>(ReferenceModulate(afterWheel, 64, -64));
  const std::vector<std::vector<double>> expected = {
      {4.0, 100, 0}, {afterVelocity, 30, 63}, {afterWheel, 64, -64}};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(voice_.LFO_Period, static_cast<float>(1.0 / speed * 250.0));

  // Above 20 Hz the LFO runs at 20 Hz.
  voice_.ModSW11 = 0;
  voice_.ModSW12 = 0;
  voice_.LFO_Speed = 35.0f;
  voice_.LFO_Status = 0;
  LFO_Calc(voice_, ReferenceModulate);
  EXPECT_EQ(voice_.LFO_Period, 12.5f);
}

TEST_F(Lfo, SpeedZeroFreezesTheLfoWhileTheCounterGrowsThenWrapsAtOnce) {
  voice_.ModSW10 = 63;  // full amount with the velocity at 0: speed 0
  voice_.Velocity = 0;
  voice_.LFO_Waveform = 2;
  voice_.LFO_Status = 1;
  voice_.LFO_Period = 100.0f;
  voice_.LFO_Counter = 390;
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(LFO_Calc(voice_, ReferenceModulate), 0.0);
    EXPECT_EQ(voice_.LFO_Counter, 390u + 4u * static_cast<uint64_t>(i));
    EXPECT_EQ(voice_.LFO_Period, 100.0f);
    EXPECT_EQ(voice_.LFO_Status, 1);
  }
  // The speed returns with the counter past the cycle's end (410 ms).
  voice_.ModSW10 = 0;
  EXPECT_EQ(LFO_Calc(voice_, ReferenceModulate), 0.0);
  EXPECT_EQ(voice_.LFO_Counter, 4u);

  // A delay does not end at speed 0 either.
  voice_.ModSW10 = 63;
  voice_.LFO_Status = 0;
  voice_.LFO_Counter = 1000;
  LFO_Calc(voice_, ReferenceModulate);
  EXPECT_EQ(voice_.LFO_Status, 0);
  EXPECT_EQ(voice_.LFO_Counter, 1004u);
}

TEST_F(Lfo, TheRandomShapeHoldsALevelPerCycleAndDrawsTheNextInTheWrapBuffer) {
  voice_.WhiteNoise = std::make_unique<platform::Random>(99);
  platform::Random sameSeed(99);
  voice_.LFO_Rnd_Level = 0.25;
  EXPECT_EQ(RunningAt(5, 0), 0.25);
  EXPECT_EQ(RunningAt(5, 399), 0.25);

  const double drawn = sameSeed.Number() * 2.0 - 1.0;
  EXPECT_EQ(RunningAt(5, 400), drawn);
  EXPECT_EQ(voice_.LFO_Rnd_Level, drawn);
  EXPECT_EQ(voice_.LFO_Counter, 4u);
  EXPECT_EQ(LFO_Calc(voice_, ReferenceModulate), drawn);

  for (int i = 0; i < 2000; ++i) {
    const double level = RunningAt(5, 400);
    ASSERT_GE(level, -1.0);
    ASSERT_LT(level, 1.0);
  }
}

TEST_F(Lfo, ARandomWrapWithoutAGeneratorFailsAfterWrappingTheCycle) {
  voice_.LFO_Speed = 5.0f;
  voice_.LFO_Rnd_Level = 0.5;
  voice_.LFO_Waveform = 5;
  voice_.LFO_Status = 1;
  voice_.LFO_Period = 100.0f;
  voice_.LFO_Counter = 400;
  EXPECT_THROW(LFO_Calc(voice_, ReferenceModulate), platform::NilObjectException);
  EXPECT_EQ(voice_.LFO_Counter, 0u);
  EXPECT_EQ(voice_.LFO_Period, 50.0f);
  EXPECT_EQ(voice_.LFO_Rnd_Level, 0.5);
}

TEST_F(Lfo, AnUnknownWaveformOutputsZeroAndNeverWraps) {
  for (int32_t waveform : {6, -1}) {
    EXPECT_EQ(RunningAt(waveform, 1000), 0.0);
    EXPECT_EQ(voice_.LFO_Counter, 1004u);
    EXPECT_EQ(voice_.LFO_Period, 100.0f);
    EXPECT_EQ(voice_.LFO_Status, 1);
  }
}

TEST_F(Lfo, NoModulateFunctionIsAFault) {
  EXPECT_THROW(LFO_Calc(voice_, nullptr), platform::NilObjectException);
}

}  // namespace
