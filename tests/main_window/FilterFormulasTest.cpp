// The filter's master cutoff, envelope floor and sustain level from the
// panel's sliders, with the Parts' worked numbers at 44100 Hz.
#include <gtest/gtest.h>

#include "main_window/FilterFormulas.h"

namespace {

using namespace main_window;

constexpr double kRate = 44100.0;
const double kFactor = 20000.0 / kRate;
const float kBase = static_cast<float>(20.0 / kRate);

TEST(FilterFormulas, MasterCutoffSpansTwentyHertzToTwentyThousandAndTwenty) {
  struct Case {
    int value;
    double hertz, tolerance;
  };
  for (const Case c : {Case{-127, 20.0, 1e-3}, Case{-1270, 20020.0, 1e-2}, Case{-635, 4457.0, 1.0},
                       Case{-254, 935.0, 1.0}}) {
    EXPECT_NEAR(MasterCutoffOf(c.value, kFactor, kBase) * kRate, c.hertz, c.tolerance) << c.value;
  }
  EXPECT_EQ(MasterCutoffOf(-127, kFactor, kBase), kBase);
}

TEST(FilterFormulas, TheEnvelopeFloorNeverGoesBelowTheBaseCutoff) {
  const float master = MasterCutoffOf(-635, kFactor, kBase);
  EXPECT_EQ(MinCutoffOf(0.0, master, kBase), master);
  EXPECT_EQ(MinCutoffOf(1.0, master, kBase), kBase);
  EXPECT_EQ(MinCutoffOf(0.5, master, kBase), static_cast<float>(0.5 * master));
  EXPECT_EQ(MinCutoffOf(0.0, kBase / 2, kBase), kBase);
}

TEST(FilterFormulas, SustainRunsFromTheFloorUpToTheMasterCutoff) {
  const float master = MasterCutoffOf(-900, kFactor, kBase);
  const float floor = MinCutoffOf(0.75, master, kBase);
  EXPECT_FLOAT_EQ(FilterSustainOf(1.0, master, floor), 1.0f);
  EXPECT_FLOAT_EQ(FilterSustainOf(0.0, master, floor), floor / master);
  EXPECT_FLOAT_EQ(FilterSustainOf(0.5, master, floor), (floor / master + 1.0f) / 2);
  // At the lowest cutoff floor and master meet: the sustain is the whole.
  EXPECT_EQ(FilterSustainOf(0.0, kBase, kBase), 1.0f);
  // Before any master cutoff exists there is nothing to divide by.
  EXPECT_EQ(FilterSustainOf(0.5, 0.0f, kBase), 0.0f);
  EXPECT_EQ(FilterSustainOf(0.5, -1.0f, kBase), 0.0f);
}

}  // namespace
