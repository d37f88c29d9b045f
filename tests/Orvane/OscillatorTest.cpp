// Waveform sampling, the sub-oscillator, noise and the three-oscillator sum.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "OrvanePlugin.h"

namespace {

using orvane_test::binding;
using orvane_test::unbound;

constexpr double kPi = std::numbers::pi;
constexpr float kHalfCycle = 255.5f;

// Cycle 0 holds its own sample offsets (so a read returns the offset),
// cycle 1 is silent.
struct Tables {
  std::vector<float> wave = std::vector<float>(1024, 0.0f);
  std::vector<float> square = std::vector<float>(512, 0.0f);
  Tables() {
    for (int i = 0; i < 512; ++i) {
      wave[i] = static_cast<float>(i);
      square[i] = i < 256 ? 0.95f : -0.95f;
    }
  }
  float sample(double phase, int32_t selector, float level = 1.0f, float subLevel = 0.0f,
               int32_t subOctave = 2) {
    return binding().WaveformGetSample(wave.data(), square.data(), kHalfCycle, phase, selector,
                                       level, subLevel, subOctave);
  }
};

TEST(WaveIndex, PhasesMapToOffsetsWithinOneCycle) {
  Tables t;
  struct Case {
    double phase;
    int offset;
  };
  const Case cases[] = {{0.0, 0},     {kPi, 255},   {2 * kPi - 0.00001, 510},
                        {2 * kPi, 0}, {-0.01, 510}, {kPi / 2, 127}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    EXPECT_EQ(t.sample(c.phase, 0), static_cast<float>(c.offset));
    EXPECT_EQ(t.sample(c.phase, 512), 0.0f);  // the base selects the cycle
    EXPECT_EQ(unbound().WaveSampleIndex(static_cast<float>(c.phase), 0), 4 * c.offset);
  }
  EXPECT_EQ(unbound().WaveSampleIndex(0.0f, 512), 2048);
  EXPECT_EQ(unbound().WaveSampleIndex(static_cast<float>(kPi), 0), 1020);
}

TEST(WaveIndex, AHeldNoteKeepsItsResolution) {
  // About six hours of a 440 Hz note at 48 kHz: far beyond what a 32-bit
  // phase can resolve, yet the same point of the cycle reads the same sample.
  Tables t;
  for (double cycles : {1.0e3, 1.0e6, 1.0e7}) {
    for (double within : {0.5, 1.0, 3.0, 5.0}) {
      SCOPED_TRACE(testing::Message() << cycles << " cycles + " << within);
      const double phase = 2 * kPi * cycles + within;
      EXPECT_EQ(t.sample(phase, 0), t.sample(within, 0));
      EXPECT_EQ(t.sample(phase, -3), t.sample(within, -3));
    }
  }
}

TEST(Sources, ComputedSourcesAtAQuarterCycle) {
  Tables t;
  EXPECT_EQ(t.sample(kPi / 2, -1), 0.8f);
  const float triangle = static_cast<float>(static_cast<double>(1.5707964f) * 0.8);
  EXPECT_EQ(t.sample(kPi / 2, -2), triangle);
  EXPECT_FLOAT_EQ(triangle, 1.2566371f);
  EXPECT_FLOAT_EQ(t.sample(-kPi / 2, -2), -triangle);
  EXPECT_NEAR(t.sample(kPi / 2, -1, 0.5f), 0.4f, 1e-7);
}

TEST(Sources, SquareHalvesAndSilence) {
  Tables t;
  const float high = static_cast<float>(static_cast<double>(0.95f) * 0.8);
  for (double phase = 0.05; phase < 2 * kPi; phase += 0.1) {
    EXPECT_EQ(t.sample(phase, -3), phase < kPi ? high : -high) << phase;
  }
  EXPECT_FLOAT_EQ(high, 0.76f);
  EXPECT_EQ(t.sample(1.0, -5, 1.0f, 0.5f), 0.0f);
  EXPECT_EQ(t.sample(1.0, -100, 1.0f, 0.5f), 0.0f);
}

TEST(Sources, SubOscillatorChangesSignEveryCycle) {
  Tables t;
  // A stored cycle with level 2: (table + 0.5 * square at half the phase) * 2.
  EXPECT_EQ(t.sample(1.0, 0, 2.0f, 0.5f, 2), (t.wave[81] + 0.5f * 0.95f) * 2.0f);
  EXPECT_EQ(t.sample(1.0 + 2 * kPi, 0, 2.0f, 0.5f, 2), (t.wave[81] + 0.5f * -0.95f) * 2.0f);
  // Two octaves down: the sign changes every second cycle.
  EXPECT_GT(t.sample(1.0 + 2 * kPi, 512, 1.0f, 0.5f, 4), 0.0f);
  EXPECT_LT(t.sample(1.0 + 4 * kPi, 512, 1.0f, 0.5f, 4), 0.0f);
  // The same holds deep into a held note.
  for (double cycles : {1.0e6, 1.0e7}) {
    SCOPED_TRACE(cycles);
    EXPECT_EQ(t.sample(2 * kPi * cycles + 1.0, 512, 1.0f, 0.5f, 2), 0.5f * 0.95f);
    EXPECT_EQ(t.sample(2 * kPi * (cycles + 1) + 1.0, 512, 1.0f, 0.5f, 2), 0.5f * -0.95f);
  }
  // The computed sources carry the sub-oscillator under their factor.
  EXPECT_EQ(t.sample(kPi / 2, -1, 1.0f, 0.5f, 2),
            static_cast<float>(static_cast<double>(1.0f + 0.5f * 0.95f) * 0.8));
}

// The noise source's values for a sequence of standard normal values g.
float noiseOutput(float g, float level) {
  const float raw = g * -0.7f + 1.0f;
  return static_cast<float>(static_cast<double>(raw * level) * 0.7);
}

// The polar method over rand(), as the plug-in draws it.
std::vector<float> gaussiansAfterSeed(unsigned seed, int count) {
  std::srand(seed);
  std::vector<float> g;
  while (static_cast<int>(g.size()) < count) {
    float u, v, w;
    do {
      u = static_cast<float>(std::rand()) * 0x1p-31f * 2.0f - 1.0f;
      v = static_cast<float>(std::rand()) * 0x1p-31f * 2.0f - 1.0f;
      w = u * u + v * v;
    } while (!(w > 0.0f && w < 1.0f));
    const float f = static_cast<float>(std::sqrt(-2.0 * std::log(static_cast<double>(w)) / w));
    g.push_back(f * u);
    g.push_back(f * v);
  }
  return g;
}

// The generator's spare value outlives every test, so the first value after
// seeding is either a new pair's first value or an older spare.
TEST(Noise, DrawsPairsAndReturnsTheSpareInBetween) {
  Tables t;
  const std::vector<float> g = gaussiansAfterSeed(1234, 40);
  std::srand(1234);
  std::vector<float> out;
  for (int i = 0; i < 21; ++i) out.push_back(t.sample(0.0, -4, 1.0f));
  bool pairFirst = true, spareFirst = true;
  for (int i = 0; i < 20; ++i) {
    pairFirst = pairFirst && out[i] == noiseOutput(g[i], 1.0f);
    spareFirst = spareFirst && out[i + 1] == noiseOutput(g[i], 1.0f);
  }
  EXPECT_TRUE(pairFirst || spareFirst);
}

TEST(Noise, HasMeanOneBeforeTheSourceFactor) {
  Tables t;
  std::srand(99);
  const int n = 200000;
  double sum = 0, sumSquares = 0;
  for (int i = 0; i < n; ++i) {
    const double x = t.sample(0.0, -4, 2.0f);
    sum += x;
    sumSquares += x * x;
  }
  const double mean = sum / n;
  const double deviation = std::sqrt(sumSquares / n - mean * mean);
  EXPECT_NEAR(mean, 0.7 * 2, 0.01);
  EXPECT_NEAR(deviation, 0.49 * 2, 0.01);
}

TEST(WaveformBuild, SumsThreeOscillatorsThroughTheRingModulator) {
  Tables t;
  const auto build = [&](int32_t mode, double depth, double ringPhase) {
    return unbound().WaveformBuild(t.wave.data(), t.square.data(), kHalfCycle, mode, depth,
                                   ringPhase, 1.0, 0, 0.25f, 0.0f, 2, kPi / 2, -1, 1.0f, 0.0f, 2,
                                   0.5, -3, 0.5f, 0.5f, 2);
  };
  const float s1 = t.sample(1.0, 0, 0.25f);
  const float s2 = t.sample(kPi / 2, -1);
  const float s3 = t.sample(0.5, -3, 0.5f, 0.5f, 2);
  const float sum = s3 + (s1 + s2);
  EXPECT_EQ(build(0, 1.0, kPi), sum);
  EXPECT_EQ(build(1, 0.0, kPi), sum);
  EXPECT_EQ(build(1, 1.0, kPi), -sum);
  const double c = static_cast<float>(std::cos(1.0));
  EXPECT_EQ(build(2, 0.3, 1.0),
            static_cast<float>((1.0 - 0.3) * sum + c * (static_cast<double>(sum) * 0.3)));
}

TEST(WaveformBuild, ReadsTheOscillatorsInOrder) {
  Tables t;
  const std::vector<float> g = gaussiansAfterSeed(77, 12);
  std::srand(77);
  float out[2];
  for (float& o : out)
    o = unbound().WaveformBuild(t.wave.data(), t.square.data(), kHalfCycle, 0, 0.0, 0.0, 0.0, -4,
                                1.0f, 0.0f, 2, 0.0, -4, 2.0f, 0.0f, 2, 0.0, -4, 4.0f, 0.0f, 2);
  const auto expected = [&](int first) {
    return noiseOutput(g[first + 2], 4.0f) +
           (noiseOutput(g[first], 1.0f) + noiseOutput(g[first + 1], 2.0f));
  };
  const bool pairFirst = out[0] == expected(0) && out[1] == expected(3);
  const bool spareFirst = out[1] == expected(2);
  EXPECT_TRUE(pairFirst || spareFirst);
}

}  // namespace
