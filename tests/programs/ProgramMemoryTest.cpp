// The edit buffer and the stored programs: defaults, loading and storing,
// and the edited mark.
#include <gtest/gtest.h>

#include <QColor>
#include <stdexcept>

#include "ProgramsTestSupport.h"
#include "display/ProgramMenu.h"
#include "platform/Exceptions.h"
#include "programs/FactoryPresetText.h"
#include "programs/MoveProgramHold.h"
#include "programs/ParameterTable.h"
#include "programs/ProgramText.h"

namespace {

using namespace programs_test;

// The colours of the display dot for an unedited edit buffer and for an edited one.
const QColor kUnedited(39, 39, 39);
const QColor kEdited(125, 43, 38);

class ProgramMemory : public ProgramsTest {};

TEST_F(ProgramMemory, StartUpGivesEveryProgramTheDefaultsAndTheEmptySlotName) {
  const auto& table = ParameterTable();
  for (int i = 0; i < kParamSetSize; ++i) {
    // Indices from kParameterCount up have no parameter behind them and default to 0.
    const int16_t expected = i < kParameterCount ? table[i].defaultValue : 0;
    EXPECT_EQ(a().Param[i], expected) << "index " << i;
  }
  for (int p = 0; p < kProgramCount; ++p) {
    EXPECT_EQ(a().ProgramTable[p], a().Param) << "program " << p;
    EXPECT_EQ(a().ProgramNames[p], "<No name assigned>");
  }
  // The defaults are the factory bank's init program.
  EXPECT_EQ(programs::FormatValuesLine(a().Param), FactoryInitProgram().values);
}

TEST_F(ProgramMemory, ParameterInitLeavesTheIndicesWithoutMeaning) {
  a().Param.fill(5);
  a().ParameterInit();
  // Index 74 gets its default of 2, while 75 and 255 keep the 5 written before, so ParameterInit
  // writes only the table's parameters.
  EXPECT_EQ(a().Param[74], 2);
  EXPECT_EQ(a().Param[75], 5);
  EXPECT_EQ(a().Param[255], 5);
}

TEST_F(ProgramMemory, StoreThenLoadGivesBackAllValuesUnderTheName) {
  OpenWindow();
  BuildProgramMenu(Display(), a().ProgramNames, 0);
  a().Param = Distinct(3);
  a().ChangeMode = true;
  Display().Dot_ON_color = kEdited;
  // The tab and the line end in the name each become a space before the name is stored, shown and
  // written to the text image.
  a().StoreParamToProgram(7, "Lead\tone\nline");

  EXPECT_EQ(a().ProgramTable[7], Distinct(3));
  EXPECT_EQ(a().ProgramNames[7], "Lead one line");
  EXPECT_FALSE(a().ChangeMode);
  EXPECT_EQ(Display().Dot_ON_color, kUnedited);
  EXPECT_EQ(Row(0), "Prog 007: Lead one line");
  EXPECT_EQ(Display().Menu->Child(7)->Text(), "Program 007: Lead one line");
  EXPECT_EQ(a().CurrentProgram, 0);  // a store never selects
  EXPECT_EQ(a().ProgramTextTable[programs::NameEntry(7)], "Lead one line\n");
  ExpectImageFollowsMemory();

  a().Param = a().ProgramTable[0];
  a().MoveProgramToParam(7, true);
  EXPECT_EQ(a().Param, Distinct(3));
}

TEST_F(ProgramMemory, ALoadWithRefreshClearsTheEditedMarkAndAPlainLoadOnlyCopies) {
  OpenWindow();
  a().ProgramTable[4] = Distinct(4);

  a().ChangeMode = true;
  Display().Dot_ON_color = kEdited;
  // With false, the load only copies the values: the edited mark and the dot colour stay as they
  // were.
  a().MoveProgramToParam(4, false);
  EXPECT_EQ(a().Param, Distinct(4));
  EXPECT_TRUE(a().ChangeMode);
  EXPECT_EQ(Display().Dot_ON_color, kEdited);

  a().Param = {};
  a().MoveProgramToParam(4, true);
  EXPECT_EQ(a().Param, Distinct(4));
  EXPECT_FALSE(a().ChangeMode);
  EXPECT_FALSE(a().IsMoveProgram);
  EXPECT_EQ(Display().Dot_ON_color, kUnedited);
  EXPECT_EQ(a().CurrentProgram, 0);  // a load never selects either
}

TEST_F(ProgramMemory, ALoadWithoutAWindowStillFillsTheEditBuffer) {
  a().ProgramTable[127] = Distinct(9);
  a().ChangeMode = true;
  a().MoveProgramToParam(127, true);
  EXPECT_EQ(a().Param, Distinct(9));
  EXPECT_FALSE(a().ChangeMode);
  EXPECT_FALSE(a().IsMoveProgram);
}

TEST_F(ProgramMemory, TheEditedCheckComparesWithTheStoredCurrentProgram) {
  a().CurrentProgram = 5;
  a().Param[31] = -700;
  // Index 30 still matches slot 5, so no mark is set.
  a().ChangeModeDetermine(30);  // an index that agrees
  EXPECT_FALSE(a().ChangeMode);
  a().ChangeModeDetermine(31);
  EXPECT_TRUE(a().ChangeMode);

  // Once set it stays, even when the value goes back, until a load or store.
  a().Param[31] = a().ProgramTable[5][31];
  a().ChangeModeDetermine(31);
  EXPECT_TRUE(a().ChangeMode);
  a().MoveProgramToParam(5, true);
  EXPECT_FALSE(a().ChangeMode);

  // -1 compares the whole set, the meaningless indices included.
  a().ChangeModeDetermine(-1);
  EXPECT_FALSE(a().ChangeMode);
  a().Param[200] = 1;
  a().ChangeModeDetermine(-1);
  EXPECT_TRUE(a().ChangeMode);
}

TEST_F(ProgramMemory, WhileAStoreIsPendingAnEditIsComparedWithTheDestination) {
  // CurrentProgram is the store destination, so slot 9 is what the edit is compared against.
  a().ProgramTable[9][12] = -1000;
  a().CurrentProgram = 9;  // the destination picked for the store
  a().ChangeModeDetermine(12);
  EXPECT_TRUE(a().ChangeMode);
}

TEST_F(ProgramMemory, NumbersOutsideTheTablesThrowBeforeAnythingChanges) {
  a().Param = Distinct(1);
  const ParamSet before = a().Param;
  const auto programs = a().ProgramTable;
  // Slots run from 0 to 127. ChangeModeDetermine accepts -1 for the whole set, but -2 and index
  // 256 throw.
  EXPECT_THROW(a().MoveProgramToParam(128, true), platform::OutOfBoundsException);
  EXPECT_THROW(a().MoveProgramToParam(-1, false), platform::OutOfBoundsException);
  EXPECT_THROW(a().StoreParamToProgram(128, "x"), platform::OutOfBoundsException);
  EXPECT_THROW(a().ChangeModeDetermine(256), platform::OutOfBoundsException);
  EXPECT_THROW(a().ChangeModeDetermine(-2), platform::OutOfBoundsException);
  EXPECT_EQ(a().Param, before);
  EXPECT_EQ(a().ProgramTable, programs);
  EXPECT_FALSE(a().IsMoveProgram);
  EXPECT_FALSE(a().ChangeMode);

  // With the mark already set nothing is compared, not even a bad index.
  a().ChangeMode = true;
  // Slot 500 is out of range, but with the mark already set the check returns before any
  // comparison, so even index 999 does not throw.
  a().CurrentProgram = 500;
  EXPECT_NO_THROW(a().ChangeModeDetermine(999));
}

TEST_F(ProgramMemory, ThePanelLoadsHoldIsReleasedAlsoWhenTheLoadFails) {
  {
    // The hold sets IsMoveProgram while it lives, and its destructor clears the flag, also when an
    // exception leaves the scope.
    programs::MoveProgramHold hold(a());
    EXPECT_TRUE(a().IsMoveProgram);
  }
  EXPECT_FALSE(a().IsMoveProgram);
  try {
    programs::MoveProgramHold hold(a());
    throw platform::NilObjectException("a control is missing");
  } catch (const platform::NilObjectException&) {
  }
  EXPECT_FALSE(a().IsMoveProgram);
}

}  // namespace
