// Modulation-matrix cells, pitch-bend ratios and the oscillator updates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "OrvanePlugin.h"

namespace {

using orvane_test::binding;
using orvane_test::unbound;

TEST(Modulate, CellsScaleTheParameter) {
  struct Case {
    double param;
    int32_t control, amount;
    double expected;
  };
  // The expectations fix the rule: amount 0 keeps param; a positive amount gives param * (1 +
  // amount/63 * (control/127 - 1)); a negative amount gives param * (1 + amount/64 * control/127).
  // So control 0 with amount -64 keeps 2.0, and control 200 is not clamped.
  const Case cases[] = {
      {0.37, 55, 0, 0.37},  {1.0, 127, 63, 1.0},
      {1.0, 0, 63, 0.0},    {1.0, 0, 32, 1.0 - 32.0 / 63.0},
      {1.0, 127, -64, 0.0}, {1.0, 64, -64, 1.0 - 64.0 / 127.0},
      {2.0, 0, -64, 2.0},   {1.0, 200, 63, 1.0 + (200.0 / 127.0 - 1.0)},  // extrapolated
  };
  for (const Case& c : cases) {
    // Tags each failure with its inputs, since all cases share one assertion line.
    SCOPED_TRACE(testing::Message() << c.param << " " << c.control << " " << c.amount);
    EXPECT_NEAR(binding().Modulate(c.param, c.control, c.amount), c.expected, 1e-12);
  }
  // Plain numbers cross-check the exact forms: 1 - 32/63 is about 0.4921 and 1 - 64/127 about
  // 0.4961.
  EXPECT_NEAR(binding().Modulate(1.0, 0, 32), 0.492, 0.001);
  EXPECT_NEAR(binding().Modulate(1.0, 64, -64), 0.496, 0.001);
}

TEST(Modulate, RingDepthAndRateChainThreeCellsEach) {
  double depth = -1, rate = -1;
  // After the two sources come the three controls (100, 30, 60), then three depth amounts, then
  // three rate amounts; the outputs start at -1 so an unwritten one shows.
  binding().ModulateRingDepthFreq(&depth, &rate, 0.8, 0.02, 100, 30, 60, 10, -20, 30, -40, 50, -60);
  const auto& m = binding().Modulate;
  // Exact equality holds only if the cells run in the same order as the nested calls, control 100
  // first and 60 last.
  EXPECT_EQ(depth, m(m(m(0.8, 100, 10), 30, -20), 60, 30));
  EXPECT_EQ(rate, m(m(m(0.02, 100, -40), 30, 50), 60, -60));
  // All-zero amounts leave both sources as they are, since a cell with amount 0 is the identity.
  binding().ModulateRingDepthFreq(&depth, &rate, 0.8, 0.02, 100, 30, 60, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(depth, 0.8);
  EXPECT_EQ(rate, 0.02);
}

TEST(CleverBend, RatiosBetweenTheLimits) {
  struct Case {
    int32_t bend;
    double min, max;
    double expected;
  };
  // 9830400 is 8192 * 1200. Below centre the exponent is (8192 - bend) * min / 9830400, and above
  // it (bend - 8192) * max / 9830400, so a full throw moves by the limit in cents. Bend 4096 with
  // min -1200 gives 4096 * -1200 / 9830400 = -0.5, half an octave down.
  const Case cases[] = {
      {8192, -200, 200, 1.0},
      {8192, -1e9, 1e9, 1.0},
      {0, -200, 200, std::pow(2.0, -1.0 / 6.0)},
      {16383, -200, 200, std::pow(2.0, 8191.0 * 200 / 9830400.0)},
      {0, 200, 200, std::pow(2.0, 1.0 / 6.0)},  // a positive lower limit raises the pitch
      {12288, -100, 700, std::pow(2.0, 4096.0 * 700 / 9830400.0)},
      {4096, -1200, 100, std::pow(2.0, -0.5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bend);
    EXPECT_DOUBLE_EQ(binding().CleverBend(c.bend, c.min, c.max), c.expected);
  }
  // 2^(8191 * 200 / 9830400) is about 2^0.16665, roughly 1.1224, a little under two semitones
  // because the top throw is 8191, not 8192.
  EXPECT_NEAR(binding().CleverBend(16383, -200, 200), 1.1224, 1e-4);
}

TEST(PitchBend, FrozenOnlyInReleaseWhenAsked) {
  struct Case {
    int32_t stage, pbRelease;
    bool frozen;
  };
  // Stage 4 with pbRelease set is the only case expected to leave the ratios alone.
  const Case cases[] = {{4, 1, true}, {4, 0, false}, {3, 1, false}, {1, 1, false}, {5, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stage << " " << c.pbRelease);
    int32_t stage = c.stage;
    // Outputs start at 9 so an untouched ratio is recognisable.
    double r1 = 9, r2 = 9, r3 = 9;
    // The bend is 0, followed by the lower limits of the three oscillators and then their upper
    // limits.
    binding().PitchBendModulation(&stage, c.pbRelease, &r1, &r2, &r3, 0, -200, -100, -700, 200, 100,
                                  700);
    if (c.frozen) {
      EXPECT_EQ(r1, 9.0);
      EXPECT_EQ(r2, 9.0);
      EXPECT_EQ(r3, 9.0);
    } else {
      // Each oscillator bends within the limits of its own key.
      EXPECT_EQ(r1, binding().CleverBend(0, -200, 200));
      EXPECT_EQ(r2, binding().CleverBend(0, -100, 100));
      EXPECT_EQ(r3, binding().CleverBend(0, -700, 700));
      // Distinct ratios show that the oscillators do not share one pair of limits.
      EXPECT_NE(r1, r2);
    }
  }
}

TEST(OscillatorUpdate, PhaseTakesTheOldIncrementBeforeItMoves) {
  // ConvergeDouble moves source a thousandth of the way toward target.
  EXPECT_EQ(unbound().ConvergeDouble(2.0, 1.0), 0.001 * 2.0 + 0.999 * 1.0);

  double phase = 1.0, freq2 = 0.01, freq3 = 0.02;
  unbound().OSC_Update(&phase, 0.05, &freq2, &freq3, 0.03f, 0.25f, 0.75f, 0);
  // The phase grows by freq3 as it was before the call (0.02), not by the value the same call then
  // computes.
  EXPECT_EQ(phase, 1.0 + 0.02);
  EXPECT_EQ(freq2, 0.01);  // poly mode: no glide
  EXPECT_EQ(freq3, static_cast<double>(0.03f) * 0.001 + 0.999 * 0.02);
  unbound().OSC_Update(&phase, 0.05, &freq2, &freq3, 0.03f, 0.25f, 0.75f, 1);
  // In mono mode freq2 glides to glide1 * freq + glide2 * freq2.
  EXPECT_EQ(freq2, 0.25 * 0.05 + 0.75 * 0.01);

  // A jump of the target is 63 % done after 1000 samples.
  double p = 0, f2 = 0, f3 = 0;
  // Each step keeps 0.999 of the gap, so after 1000 steps the gap left is 0.999^1000, about e^-1,
  // which puts f3 near 0.632.
  for (int n = 0; n < 1000; ++n) unbound().OSC_Update(&p, 0, &f2, &f3, 1.0f, 1.0f, 0.0f, 0);
  EXPECT_NEAR(f3, 1.0 - std::exp(-1.0), 0.001);
}

TEST(OscillatorUpdate, AllThreeMatchOneByOne) {
  for (OrvaneBoolean mono : {OrvaneBoolean{0}, OrvaneBoolean{1}}) {
    double ph[3] = {0.1, 0.2, 0.3}, f2[3] = {0.01, 0.02, 0.03}, f3[3] = {0.015, 0.025, 0.035};
    double eph[3] = {0.1, 0.2, 0.3}, ef2[3] = {0.01, 0.02, 0.03}, ef3[3] = {0.015, 0.025, 0.035};
    const double freq[3] = {0.04, 0.05, 0.06};
    const float bend[3] = {0.041f, 0.052f, 0.063f};
    // Three steps let each call's output feed the next, so a mix-up between oscillators or a
    // difference in order would compound.
    for (int step = 0; step < 3; ++step) {
      unbound().OSC_Update_All(&ph[0], &ph[1], &ph[2], freq[0], freq[1], freq[2], &f2[0], &f2[1],
                               &f2[2], &f3[0], &f3[1], &f3[2], bend[0], bend[1], bend[2], 0.1f,
                               0.9f, mono);
      for (int n = 0; n < 3; ++n)
        unbound().OSC_Update(&eph[n], freq[n], &ef2[n], &ef3[n], bend[n], 0.1f, 0.9f, mono);
    }
    for (int n = 0; n < 3; ++n) {
      EXPECT_EQ(ph[n], eph[n]);
      EXPECT_EQ(f2[n], ef2[n]);
      EXPECT_EQ(f3[n], ef3[n]);
    }
  }
}

}  // namespace
