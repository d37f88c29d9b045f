// Program selection: the step rule, what a step loads or only moves, the
// display's program menu and its clicks, MIDI program changes, and the
// program menu refresh.
#include <gtest/gtest.h>

#include <QColor>
#include <QPoint>
#include <memory>
#include <string>
#include <vector>

#include "MainWindowTestSupport.h"
#include "display/HalvoDisplay.h"
#include "display/ProgramMenu.h"
#include "main_window/DisplayRow.h"
#include "main_window/RearPanel.h"
#include "midi/MyMidiPort.h"
#include "platform/MenuItem.h"
#include "platform/MidiPacket.h"
#include "platform/MouseCursor.h"
#include "skin/NiceButton.h"
#include "skin/SkinPictures.h"

namespace {

class ProgramSelection : public MainWindowTest {
 protected:
  ProgramSelection() {
    app_->RivurAvoru = window_;
    // Every program different, under its own name.
    for (int p = 0; p < kProgramCount; ++p) {
      app_->ProgramNames[p] = "Sound " + std::to_string(p);
      app_->ProgramTable[p].fill(0);
      app_->ProgramTable[p][0] = static_cast<int16_t>(p + 1);
    }
  }

  HalvoDisplay& D() { return W().Display(); }
  std::string Row(int row) { return main_window::DisplayRowText(D(), row); }
  void Select(int32_t program) {
    app_->CurrentProgram = program;
    D().MenuSelection = program;
  }
  // Answers the next program menu with the entry of that index.
  void ChooseFromMenu(int index) {
    platform::MenuItem::SetPopUpHook([this, index](const platform::MenuItem& menu, QPoint) {
      ++menusShown_;
      return menu.Child(index);
    });
  }
  void ProgramChange(int32_t status, int32_t program) {
    platform::MidiPacketList list;
    list.Append(platform::MidiPacket(
        std::vector<uint8_t>{static_cast<uint8_t>(status), static_cast<uint8_t>(program)}));
    app_->port->Event_Read(nullptr, list);
  }

