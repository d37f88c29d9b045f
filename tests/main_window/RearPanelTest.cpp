// The rear panel: one hidden instance, its frame and buttons, taking the main
// window's place and giving it back, RESET, WEBSITE, the cursor, activation,
// and a screenshot.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <filesystem>
#include <string>
#include <vector>

#include "MainWindowTestSupport.h"
#include "display/HalvoDisplay.h"
#include "main_window/DisplayRow.h"
#include "main_window/RearPanel.h"
#include "platform/MouseCursor.h"
#include "platform/Picture.h"
#include "programs/ProgramText.h"
#include "skin/BackImage.h"
#include "skin/NiceButton.h"
#include "skin/SkinPictures.h"

namespace {

// Each test first makes its window the application's RivurAvoru, so panel code that goes through
// the application reaches the window under test.
class RearPanelTest : public MainWindowTest {
 protected:
  RearPanelTest() { app_->RivurAvoru = window_; }
  RearPanel& P() { return rearPanel(); }
  // Reads one row of the main window's display as text: row 0 holds the program, row 1 the tuning
  // and row 4 the message.
  std::string Row(int row) { return main_window::DisplayRowText(W().Display(), row); }
  // The main window shows at (left, top); a click below the program row
  // turns the instrument round.
  void TurnToThePanel(int left, int top) {
    // The window gets the panel's own 851 by 590 size, so the two faces cover the same rectangle
    // when they swap.
    W().SetBounds(left, top, 851, 590);
    W().Show();
    W().Display_MouseDown(100, 40);
    // A failed ASSERT here returns only from this helper, and the calling test then runs on.
    ASSERT_TRUE(P().Visible());
  }
};

TEST_F(RearPanelTest, OneHiddenPanelMadeOnFirstUse) {
  EXPECT_EQ(app_->RearPanelInstance, nullptr);
  RearPanel& first = rearPanel();
  EXPECT_FALSE(first.Visible());
  // Equal addresses show that a later call returns the first instance instead of making another.
  EXPECT_EQ(&rearPanel(), &first);
  EXPECT_FALSE(rearPanel().Visible());
  EXPECT_EQ(first.Title(), "Halvo Corvent");
  EXPECT_EQ(first.Width(), 851);
  EXPECT_EQ(first.Height(), 590);
  EXPECT_FALSE(first.Resizable());
  EXPECT_TRUE(first.CloseBox());
  EXPECT_TRUE(first.MinimizeBox());
  EXPECT_FALSE(first.MaximizeBox());
  EXPECT_EQ(first.Kind(), platform::WindowKind::Document);
}

// The table follows ControlAt order, which puts FunctionButton3 last although it stands in the
// middle; the lefts step 241+70+4=315, 315+70+4=389, 389+71+4=464, 464+70+4=538.
TEST_F(RearPanelTest, ItsButtonsStandInARowMadeInTheirOwnOrder) {
  struct Row {
    const char* name;
    int left, width;
    const char* caption;
  };
  const Row rows[] = {
      {"FunctionButton1", 241, 70, "RESET"}, {"FunctionButton2", 315, 70, "WEBSITE"},
      {"FunctionButton4", 464, 70, "---"},   {"FunctionButton5", 538, 70, "---"},
      {"FunctionButton3", 389, 71, "---"},
  };
  ASSERT_EQ(P().ControlCount(), 6);
  const BackImage& skin = P().Skin();
  EXPECT_EQ(&P().ControlAt(0), &skin);
  EXPECT_EQ(skin.Left(), 0);
  EXPECT_EQ(skin.Top(), 0);
  EXPECT_EQ(skin.Width(), 851);
  EXPECT_EQ(skin.Height(), 590);
  ASSERT_NE(skin.Backdrop(), nullptr);
  for (int i = 0; i < 5; ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(r.name);
    // Index i+1 skips the skin; the reference dynamic_cast throws std::bad_cast, failing the test,
    // if that control is not a NiceButton.
    const auto& b = dynamic_cast<const NiceButton&>(P().ControlAt(i + 1));
    EXPECT_EQ(b.Name(), r.name);
    EXPECT_EQ(b.Left(), r.left);
    EXPECT_EQ(b.Top(), 532);
    EXPECT_EQ(b.Width(), r.width);
    EXPECT_EQ(b.Height(), 18);
    EXPECT_EQ(b.Caption, r.caption);
    EXPECT_EQ(b.CaptionFont, "Arial");
    EXPECT_EQ(b.CaptionSize, 10);
    EXPECT_TRUE(b.CaptionBold);
    EXPECT_EQ(b.ButtonType, 0);
    EXPECT_FALSE(b.value);
    EXPECT_FALSE(b.ImmediateAction);
    EXPECT_EQ(b.HoldSpeed, 15);
    EXPECT_FALSE(b.HasDisabledBackdrop);
    EXPECT_FALSE(b.TabStop());
    // Only FunctionButton3 is 71 wide and takes the 71-pixel pictures; the disabled picture is the
    // off one, and ON is the pressed one.
    const SkinPicture off = r.width == 71 ? BUTTON_71_OFF() : BUTTON_70_OFF();
    const SkinPicture pressed = r.width == 71 ? BUTTON_71_PRESSED() : BUTTON_70_PRESSED();
    EXPECT_EQ(b.OFF_Backdrop, off);
    EXPECT_EQ(b.DISABLED_Backdrop, off);
    EXPECT_EQ(b.ON_Backdrop, pressed);
    EXPECT_EQ(b.PRESS_Backdrop, pressed);
  }
}

// The two windows are the two faces of one instrument: each takes the
// other's place exactly, also after the panel has been moved.
TEST_F(RearPanelTest, PanelAndMainWindowSwapPlacesExactly) {
  TurnToThePanel(123, 87);
  EXPECT_FALSE(W().Visible());
  EXPECT_EQ(P().Left(), 123);
  EXPECT_EQ(P().Top(), 87);

  // Once the panel has been moved, a click on it must bring the main window back at 301,155, not
  // at 123,87.
  P().SetBounds(301, 155, 851, 590);
  EXPECT_EQ(P().Event_MouseDown(400, 200), std::optional<bool>(false));
  EXPECT_TRUE(W().Visible());
  EXPECT_FALSE(P().Visible());
  EXPECT_EQ(W().Left(), 301);
  EXPECT_EQ(W().Top(), 155);

  // Turning again puts the panel where the main window now stands, checking the swap the other
  // way.
  W().Display_MouseDown(100, 60);
  EXPECT_EQ(P().Left(), 301);
  EXPECT_EQ(P().Top(), 155);
  P().Hide();
}

TEST_F(RearPanelTest, ResetRestoresTheFactoryStateAndBringsTheMainWindowBack) {
  // Slots 70 and 5, the current program and the tuning are all moved from their starting values
  // for the reset to act on.
  app_->ProgramNames[70] = "Mine";
  app_->ProgramTable[70][0] = 1234;
  app_->ProgramNames[5] = "Overwritten";
  app_->CurrentProgram = 33;
  app_->SwapTuning(false, false);
  app_->CurrentTuningName = "Pelog 7";
  TurnToThePanel(40, 60);
  // Moving the panel first shows that the main window comes back at 50,70, the panel's place.
  P().SetBounds(50, 70, 851, 590);
  P().FunctionButton1().OutsidePress();

  EXPECT_EQ(app_->CurrentTuningName, "12-tone Equal Temp.");
  EXPECT_FALSE(app_->CustomTuning);
  EXPECT_EQ(Row(1), "Tuning: 12-tone Equal Temp.");
  EXPECT_EQ(Row(4), "All factory presets restored");
  EXPECT_EQ(app_->CurrentProgram, 0);
  EXPECT_EQ(Row(0), programs::ProgramRowText(0, app_->ProgramNames[0]));
  // Slot 5 loses the written name, while slot 70 keeps its name and first value, so RESET leaves
  // that slot alone.
  EXPECT_NE(app_->ProgramNames[5], "Overwritten");
  EXPECT_EQ(app_->ProgramNames[70], "Mine");
  EXPECT_EQ(app_->ProgramTable[70][0], 1234);
  EXPECT_TRUE(W().Visible());
  EXPECT_FALSE(P().Visible());
  EXPECT_EQ(W().Left(), 50);
  EXPECT_EQ(W().Top(), 70);
  // RESET writes no file of its own.
  EXPECT_FALSE(std::filesystem::exists(startUp_.PreferencesFile()));
}

TEST_F(RearPanelTest, WebsiteOpensTheGroupsPageAndTheOtherButtonsDoNothing) {
  TurnToThePanel(10, 20);
  // urls_ holds the addresses the code asks to open; WEBSITE adds one and the panel stays showing.
  P().FunctionButton2().OutsidePress();
  EXPECT_EQ(urls_, std::vector<std::string>{"https://en.xen.wiki/"});
  EXPECT_TRUE(P().Visible());
  for (NiceButton* b : {&P().FunctionButton3(), &P().FunctionButton4(), &P().FunctionButton5()}) {
    b->OutsidePress();
  }
  EXPECT_TRUE(P().Visible());
  EXPECT_FALSE(W().Visible());
  EXPECT_EQ(urls_.size(), 1u);
  P().Hide();
}

TEST_F(RearPanelTest, ItsButtonsLiveOnlyWhileItIsActiveAndItShowsTheHand) {
  // The loop starts at 1 to skip the skin, which is not checked.
  P().Event_Deactivate();
  for (int i = 1; i < P().ControlCount(); ++i) {
    EXPECT_FALSE(P().ControlAt(i).Enabled()) << P().ControlAt(i).Name();
  }
  // The finger is set first, so the next check shows that activation itself puts back the standard
  // pointer.
  platform::SetApplicationCursor(FingerPointer());
  P().Event_Activate();
  for (int i = 1; i < P().ControlCount(); ++i) {
    EXPECT_TRUE(P().ControlAt(i).Enabled()) << P().ControlAt(i).Name();
  }
  EXPECT_EQ(platform::ApplicationCursor(), platform::MouseCursor::StandardPointer());
  // The pointer shows the finger over the panel, and leaving puts the standard one back.
  P().Event_MouseEnter();
  EXPECT_EQ(platform::ApplicationCursor(), FingerPointer());
  P().Event_MouseExit();
  EXPECT_EQ(platform::ApplicationCursor(), platform::MouseCursor::StandardPointer());
}

// Preferences written while the panel shows keep the panel's place, where
// the next start opens the main window.
TEST_F(RearPanelTest, PreferencesWrittenWhileThePanelShowsKeepItsPlace) {
  TurnToThePanel(40, 60);
  P().SetBounds(210, 130, 851, 590);
  // The save goes through the hidden main window, yet the header takes the panel's 210,130 rather
  // than 40,60.
  W().SavePreferencesFile();
  // The save writes its header line into this entry of the program text table, which is parsed
  // back here.
  const programs::PreferencesHeader header =
      programs::ParseHeaderLine(app_->ProgramTextTable[programs::kHeaderEntry]);
  EXPECT_EQ(header.left, 210);
  EXPECT_EQ(header.top, 130);
  P().Hide();
}

TEST_F(RearPanelTest, Screenshot) {
  TurnToThePanel(0, 0);
  const QPixmap shot = P().Content().grab();
  EXPECT_EQ(shot.width(), 851);
  EXPECT_EQ(shot.height(), 590);
  // The button row's frame and a caption are painted over the chart.
  const QImage image = shot.toImage();
  // Pixel 270,540 lies inside FunctionButton1 (left 241 to 311, top 532 to 550) and must differ
  // from the corner pixel at 5,5.
  EXPECT_NE(QColor(image.pixel(270, 540)), QColor(image.pixel(5, 5)));
  const std::filesystem::path folder = std::filesystem::path(HALVO_TEST_BINARY_DIR) / "artifacts";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(shot.save(QString::fromStdString((folder / "rear_panel_window.png").string())));
  P().Hide();
}

}  // namespace
