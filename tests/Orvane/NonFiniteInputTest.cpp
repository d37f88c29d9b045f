// Values out of range at the plug-in's door: phases, bend limits and voice
// state that are infinite, NaN or merely huge. Whatever comes in, the tables
// are read inside their bounds and what goes out is finite.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "OrvanePlugin.h"
#include "VoiceHarness.h"

namespace {

using orvane_test::binding;
using orvane_test::unbound;
using orvane_test::Voice;
using orvane_test::WaveTables;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMaxDouble = std::numeric_limits<double>::max();
constexpr double kMaxFloat = std::numeric_limits<float>::max();
// Passed as halfCycle; with the 512-float cycles below, offsets run from 0 to 510, which sets the
// 1510 and 4 * (512 + 510) bounds in the range test.
constexpr float kHalfCycle = 255.5f;

// Cycle 0 holds its own sample offsets, so a read returns the offset it
// read; cycle 1 holds 1000 + the offset.
struct OffsetTables {
  // Two 512-float cycles back to back; a selector of 512 reads the second.
  std::vector<float> wave = std::vector<float>(1024);
  std::vector<float> square = std::vector<float>(512);
  OffsetTables() {
    for (int i = 0; i < 512; ++i) {
      wave[i] = static_cast<float>(i);
      wave[512 + i] = 1000.0f + static_cast<float>(i);
      // The first half of the square table is +0.95 and the second is -0.95, so a square read has
      // magnitude 0.95 before scaling.
      square[i] = i < 256 ? 0.95f : -0.95f;
    }
  }
  // Level 1 and sub-octave 2 are fixed; only the phase, the selector and the sub level vary.
  float sample(double phase, int32_t selector, float subLevel = 0.0f) {
    return binding().WaveformGetSample(wave.data(), square.data(), kHalfCycle, phase, selector,
                                       1.0f, subLevel, 2);
  }
};

TEST(WaveIndexOutOfRange, EveryPhaseReadsInsideItsCycle) {
  struct Case {
    double phase;
    bool finite;
  };
  // Only NaN and the infinities count as having no place in a cycle; huge finite values must still
  // land inside it.
  const Case cases[] = {{kNaN, false},      {-kNaN, false},     {kInf, false},
                        {-kInf, false},     {kMaxDouble, true}, {-kMaxDouble, true},
                        {1e300, true},      {-1e300, true},     {kMaxFloat, true},
                        {-kMaxFloat, true}, {1e38, true},       {4.5e15, true},
                        {-4.5e15, true},    {1e20, true},       {2.0 * 3.14159, true}};
  OffsetTables t;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.phase));
    // A phase with no place in a cycle reads the cycle's first sample.
    const float stored = t.sample(c.phase, 512);
    // Cycle 1 adds 1000 to each offset, so a result from 1000 to 1510 means the offset stayed
    // within 0..510.
    EXPECT_GE(stored, 1000.0f);
    EXPECT_LE(stored, 1510.0f);
    if (!c.finite) EXPECT_EQ(stored, 1000.0f);
    const float square = t.sample(c.phase, -3);
    // Square reads come out as 0.95 times the source factor 0.8 at any phase, so neither the table
    // bound nor the magnitude is lost.
    EXPECT_EQ(std::fabs(square), 0.95f * 0.8f);
    // The sub-oscillator reads the square table at half the phase.
    const float withSub = t.sample(c.phase, 0, 0.5f);
    EXPECT_TRUE(std::isfinite(withSub));
    // 511 bounds the largest offset, 510, plus the sub-oscillator's 0.5 * 0.95.
    EXPECT_LE(std::fabs(withSub), 511.0f);

    // The index is in bytes, four per float, and the phase is passed as a float.
    const int32_t bytes = unbound().WaveSampleIndex(static_cast<float>(c.phase), 512);
    EXPECT_GE(bytes, 4 * 512);
    EXPECT_LE(bytes, 4 * (512 + 510));
    if (!c.finite) EXPECT_EQ(bytes, 4 * 512);
  }
}

