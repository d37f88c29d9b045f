// The four-pole filter, its output stage, and the filter with its own limiter.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "OrvanePlugin.h"

namespace {

using orvane_test::binding;
using orvane_test::unbound;

struct FilterState {
  float y1 = 0, y2 = 0, y3 = 0, y4 = 0, oldx = 0, oldy1 = 0, oldy2 = 0, oldy3 = 0;
};

TEST(FilterCoefficients, AtCutoffZeroThePoleVanishes) {
  float p = -1, k = -1, r = -1;
  binding().LP4_Calc(0.0f, 1.0f, &p, &k, &r);
  EXPECT_EQ(p, 0.0f);
  EXPECT_EQ(k, -1.0f);
  const float t = static_cast<float>(1.386249);
  const float t2 = t * t + 12.0f;
  const double six_t = 6.0 * t;
  EXPECT_EQ(r, static_cast<float>((six_t + t2) / (t2 - six_t)));
  EXPECT_NEAR(r, 3.97, 0.01);  // the Pade value of e^1.386249, about 4

  binding().LP4_Calc(0.0f, 0.0f, &p, &k, &r);
  EXPECT_EQ(r, 0.0f);
}

TEST(FilterCoefficients, AQuarterOfTheSampleRate) {
  float p, k, r;
  binding().LP4_Calc(0.25f, 0.5f, &p, &k, &r);
  EXPECT_FLOAT_EQ(p, 0.7f);
  EXPECT_FLOAT_EQ(k, 0.4f);
  EXPECT_EQ(k, p + p - 1.0f);
  const float t = static_cast<float>((1.0 - static_cast<double>(p)) * 1.386249);
  const float t2 = t * t + 12.0f;
  EXPECT_EQ(r, static_cast<float>(0.5 * (6.0 * t + t2) / (t2 - 6.0 * t)));
}

// With p = 1, k = 0, r = 0 and a fresh state the last section sees the input
// itself: y4 = w - w^3/6 with w = sample.
float processFresh(float sample, float sat, float wshp, float* y4 = nullptr) {
  FilterState s;
  const float out = binding().LP4_Process(sample, 1.0f, 0.0f, 0.0f, sat, wshp, &s.y1, &s.y2, &s.y3,
                                          &s.y4, &s.oldx, &s.oldy1, &s.oldy2, &s.oldy3);
  if (y4 != nullptr) *y4 = s.y4;
  return out;
}

float clipped(float w) {
  return static_cast<float>(static_cast<double>(w) + static_cast<double>(w * (w * w)) / -6.0);
}

TEST(FilterOutputStage, HardLimitAndSaturator) {
  struct Case {
    float sample, sat, wshp;
    float expected;
  };
  const float gain = 1.0f / (1.95f * 0.5f);
  const float knee = [] {
    // |y4| * (sat + 1) between the knee and 1 bends toward the ceiling.
    const float m = std::fabs(clipped(0.5f)) * 2.0f;
    const float q = (m - 0.95f) / (1.0f - 0.95f);
    return static_cast<float>(static_cast<double>(0.95f) +
                              static_cast<double>(m - 0.95f) / (q * static_cast<double>(q) + 1.0));
  }();
  const Case cases[] = {
      {0.3f, 0.0f, 0.95f, clipped(0.3f)},                  // sat 0: plain
      {-0.3f, 0.0f, 0.95f, clipped(-0.3f)},                //
      {3.0f, 0.0f, 0.95f, -1.0f},                          // y4 = 3 - 27/6 = -1.5
      {0.3f, 0.5f, 0.0f, clipped(0.3f)},                   // wshp 0: saturator off
      {0.3f, 1.0f, 0.95f, gain * (clipped(0.3f) * 2.0f)},  // below the knee: * 2/1.95
      {-0.3f, 1.0f, 0.95f, -(gain * (clipped(0.3f) * 2.0f))},
      {0.5f, 1.0f, 0.95f, gain * knee},            // between knee and 1
      {0.9f, 1.0f, 0.95f, gain * (1.95f * 0.5f)},  // above 1: the ceiling, 1
      {-0.9f, 1.0f, 0.95f, -(gain * (1.95f * 0.5f))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sample << " sat " << c.sat << " wshp " << c.wshp);
    float y4 = 0;
    const float out = processFresh(c.sample, c.sat, c.wshp, &y4);
    EXPECT_EQ(y4, clipped(c.sample));  // the state keeps the unsaturated value
    EXPECT_EQ(out, c.expected);
  }
  EXPECT_NEAR(processFresh(0.9f, 1.0f, 0.95f), 1.0f, 1e-7);
  // Any magnitude with the saturator on stays within 1.
  for (float sample = -1.4f; sample <= 1.4f; sample += 0.01f)
    EXPECT_LE(std::fabs(processFresh(sample, 3.0f, 0.95f)), 1.0f + 1e-7f) << sample;
  // Large values are limited to +-1 without the saturator; NaN passes through.
  FilterState s;
  s.y4 = -5.0f;  // w = -y4 * k with p = 0, k = -1: the clip sends it far above 1
  EXPECT_EQ(binding().LP4_Process(0.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0.95f, &s.y1, &s.y2, &s.y3, &s.y4,
                                  &s.oldx, &s.oldy1, &s.oldy2, &s.oldy3),
            1.0f);
  EXPECT_EQ(binding().LP4_Process(0.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0.95f, &s.y1, &s.y2, &s.y3, &s.y4,
                                  &s.oldx, &s.oldy1, &s.oldy2, &s.oldy3),
            -1.0f);
  EXPECT_TRUE(std::isnan(processFresh(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.95f)));
}

TEST(FilterProcess, ASilentInputKeepsTheRecursionOffZero) {
  float p, k, r;
  binding().LP4_Calc(0.1f, 0.3f, &p, &k, &r);
  FilterState s;
  for (int n = 0; n < 200; ++n) {
    const float in = n < 20 ? 0.5f : 0.0f;
    const float before_y4 = s.y4;
    const float x = in - r * before_y4;
    binding().LP4_Process(in, p, k, r, 0.0f, 0.95f, &s.y1, &s.y2, &s.y3, &s.y4, &s.oldx, &s.oldy1,
                          &s.oldy2, &s.oldy3);
    ASSERT_EQ(s.oldx, x);
    ASSERT_EQ(s.oldy1, s.y1 + 1e-24f);
    ASSERT_EQ(s.oldy2, s.y2 + 1e-24f);
    ASSERT_EQ(s.oldy3, s.y3 + 1e-24f);
  }
  // From a state at rest the silence stays exact zero in the sections
  // themselves, and only the remembered values carry the offset.
  FilterState rest;
  binding().LP4_Process(0.0f, p, k, r, 0.0f, 0.95f, &rest.y1, &rest.y2, &rest.y3, &rest.y4,
                        &rest.oldx, &rest.oldy1, &rest.oldy2, &rest.oldy3);
  EXPECT_EQ(rest.y1, 0.0f);
  EXPECT_EQ(rest.oldy1, 1e-24f);
}

// LP4_Filter_Mk1 at cutoff 0 and no resonance holds its state; a last
// section at -5 or 5 makes the hard-limited output exactly 1 or -1, so the
// output before the limiter is exactly +-amp.
float filterMk1(int32_t osc, float amp, float y4) {
  FilterState s;
  s.y4 = y4;
  float p, k, r;
  return unbound().LP4_Filter_Mk1(osc, 0.0f, amp, 0.0f, 0.0f, &p, &k, &r, 0.0f, 0.95f, &s.y1, &s.y2,
                                  &s.y3, &s.y4, &s.oldx, &s.oldy1, &s.oldy2, &s.oldy3);
}

TEST(FilterMk1, LimitsAgainstItsOwnTableOfTheOtherVoices) {
  for (int32_t osc = 0; osc < 4; ++osc) filterMk1(osc, 0.0f, -5.0f);  // entries to 0
  EXPECT_EQ(filterMk1(0, 0.7f, -5.0f), 0.7f);
  EXPECT_EQ(filterMk1(0, -1.0f, -5.0f), -1.0f);
  EXPECT_EQ(filterMk1(0, 1.5f, -5.0f), 1.0f);
  EXPECT_EQ(filterMk1(0, 1.5f, 5.0f), -1.0f);
  filterMk1(0, 0.0f, -5.0f);

  EXPECT_EQ(filterMk1(1, 0.5f, -5.0f), 0.5f);
  EXPECT_EQ(filterMk1(0, 0.9f, -5.0f), 0.5f);
  EXPECT_EQ(filterMk1(0, 0.9f, 5.0f), -0.5f);
  EXPECT_EQ(filterMk1(0, 0.3f, 5.0f), -0.3f);

  // The inner loop's clearing does not touch this table.
  binding().ClearLimiterEntry(1);
  EXPECT_EQ(filterMk1(0, 0.9f, -5.0f), 0.5f);
  filterMk1(1, 0.0f, -5.0f);
}

}  // namespace
