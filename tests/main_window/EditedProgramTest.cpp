// The edited-program mark: the edit buffer compared with the stored program,
// the display's colour and the message row.
#include <string>
#include <vector>

#include "../display/DisplayTestSupport.h"
#include "MainWindowTestSupport.h"
#include "display/HalvoDisplay.h"
#include "main_window/DisplayRows.h"
#include "main_window/EditedProgram.h"
#include "platform/Exceptions.h"

namespace {

using display_test::cellArt;
using display_test::glyphArt;

// Each test starts from program 5 with its stored entries and the edit buffer all 10, so nothing
// differs until a test changes Param.
class EditedProgram : public MainWindowTest {
 protected:
  EditedProgram() {
    a_.CurrentProgram = 5;
    a_.ProgramTable[5].fill(10);
    a_.Param = a_.ProgramTable[5];
    // Row 0 gives the redraw check below a known glyph, 'P', at cell 0,0.
    display_test::writeRow(D(), 0, "Prog 005: A");
  }
  HalvoDisplay& D() { return W().Display(); }
  // Row 4 as given, an empty one included (an empty message would redraw
  // the rows rather than write one).
  void SetMessageRow(const std::string& text) {
    // Resizing to five rows gives a shorter text a row 4 to set and drops any rows past it before
    // the text is joined and drawn.
    std::vector<std::string> rows = SplitDisplayLines(D().text);
    rows.resize(5);
    rows[4] = text;
    D().text = JoinDisplayLines(rows);
    D().DrawDisplay();
  }
  App& a_ = *app_;
};

// When the mark is newly set, ordinary message text on row 4 is replaced by a blank, while an
// empty row or the armed store prompt is kept. The display is then drawn again; an existing mark
// or a program load sets nothing.
TEST_F(EditedProgram, TheFirstDifferenceTurnsTheDotsRedAndClearsTheMessageRow) {
  struct Case {
    std::string what;
    bool changeMode, moving, storeArmed;
    std::string row4;
    int16_t stored;  // the new value at index 20 (the program has 10)
    bool marks;      // the display turns red
    std::string row4After;
    bool redrawn;
  };
  const std::string msg = "Bank file saved to disk";
  const Case cases[] = {
      {"same value", false, false, false, msg, 10, false, msg, false},
      {"a new value", false, false, false, msg, 11, true, " ", true},
      {"an empty message row stays empty", false, false, false, "", 11, true, "", true},
      {"an earlier blank is written again", false, false, false, " ", 11, true, " ", true},
      {"the store prompt stays", false, false, true, "STORE?", 11, true, "STORE?", true},
      {"already marked", true, false, false, msg, 11, false, msg, false},
      {"during a program load", false, true, false, msg, 11, false, msg, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    a_.ChangeMode = c.changeMode;
    a_.IsMoveProgram = c.moving;
    a_.STORE_Status = c.storeArmed;
    // The colour is reset on each pass so that a mark from an earlier case cannot satisfy the
    // colour check.
    D().Dot_ON_color = main_window::kUneditedDotColor;
    SetMessageRow(c.row4);
    // A changed PreviousBackdrop is taken as proof that the display was drawn again.
    const auto before = D().PreviousBackdrop;
    a_.Param[20] = c.stored;
    W().ChangeModeDisplay(20);
    EXPECT_EQ(a_.ChangeMode, c.changeMode || c.marks);
    EXPECT_EQ(main_window::MessageRowText(D()), c.row4After);
    EXPECT_EQ(D().PreviousBackdrop != before, c.redrawn);
    EXPECT_EQ(D().Dot_ON_color,
              c.marks ? main_window::kEditedDotColor : main_window::kUneditedDotColor);
    if (c.marks) {
      // Every row is drawn again in the new colour.
      EXPECT_EQ(cellArt(display_test::shown(D()), 0, 0, main_window::kEditedDotColor),
                glyphArt('P'));
    }
    // Restoring index 20 to 10 leaves the buffer equal to the stored program for the next case.
    a_.Param[20] = 10;
  }
}

// Once ChangeMode is set, neither a new difference nor undoing the first one redraws the display
// or clears the message, and the mark stays.
TEST_F(EditedProgram, FurtherEditsChangeNothingOnTheDisplay) {
  a_.Param[3] = 4;
  W().ChangeModeDisplay(3);
  ASSERT_TRUE(a_.ChangeMode);
  display_test::writeRow(D(), 4, "Loaded file: x.sgx");
  const auto before = D().PreviousBackdrop;
  a_.Param[4] = 99;
  W().ChangeModeDisplay(4);
  // Setting a value back does not unmark either.
  a_.Param[3] = 10;
  W().ChangeModeDisplay(3);
  EXPECT_TRUE(a_.ChangeMode);
  EXPECT_EQ(D().PreviousBackdrop, before);
  EXPECT_EQ(main_window::MessageRowText(D()), "Loaded file: x.sgx");
}

// Param[200] is -1 against a stored 10, so index 199 finds no difference and index 200 does; -1
// compares every index.
TEST_F(EditedProgram, TheComparisonLooksAtOneIndexOrAtAll) {
  a_.Param[200] = -1;
  a_.ChangeModeDetermine(199);
  EXPECT_FALSE(a_.ChangeMode);
  a_.ChangeModeDetermine(200);
  EXPECT_TRUE(a_.ChangeMode);

  // ChangeMode is cleared by hand so that each all-index check starts unmarked.
  a_.ChangeMode = false;
  a_.ChangeModeDetermine(-1);
  EXPECT_TRUE(a_.ChangeMode);
  a_.ChangeMode = false;
  a_.Param[200] = 10;
  a_.ChangeModeDetermine(-1);
  EXPECT_FALSE(a_.ChangeMode);
  // Another program is another comparison.
  a_.CurrentProgram = 6;
  a_.ChangeModeDetermine(0);
  EXPECT_TRUE(a_.ChangeMode);
}

TEST_F(EditedProgram, AnIndexOrProgramOutsideTheTablesIsRefused) {
  // Param[0] differs from the stored 10, so a check that got past the bounds would set the mark;
  // ChangeMode staying false shows the throw comes first. -2 lies below the -1 that means every
  // index.
  a_.Param[0] = 1;
  for (int32_t index : {-2, 256}) {
    EXPECT_THROW(a_.ChangeModeDetermine(index), platform::OutOfBoundsException);
  }
  a_.CurrentProgram = 128;
  EXPECT_THROW(a_.ChangeModeDetermine(0), platform::OutOfBoundsException);
  EXPECT_FALSE(a_.ChangeMode);
}

}  // namespace