  int menusShown_ = 0;
};

TEST_F(ProgramSelection, TheStepRuleWrapsOnlyAtTheEndsAndStaysInsideTheMemory) {
  struct Case {
    int32_t current, step, next;
  };
  const Case cases[] = {
      {127, 1, 0},   {0, -1, 127},   {5, 1, 6},    {5, -1, 4},  {5, 0, 5},
      {0, 127, 127}, {127, -127, 0}, {64, 10, 74}, {125, 5, 2}, {3, -10, 121},
  };
  for (const Case& c : cases) {
    Select(c.current);
    W().UpdateCurrentProgram(c.step);
    EXPECT_EQ(app_->CurrentProgram, c.next) << c.current << " " << c.step;
    EXPECT_EQ(D().MenuSelection, c.next);
    EXPECT_EQ(Row(0), "Prog " + ProgramMenuTag(c.next) + ": Sound " + std::to_string(c.next));
    EXPECT_EQ(app_->Param[0], c.next + 1);
  }
}

TEST_F(ProgramSelection, UpAndDownButtonsGoRoundTheMemory) {
  Select(127);
  W().PROG_UP_Button().OutsidePress();
  EXPECT_EQ(app_->CurrentProgram, 0);
  EXPECT_EQ(Row(0), "Prog 000: Sound 0");
  W().PROG_DOWN_Button().OutsidePress();
  EXPECT_EQ(app_->CurrentProgram, 127);
  EXPECT_EQ(Row(0), "Prog 127: Sound 127");
  for (int i = 0; i < kProgramCount; ++i) W().PROG_DOWN_Button().OutsidePress();
  EXPECT_EQ(app_->CurrentProgram, 127);
  for (int i = 0; i < kProgramCount; ++i) W().PROG_UP_Button().OutsidePress();
  EXPECT_EQ(app_->CurrentProgram, 127);
}

// The current program again discards the edits and the edited colour.
TEST_F(ProgramSelection, AStepOfNoneReloadsTheStoredProgram) {
  Select(9);
  app_->Param[0] = 999;
  app_->ChangeMode = true;
  D().Dot_ON_color = QColor(125, 43, 38);
  W().UpdateCurrentProgram(0);
  EXPECT_EQ(app_->CurrentProgram, 9);
  EXPECT_EQ(app_->Param[0], 10);
  EXPECT_FALSE(app_->ChangeMode);
  EXPECT_EQ(D().Dot_ON_color, QColor(39, 39, 39));
}

TEST_F(ProgramSelection, RowFourIsClearedOnlyWhenItShowsSomething) {
  struct Case {
    const char* before;
    const char* after;
  };
  for (const Case c : {Case{"", ""}, Case{" ", " "}, Case{"Bank file saved to disk", " "}}) {
    D().text = "a\nb\nc\nd\n" + std::string(c.before);
    W().UpdateCurrentProgram(1);
    EXPECT_EQ(Row(4), c.after) << c.before;
  }
}

// With a store waiting for its destination only the number, the tick and the
// program row move; the prompt stays and nothing is loaded.
TEST_F(ProgramSelection, WhileAStoreWaitsTheSelectionOnlyMoves) {
  Select(3);
  W().PROG_STORE_Button().ForceStatus(true);
  W().PROG_STORE_Button().OutsidePress();
  ASSERT_TRUE(app_->STORE_Status);
  app_->Param[0] = 555;
  for (int i = 0; i < 3; ++i) W().PROG_UP_Button().OutsidePress();
  EXPECT_EQ(app_->CurrentProgram, 6);
  EXPECT_EQ(D().MenuSelection, 6);
  EXPECT_EQ(Row(0), "Prog 006: Sound 6");
  EXPECT_EQ(Row(3), "STORE PROG: select destination");
  EXPECT_EQ(Row(4), "program and press store again");
  EXPECT_EQ(app_->Param[0], 555);
}

TEST_F(ProgramSelection, WhileAProgramIsNamedNothingMovesNotEvenTheDisplay) {
  Select(3);
  W().UpdateCurrentProgram(0);
  const std::string before = D().text;
  programNameWindow()->Show();
  ChooseFromMenu(40);
  W().UpdateCurrentProgram(1);
  W().PROG_DOWN_Button().OutsidePress();
  EXPECT_TRUE(W().Display_MouseDown(10, 5));
  EXPECT_TRUE(W().Display_MouseDown(10, 40));
  EXPECT_EQ(menusShown_, 0);
  EXPECT_FALSE(rearPanel().Visible());
  EXPECT_EQ(app_->CurrentProgram, 3);
  EXPECT_EQ(D().text, before);
  programNameWindow()->Hide();
}

// Whether a program is being named is asked at every activation, program
// step and display click: asking makes no window (making one takes the
// handler longer than the audio can wait), neither the first time nor after
// a store's window has closed.
TEST_F(ProgramSelection, AskingWhetherAProgramIsNamedMakesNoNameWindow) {
  ChooseFromMenu(2);
  const auto ask = [this] {
    W().Event_Activate();
    W().UpdateCurrentProgram(1);
    W().Display_MouseDown(10, 5);
  };
  ASSERT_FALSE(app_->ProgramNameWindowInstance);
  ask();
  EXPECT_FALSE(app_->ProgramNameWindowInstance);
  EXPECT_EQ(menusShown_, 1);

  programNameWindow()->Show();
  app_->ProgramNameWindowInstance->Close();
  const ProgramNameWindow* closed = app_->ProgramNameWindowInstance.get();
  ask();
  EXPECT_EQ(app_->ProgramNameWindowInstance.get(), closed);
  EXPECT_EQ(menusShown_, 2);
}

TEST_F(ProgramSelection, TheProgramRowOpensTheMenuAndTheChoiceIsLoaded) {
  Select(127);
  ChooseFromMenu(0);
  EXPECT_TRUE(W().Display_MouseDown(200, 18));
  EXPECT_EQ(menusShown_, 1);
  EXPECT_EQ(app_->CurrentProgram, 0);
  EXPECT_EQ(D().MenuSelection, 0);
  EXPECT_EQ(app_->Param[0], 1);
  EXPECT_FALSE(rearPanel().Visible());

  // A program change that comes while the menu is open does not carry the
  // choice elsewhere.
  platform::MenuItem::SetPopUpHook([this](const platform::MenuItem& menu, QPoint) {
    app_->CurrentProgram = 90;
    return menu.Child(42);
  });
  W().Display_MouseDown(0, 0);
  EXPECT_EQ(app_->CurrentProgram, 42);
  EXPECT_EQ(app_->Param[0], 43);

  // Dismissed: nothing changes.
  platform::MenuItem::SetPopUpHook(
      [](const platform::MenuItem&, QPoint) { return std::shared_ptr<platform::MenuItem>(); });
  W().Display_MouseDown(0, 0);
  EXPECT_EQ(app_->CurrentProgram, 42);
  EXPECT_EQ(D().MenuSelection, 42);
}

TEST_F(ProgramSelection, BelowTheProgramRowTheRearPanelTakesTheWindowsPlace) {
  W().SetBounds(120, 90, 851, 590);
  W().Show();
  // Not while a store waits for its destination.
  app_->STORE_Status = true;
  EXPECT_TRUE(W().Display_MouseDown(200, 19));
  EXPECT_FALSE(rearPanel().Visible());
  EXPECT_TRUE(W().Visible());
  app_->STORE_Status = false;

  EXPECT_TRUE(W().Display_MouseDown(200, 19));
  EXPECT_TRUE(rearPanel().Visible());
  EXPECT_FALSE(W().Visible());
  EXPECT_EQ(rearPanel().Top(), 90);
  EXPECT_EQ(rearPanel().Left(), 120);
  EXPECT_EQ(menusShown_, 0);
  rearPanel().Hide();
}

TEST_F(ProgramSelection, TheDisplayShowsTheHandWhileThePointerIsOverIt) {
  W().Display_MouseEnter();
  EXPECT_EQ(platform::ApplicationCursor(), FingerPointer());
  W().Display_MouseExit();
  EXPECT_EQ(platform::ApplicationCursor(), platform::MouseCursor::StandardPointer());
}

TEST_F(ProgramSelection, AMidiProgramChangeSelectsAndLoadsButNeverTheSameOneAgain) {
  app_->MIDI_OK = true;
  ASSERT_TRUE(app_->MIDI_ON);
  app_->port->CurrentChannel = 1;
  Select(3);
  ProgramChange(0xC0, 9);
  EXPECT_EQ(app_->CurrentProgram, 9);
  EXPECT_EQ(app_->Param[0], 10);
  EXPECT_EQ(Row(0), "Prog 009: Sound 9");

  // The current program again: its edits stay.
  app_->Param[0] = 777;
  ProgramChange(0xC0, 9);
  EXPECT_EQ(app_->Param[0], 777);
  // Another channel: nothing.
  ProgramChange(0xC3, 20);
  EXPECT_EQ(app_->CurrentProgram, 9);
  // Nothing while a program is named.
  programNameWindow()->Show();
  ProgramChange(0xC0, 30);
  EXPECT_EQ(app_->CurrentProgram, 9);
  programNameWindow()->Hide();
}

TEST_F(ProgramSelection, TheMenuRefreshRetextsEveryEntryAndTicksTheCurrentProgram) {
  for (int p = 0; p < kProgramCount; ++p) app_->ProgramNames[p] = "Bank " + std::to_string(p);
  app_->CurrentProgram = 0;
  D().MenuSelection = 77;
  W().RefreshProgramMenu();
  ASSERT_EQ(D().Menu->Count(), kProgramCount);
  for (int p = 0; p < kProgramCount; ++p) {
    EXPECT_EQ(D().Menu->Child(p)->Text(), ProgramMenuText(p, "Bank " + std::to_string(p)));
    EXPECT_EQ(D().Menu->Child(p)->Tag(), ProgramMenuTag(p));
  }
  EXPECT_EQ(D().MenuSelection, 0);
}

}  // namespace
