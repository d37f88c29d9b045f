// Cents between frequencies, the cents columns of the keys and the voices'
// bend limits.
#include <limits>

#include "TuningFixture.h"

namespace {

constexpr double kUp = 9999999.0;

class Cents : public TuningTest {
 protected:
  // Equal temperament with the given bend range.
  void EqualWithRange(int range) {
    a_.InitTuning();
    a_.PitchBendRange[0] = range;
    a_.CalculateCents();
  }
  double Down(int key) const { return a_.TuningTable[key + 64][1]; }
  double Up(int key) const { return a_.TuningTable[key + 64][2]; }
};

TEST_F(Cents, FreqToCentsKeepsTheSignOfAnInfiniteInterval) {
  struct Case {
    double a, b, cents;
  };
  const Case cases[] = {
      {880.0, 440.0, 1200.0}, {440.0, 880.0, -1200.0}, {440.0, 440.0, 0.0}, {0.0, 0.0, 0.0},
      {0.0, 440.0, -kUp},     {440.0, 0.0, kUp},       {-1.0, 440.0, 0.0},  {440.0, -1.0, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(a_.FreqToCents(c.a, c.b), c.cents, 1e-9) << c.a << " against " << c.b;
  }
}

TEST_F(Cents, BendRangeTwoGivesTwoHundredCentsEachWay) {
  EqualWithRange(2);
  for (int key = 0; key < kKeyCount; ++key) {
    EXPECT_NEAR(Down(key), -200.0, 1e-6) << key;
    EXPECT_NEAR(Up(key), 200.0, 1e-6) << key;
    // The two further ranges are never set.
    for (int column = 3; column < kTuningColumns; ++column) {
      EXPECT_EQ(a_.TuningTable[key + 64][column], 0.0);
    }
  }
}

TEST_F(Cents, BendRangeIsClampedToSixtyFourSteps) {
  struct Case {
    int range;
    double cents;
  };
  for (const auto& [range, cents] :
       {Case{0, 0.0}, Case{-3, 0.0}, Case{64, 6400.0}, Case{70, 6400.0}}) {
    EqualWithRange(range);
    EXPECT_NEAR(Up(60), cents, 1e-6) << range;
    EXPECT_NEAR(Down(60), -cents, 1e-6) << range;
  }
}

// FreqToCents marks an interval to a key without a pitch as +/-9999999
// cents; as a bend limit that would ask for a ratio of 2^8333. A key without
// a pitch has no interval: that half of the bend does not move the pitch,
// while the other half, between two pitched keys, keeps its interval.
TEST_F(Cents, AKeyWithoutAPitchGivesThatHalfOfTheBendNoRange) {
  EqualWithRange(2);
  a_.TuningTable[60 + 64][0] = 0.0;
  // Keys 99 to 103 undefined: key 101 has undefined neighbours both ways.
  for (int key = 99; key <= 103; ++key) a_.TuningTable[key + 64][0] = 0.0;
  PlaceVoice(0, 62, {0, 0, 0});
  PlaceVoice(1, 60, {0, 0, 0});
  a_.CalculateCents();
  EXPECT_EQ(Down(62), 0.0);  // two keys below is undefined
  EXPECT_NEAR(Up(62), 200.0, 1e-6);
  EXPECT_EQ(Up(58), 0.0);  // two keys above is undefined
  EXPECT_NEAR(Down(58), -200.0, 1e-6);
  EXPECT_EQ(Down(60), 0.0);  // undefined key between defined ones
  EXPECT_EQ(Up(60), 0.0);
  EXPECT_EQ(Down(101), 0.0);  // undefined key between undefined ones
  EXPECT_EQ(Up(101), 0.0);
  // The voices bend within the same limits.
  EXPECT_EQ(CentMin(0), (std::array<double, 3>{}));
  EXPECT_NEAR(CentMax(0)[0], 200.0, 1e-6);
  EXPECT_EQ(CentMin(1), (std::array<double, 3>{}));
  EXPECT_EQ(CentMax(1), (std::array<double, 3>{}));
}

TEST_F(Cents, BendLimitsFollowEachVoicesKeyAndTranspose) {
  a_.InitTuning();
  // Distinct limits per row, so that the row each voice reads shows.
  for (int row = 0; row < kTuningRows; ++row) {
    a_.TuningTable[row][1] = -row;
    a_.TuningTable[row][2] = row;
  }
  PlaceVoice(0, 60, {0, 12, -12});
  PlaceVoice(2, 0, {0, 0, 3});  // never played: key 0
  for (int oscillator = 1; oscillator <= 3; ++oscillator) {
    a_.RecalculateBendLimits(oscillator);
  }
  EXPECT_EQ(CentMin(0), (std::array<double, 3>{-124, -136, -112}));
  EXPECT_EQ(CentMax(0), (std::array<double, 3>{124, 136, 112}));
  EXPECT_EQ(CentMin(2), (std::array<double, 3>{-64, -64, -67}));
  // Voices without an object are left alone.
  EXPECT_EQ(CentMax(1), (std::array<double, 3>{}));
  EXPECT_EQ(CentMax(3), (std::array<double, 3>{}));

  // Oscillator numbers outside 1..3 change nothing.
  a_.TuningTable[124][1] = -1.0;
  a_.RecalculateBendLimits(0);
  a_.RecalculateBendLimits(4);
  EXPECT_EQ(CentMin(0)[0], -124);
}

TEST_F(Cents, CalculateCentsCarriesTheLimitsIntoTheVoices) {
  PlaceVoice(1, 69, {0, 0, 0});
  EqualWithRange(2);
  for (int oscillator = 0; oscillator < 3; ++oscillator) {
    EXPECT_NEAR(CentMin(1)[oscillator], -200.0, 1e-6);
    EXPECT_NEAR(CentMax(1)[oscillator], 200.0, 1e-6);
  }
}

}  // namespace
