// The equal-tempered reference, the tables start-up builds, and the swap
// between the custom tuning and equal temperament.
#include <string>

#include "TuningFixture.h"

namespace {

// Checks the equal-tempered reference that InitTuning builds, rows 0..255 with A = 440 Hz at row
// 133 and each value rounded to eleven decimals. It also checks what start-up installs: that table
// in column 0 of TuningTable and its mirror image, row r holding EqualTemp[255 - r], in
// TuningTableShadow. SwapTuning exchanges the active table with the stash and the current name
// with the custom name, recalculating cents from the bend range in force at that moment. Its
// second argument decides whether a row-1 tuning message is written. Reset_12tET and EraseTuning
// change the active table but leave the stash as it was.
struct ReferenceRow {
  int row;
  double hertz;
};

class EqualTemperament : public TuningTest {};

TEST_F(EqualTemperament, ReferenceRowsAreRoundedToElevenDecimals) {
  a_.InitTuning();
  const ReferenceRow rows[] = {
      {133, 440.0},
      {64, 8.17579891564},
      {0, 0.20278549687},
      {191, 12543.85395141597},
  };
  // Exact equality against literals: row 64 is 69 semitones below A, 440 * 2^(-69/12) =
  // 8.1757989156437..., stored as 8.17579891564.
  for (const auto& [row, hertz] : rows) EXPECT_EQ(a_.EqualTemp[row], hertz) << "row " << row;
  for (int row = 0; row < kTuningRows; ++row) {
    // The tolerance is half a unit in the eleventh decimal plus relative slack for double spacing;
    // near 12544 Hz at row 191 the slack adds about 1.3e-11.
    EXPECT_NEAR(a_.EqualTemp[row], Exact(row), 5.0000001e-12 + Exact(row) * 1e-15) << row;
  }
  // Equal temperament is installed without the frequency limit of files.
  EXPECT_GT(a_.EqualTemp[255], 192000.0);
}

TEST_F(EqualTemperament, StartUpInstallsEqualTemperamentAndStashesTheMirror) {
  a_.InitTuning();
  for (int row = 0; row < kTuningRows; ++row) {
    EXPECT_EQ(a_.TuningTable[row][0], a_.EqualTemp[row]);
    // Mirror: key 0 (row 64) holds the pitch of row 191, which is key 127's equal-tempered pitch.
    EXPECT_EQ(a_.TuningTableShadow[row][0], a_.EqualTemp[255 - row]);
  }
  EXPECT_FALSE(a_.CustomTuning);
  EXPECT_EQ(a_.CurrentTuningName, "12-tone Equal Temp.");
  EXPECT_EQ(a_.CustomTuningName, "Inverse 12-tone ET");
  // Start-up shows nothing: there is no window yet.
  EXPECT_TRUE(messages_.messages().empty());
}

TEST_F(EqualTemperament, SwapBringsTheMirrorBackAndSwapsBack) {
  a_.InitTuning();
  // The bend range is set after start-up; the stash's cents follow it.
  a_.PitchBendRange[0] = 2;

  a_.SwapTuning(false, true);
  EXPECT_TRUE(a_.CustomTuning);
  EXPECT_EQ(a_.CurrentTuningName, "Inverse 12-tone ET");
  EXPECT_EQ(Key(0), a_.EqualTemp[191]);
  EXPECT_EQ(Key(127), 8.17579891564);
  // The keyboard runs downwards: two keys down is 200 cents up.
  EXPECT_NEAR(a_.TuningTable[60 + 64][1], 200.0, 1e-6);
  EXPECT_NEAR(a_.TuningTable[60 + 64][2], -200.0, 1e-6);
  EXPECT_EQ(messages_.messages(), (Messages{{1, "Tuning: Inverse 12-tone ET"}}));

  messages_.clear();
  a_.SwapTuning(true, true);
  EXPECT_FALSE(a_.CustomTuning);
  EXPECT_EQ(a_.CurrentTuningName, "12-tone Equal Temp.");
  EXPECT_EQ(a_.CustomTuningName, "Inverse 12-tone ET");
  EXPECT_EQ(Key(69), 440.0);
  EXPECT_EQ(a_.TuningTableShadow[64][0], a_.EqualTemp[191]);
  EXPECT_EQ(messages_.messages(), (Messages{{1, "Tuning: 12-tone Equal Temp."}}));
}

TEST_F(EqualTemperament, SwapWithoutShowLeavesTheDisplay) {
  a_.InitTuning();
  a_.SwapTuning(false, false);
  a_.SwapTuning(true, false);
  EXPECT_TRUE(messages_.messages().empty());
}

TEST_F(EqualTemperament, SwapToEqualWhileEqualLosesTheStash) {
  a_.InitTuning();
  // Swapping to equal puts the active table, already equal, into the stash and overwrites the
  // mirror.
  a_.SwapTuning(true, false);
  for (int row = 0; row < kTuningRows; ++row) {
    ASSERT_EQ(a_.TuningTableShadow[row][0], a_.EqualTemp[row]);
  }
}

TEST_F(EqualTemperament, ResetInstallsEqualTemperamentWithoutStashing) {
  a_.InitTuning();
  a_.SwapTuning(false, false);
  a_.TuningTableShadow[100][0] = 123.0;
  a_.Reset_12tET();
  EXPECT_FALSE(a_.CustomTuning);
  EXPECT_EQ(a_.CurrentTuningName, "12-tone Equal Temp.");
  EXPECT_EQ(Key(69), 440.0);
  EXPECT_EQ(a_.TuningTableShadow[100][0], 123.0);
  EXPECT_EQ(messages_.messages(), (Messages{{1, "Tuning: 12-tone Equal Temp."}}));
}

TEST_F(EqualTemperament, EraseClearsOnlyTheActiveTable) {
  a_.InitTuning();
  a_.PitchBendRange[0] = 2;
  a_.CalculateCents();
  a_.EraseTuning();
  for (const auto& row : a_.TuningTable) {
    for (double value : row) ASSERT_EQ(value, 0.0);
  }
  EXPECT_EQ(a_.TuningTableShadow[0][0], a_.EqualTemp[255]);
  EXPECT_EQ(a_.CustomTuningName, "Inverse 12-tone ET");
}

}  // namespace