TEST(CleverBendOutOfRange, AnyLimitGivesAFiniteRatio) {
  const double limits[] = {kNaN,  kInf,   -kInf,      9999999.0,  -9999999.0,
                           1e300, -1e300, kMaxDouble, -kMaxDouble};
  // The bends include both ends of int32 as well as 0, 16383 and both sides of the centre, 8192.
  const int32_t bends[] = {0,
                           1,
                           4096,
                           8191,
                           8193,
                           16383,
                           std::numeric_limits<int32_t>::min(),
                           std::numeric_limits<int32_t>::max()};
  for (const double limit : limits) {
    for (const int32_t bend : bends) {
      SCOPED_TRACE(std::to_string(limit) + " at " + std::to_string(bend));
      for (const double ratio :
           {binding().CleverBend(bend, limit, 200.0), binding().CleverBend(bend, -200.0, limit)}) {
        EXPECT_TRUE(std::isfinite(ratio));
        EXPECT_GT(ratio, 0.0);
      }
    }
  }
  // Held to the largest power of two a double holds, either way; a NaN limit
  // does not bend.
  EXPECT_EQ(binding().CleverBend(0, 9999999.0, 0.0), std::ldexp(1.0, 1023));
  EXPECT_EQ(binding().CleverBend(0, -9999999.0, 0.0), std::ldexp(1.0, -1023));
  EXPECT_EQ(binding().CleverBend(16383, 0.0, kInf), std::ldexp(1.0, 1023));
  EXPECT_EQ(binding().CleverBend(0, kNaN, 0.0), 1.0);
  // Within range, the ratios are those of the formula.
  EXPECT_EQ(binding().CleverBend(0, -1200.0 * 1023, 0.0), std::ldexp(1.0, -1023));
  EXPECT_EQ(binding().CleverBend(0, -200.0, 200.0), std::pow(2.0, -200.0 / 1200.0));
}

TEST(LimiterOutOfRange, ANaNSampleIsWrittenAsSilence) {
  float p = 0, k = 0, r = 0, y1 = 0, y2 = 0, y3 = 0, y4 = 0, oldx = 0, o1 = 0, o2 = 0, o3 = 0;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Osc 2 with a NaN sample, amp 1, cutoff 0.2 and wshp 0.95 must return silence rather than NaN.
  EXPECT_EQ(unbound().LP4_Filter_Mk1(2, nan, 1.0f, 0.2f, 0.0f, &p, &k, &r, 0.0f, 0.95f, &y1, &y2,
                                     &y3, &y4, &oldx, &o1, &o2, &o3),
            0.0f);
  // What it left in the table does not take the other voices' headroom.
  float q = 0, s = 0, t = 0, z[8] = {};
  // Osc 1 with a silent sample and fresh state must still return 0 after osc 2's call above.
  EXPECT_EQ(unbound().LP4_Filter_Mk1(1, 0.0f, 1.0f, 0.0f, 0.0f, &q, &s, &t, 0.0f, 0.95f, &z[0],
                                     &z[1], &z[2], &z[3], &z[4], &z[5], &z[6], &z[7]),
            0.0f);
}

// A voice with sound on every path (a stored cycle with its sub-oscillator,
// a sine, the square with its sub-oscillator, the ring modulator, the
// filter with resonance and saturation) in mono mode.
Voice soundingVoice(WaveTables& tables) {
  Voice v(tables);
  v.osc = 3;
  v.stage = 3;
  v.amp = v.amp2 = v.tremAmp = 0.5f;
  v.FStatus = 3;
  // Selector 0 reads a stored cycle, while -1 and -3 are the computed sine and square;
  // sub-oscillators sit on the first and third oscillators.
  v.Wave[0] = 0;
  v.SubLev[0] = 0.3f;
  v.Wave[1] = -1;
  v.Wave[2] = -3;
  v.SubLev[2] = 0.4f;
  v.SubOct[2] = 4;
  v.Rmode = 1;
  v.Rdepth = 0.5;
  // The ring rate starts at its target, so only a spoiled value moves it.
  v.Rfreq = v.actualRfreq = 0.02;
  v.reso = 0.8f;
  v.sat = 0.4f;
  v.MonoMode = 1;
  v.glide1 = 0.01f;
  // glide1 + glide2 = 1 keeps the mono glide a weighted average of freq and freq2.
  v.glide2 = 0.99f;
  for (int n = 0; n < 3; ++n) {
    // freq, freq2 and freq3 start equal (0.05, 0.06, 0.07), so glide and convergence have nothing
    // to do unless a case spoils them.
    v.freq[n] = v.freq2[n] = v.freq3[n] = 0.05 + 0.01 * n;
    v.bendFreq[n] = static_cast<float>(v.freq[n]);
    // Phases 1, 2 and 3 put each oscillator at a different point of its cycle.
    v.phase[n] = 1.0 + n;
  }
  return v;
}

