// Scale expansion of partial tables and the interval analysis.
#include <string>
#include <vector>

#include "TuningFixture.h"

namespace {

class ScaleExpansion : public TuningTest {
 protected:
  ScaleExpansion() {
    a_.InitTuning();
    a_.EraseTuning();
  }
  double& Row(int row) { return a_.TuningTable[row][0]; }
  std::array<double, kTuningRows> Column0() const {
    std::array<double, kTuningRows> column{};
    for (int row = 0; row < kTuningRows; ++row) column[row] = a_.TuningTable[row][0];
    return column;
  }
};

// A step pattern that never repeats inside the keyboard.
double Step(int k) { return 1.01 + 0.001 * (k % 7) + 0.0001 * k; }

TEST_F(ScaleExpansion, FullKeyboardRepeatsItsStepsOutwards) {
  double hertz = 100.0;
  for (int key = 0; key < kKeyCount; ++key) {
    Row(key + 64) = hertz;
    hertz *= Step(key);
  }
  ASSERT_EQ(a_.ExpandScale(true), 0);
  // Upwards the steps of keys 0->1, 1->2, ...; downwards those of 127->126, ...
  EXPECT_NEAR(Row(192), Row(191) * Step(0), 1e-9);
  EXPECT_NEAR(Row(193), Row(192) * Step(1), 1e-9);
  EXPECT_NEAR(Row(63), Row(64) / Step(126), 1e-9);
  EXPECT_NEAR(Row(62), Row(63) / Step(125), 1e-9);
  EXPECT_NEAR(Row(255), Row(254) * Step(63), 1e-9);
  EXPECT_NEAR(Row(0), Row(1) / Step(63), 1e-9);
}

TEST_F(ScaleExpansion, EqualTemperedRunGrowsToEqualTemperamentUpToTheCap) {
  for (int row = 124; row <= 136; ++row) Row(row) = a_.EqualTemp[row];
  ASSERT_EQ(a_.ExpandScale(true), 0);
  for (int row = 0; row < 239; ++row) EXPECT_NEAR(Row(row), Exact(row), Exact(row) * 1e-9) << row;
  // From row 239 on the pitch lies above 192000 Hz: those rows stay undefined.
  for (int row = 239; row < kTuningRows; ++row) EXPECT_EQ(Row(row), 0.0) << row;
}

TEST_F(ScaleExpansion, ResultCodes) {
  struct Case {
    std::string what;
    std::vector<int> rows;
    int32_t result;
  };
  std::vector<int> all(kTuningRows);
  for (int row = 0; row < kTuningRows; ++row) all[row] = row;
  std::vector<int> gap;
  for (int row = 64; row <= 191; ++row) {
    if (row != 100) gap.push_back(row);
  }
  const Case cases[] = {
      {"no defined row", {}, 1},
      {"every row defined", all, 1},
      {"a gap", gap, 99},
      {"a single row", {130}, 0},
  };
  for (const auto& c : cases) {
    a_.EraseTuning();
    for (int row : c.rows) Row(row) = 100.0 + row;
    const auto before = Column0();
    EXPECT_EQ(a_.ExpandScale(true), c.result) << c.what;
    EXPECT_EQ(Column0(), before) << c.what << ": the table must not change";
  }
}

TEST_F(ScaleExpansion, OctaveRepetition) {
  for (int row = 124; row <= 135; ++row) Row(row) = a_.EqualTemp[row];
  ASSERT_EQ(a_.ExpandScale(false), 0);
  EXPECT_EQ(Row(136), 2.0 * Row(124));
  EXPECT_EQ(Row(123), Row(135) / 2.0);
  EXPECT_EQ(Row(112), Row(124) / 2.0);
}

TEST_F(ScaleExpansion, PatternRecalculatesCentsOnlyAfterAnExpansion) {
  a_.PitchBendRange[0] = 2;
  // A single row: nothing expands, but the cents are recalculated.
  Row(130) = 440.0;
  a_.TuningTable[130][1] = 5.0;
  a_.DetermineScalePattern();
  // Its neighbours have no pitch: no bend range, but recalculated.
  EXPECT_EQ(a_.TuningTable[130][1], 0.0);
  EXPECT_TRUE(a_.CustomTuning);

  // A gap: the cents columns stay as they were; the tuning is custom anyway.
  a_.CustomTuning = false;
  Row(140) = 500.0;
  a_.TuningTable[130][1] = 5.0;
  a_.DetermineScalePattern();
  EXPECT_EQ(a_.TuningTable[130][1], 5.0);
  EXPECT_TRUE(a_.CustomTuning);
}

TEST_F(ScaleExpansion, IntervalAnalysisOfEqualTemperament) {
  std::vector<std::string> boxes;
  platform::setMessageBoxHook([&](const std::string& text) { boxes.push_back(text); });
  a_.InitTuning();
  a_.DetermineIntervalsOld();
  EXPECT_NEAR(a_.Intervals[0][0], 100.0, 1e-6);
  EXPECT_EQ(a_.Intervals[0][127], 1.0);
  for (int p = 1; p <= 127; ++p) EXPECT_EQ(a_.Intervals[p][0], p - 1) << p;
  EXPECT_EQ(a_.Intervals[128][0], 128.0);
  EXPECT_EQ(boxes, (std::vector<std::string>{"done"}));
}

TEST_F(ScaleExpansion, IntervalAnalysisKeepsAStepOfZeroCentsApart) {
  platform::setMessageBoxHook([](const std::string&) {});
  a_.InitTuning();
  // Key 11 repeats key 10: steps of 100, one of 0, one of 200, then 100.
  a_.TuningTable[11 + 64][0] = a_.TuningTable[10 + 64][0];
  a_.DetermineIntervalsOld();
  EXPECT_EQ(a_.Intervals[0][127], 3.0);
  EXPECT_NEAR(a_.Intervals[0][0], 100.0, 1e-6);
  EXPECT_NEAR(a_.Intervals[0][1], 0.0, 1e-9);
  EXPECT_NEAR(a_.Intervals[0][2], 200.0, 1e-6);
  EXPECT_EQ(a_.Intervals[1][1], 10.0);
  EXPECT_EQ(a_.Intervals[1][2], 11.0);
  EXPECT_EQ(a_.Intervals[128][0], 126.0);  // 125 steps of 100 cents
  EXPECT_EQ(a_.Intervals[128][1], 2.0);
}

}  // namespace