std::vector<double> voiceValues(const Voice& v) {
  // State values that the render writes back. A failure reports its index here: 0 to 19 for these
  // scalars, then from 20 on phase, freq2 and freq3 for each oscillator in turn.
  std::vector<double> values = {v.amp,   v.amp2, v.tremAmp, v.cut,   v.cut2,  v.wahCut, v.Rphase,
                                v.Rfreq, v.p,    v.k,       v.r,     v.y1,    v.y2,     v.y3,
                                v.y4,    v.oldx, v.oldy1,   v.oldy2, v.oldy3, v.pan};
  for (int n = 0; n < 3; ++n) {
    values.push_back(v.phase[n]);
    values.push_back(v.freq2[n]);
    values.push_back(v.freq3[n]);
  }
  return values;
}

TEST(InnerLoopOutOfRange, AVoiceStartingFromValuesThatAreNotFiniteRendersFiniteSound) {
  const float nanF = std::numeric_limits<float>::quiet_NaN();
  const float infF = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    std::function<void(Voice&)> spoil;
  };
  // Each case spoils one value or a related group; the rest of the voice keeps sounding, so the
  // bad values reach every path.
  const std::vector<Case> cases = {
      {"phase NaN", [](Voice& v) { v.phase[0] = kNaN; }},
      {"phase infinite", [](Voice& v) { v.phase[2] = -kInf; }},
      {"phase huge", [](Voice& v) { v.phase[1] = v.phase[2] = kMaxDouble; }},
      {"increment infinite", [](Voice& v) { v.freq3[0] = v.freq3[2] = kInf; }},
      {"increment huge", [](Voice& v) { v.freq3[0] = v.freq3[2] = 1e300; }},
      {"glided increment NaN", [](Voice& v) { v.freq2[1] = kNaN; }},
      {"target increment infinite", [](Voice& v) { v.freq[0] = kInf; }},
      {"bend target infinite", [=](Voice& v) { v.bendFreq[0] = v.bendFreq[2] = infF; }},
      {"bend target NaN", [=](Voice& v) { v.bendFreq[1] = nanF; }},
      {"glide NaN", [=](Voice& v) { v.glide2 = nanF; }},
      {"ring phase NaN", [](Voice& v) { v.Rphase = kNaN; }},
      {"ring rate infinite", [](Voice& v) { v.Rfreq = kInf; }},
      {"ring target NaN", [](Voice& v) { v.actualRfreq = kNaN; }},
      {"filter state NaN",
       [=](Voice& v) { v.y1 = v.y2 = v.y3 = v.y4 = v.oldx = v.oldy1 = v.oldy2 = v.oldy3 = nanF; }},
      {"filter state infinite", [=](Voice& v) { v.y4 = infF; }},
      {"cutoff NaN", [=](Voice& v) { v.cut2 = nanF; }},
      {"cutoff target infinite", [=](Voice& v) { v.wahCut = infF; }},
      {"gain NaN", [=](Voice& v) { v.amp2 = v.tremAmp = nanF; }},
      {"pan NaN", [=](Voice& v) { v.pan = v.stereoPan = nanF; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Limiter entries outlive each case, so entries 0 to 3 are cleared before the voice is built
    // and an earlier spoiled case leaves nothing behind.
    for (int32_t osc = 0; osc < 4; ++osc) binding().ClearLimiterEntry(osc);
    WaveTables tables;
    Voice v = soundingVoice(tables);
    c.spoil(v);
    // Two floats per frame for 256 frames.
    std::vector<float> out(2 * 256);
    // Three buffers let a spoiled value that survives one buffer show up in the next.
    for (int buffer = 0; buffer < 3; ++buffer) {
      orvane_test::render(v, out.data(), 256);
      for (std::size_t i = 0; i < out.size(); ++i) {
        ASSERT_TRUE(std::isfinite(out[i])) << "buffer " << buffer << ", sample " << i;
        // Output must stay within full scale as well as being finite.
        ASSERT_LE(std::fabs(out[i]), 1.0f);
      }
    }
    const std::vector<double> values = voiceValues(v);
    for (std::size_t i = 0; i < values.size(); ++i)
      EXPECT_TRUE(std::isfinite(values[i])) << "variable " << i;
  }
  // Cleared again so later tests in the process start without entries left by these cases.
  for (int32_t osc = 0; osc < 4; ++osc) binding().ClearLimiterEntry(osc);
}

}  // namespace
