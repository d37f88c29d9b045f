// The menu bar of the running synthesizer: its entries, the rules that
// enable them, and each command, chosen by its shortcut from the main window
// and from the rear panel.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "StartUpTestSupport.h"
#include "app/MenuBar1.h"
#include "main_window/ProgramNameWindow.h"
#include "main_window/RearPanel.h"
#include "platform/MenuBarView.h"
#include "platform/PushButton.h"
#include "platform/TextField.h"
#include "skin/NiceButton.h"
#include "voice/VoiceObject.h"
#include "voice/VoiceVariables.h"

namespace {

// Every test starts after a full launch done in the constructor, so the main window is on screen
// and the start-up has already run once.
class MenuTest : public StartUpTest {
 protected:
  MenuTest() { Launch(); }

  // Dereferences RivurAvoru without a check, so it relies on the launch in the constructor having
  // made the main window.
  RivurAvoruWindow& Main() { return *app_->RivurAvoru; }

  // A key pressed on the window a user has in front.
  void Press(platform::Window& w, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // The window is made active before the key is sent, so the shortcut is matched against that
    // window's own menu bar. processEvents afterwards runs the work the command queued, so the
    // checks that follow see its effects.
    QApplication::setActiveWindow(&w.Frame());
    QTest::keyClick(&w.Frame(), key, modifiers);
    QApplication::processEvents();
  }

  // Finds the model item by name in the app's menu bar, then asks the menu view for the QAction
  // built from it. FindItem's result is dereferenced unchecked, so the name must exist in the
  // model.
  QAction* ActionOf(const std::string& name) {
    return app_->MenuView()->ActionOf(*app_->MenuBar()->FindItem(name));
  }
};

// Walks the model menus and their items in order against one flat entries list. e counts items
// across all three menus, so the list must follow the model's order exactly: File holds 9 entries,
// Program 4 and Other 2, so e ends at 15.
TEST_F(MenuTest, TheBarHoldsTheThreeMenusInOrder) {
  struct Entry {
    const char* menu;
    const char* name;
    const char* text;
    const char* shortcut;  // as written in the model; nullptr: a separator
    QKeySequence keys;
  };
  const std::vector<Entry> entries = {
      {"File", "FileQuit", "Quit", "Cmd+Q", QKeySequence(Qt::CTRL | Qt::Key_Q)},
      {"File", "AppleAbout", "About Halvo Corvent", "", QKeySequence()},
      {"File", "FileLoadProgram", "Load Program", "Cmd+O", QKeySequence(Qt::CTRL | Qt::Key_O)},
      {"File", "FileSaveProgram", "Save Program", "Cmd+S", QKeySequence(Qt::CTRL | Qt::Key_S)},
      {"File", "UntitledSeparator1", "-", nullptr, QKeySequence()},
      {"File", "FileLoadBank", "Load Bank", "Cmd+Option+O",
       QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O)},
      {"File", "FileSaveBank", "Save Bank", "Cmd+Option+S",
       QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S)},
      {"File", "UntitledSeparator2", "-", nullptr, QKeySequence()},
      {"File", "FileLoadTuning", "Load Tuning", "Cmd+Option+T",
       QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T)},
      {"Program", "ProgramProgUp", "Program Up", "Cmd+Up", QKeySequence(Qt::CTRL | Qt::Key_Up)},
      {"Program", "ProgramProgDown", "Program Down", "Cmd+Down",
       QKeySequence(Qt::CTRL | Qt::Key_Down)},
      {"Program", "UntitledSeparator3", "-", nullptr, QKeySequence()},
      {"Program", "ProgramProgStore", "Store Program", "Cmd+R", QKeySequence(Qt::CTRL | Qt::Key_R)},
      {"Other", "OtherSwapTuning", "Swap Tuning", "Cmd+T", QKeySequence(Qt::CTRL | Qt::Key_T)},
      {"Other", "OtherPanic", "Panic (All Notes Off)", "Cmd+Option+.",
       QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Period)},
  };
  const auto& bar = *menuBar1();
  ASSERT_EQ(bar.Count(), 3);
  // Only the File menu's text carries an ampersand, which Qt treats as a mnemonic marker; the
  // other two texts are plain.
  const std::vector<std::pair<std::string, std::string>> menus = {
      {"File", "&File"}, {"Program", "Program"}, {"Other", "Other"}};
  std::size_t e = 0;
  for (int m = 0; m < 3; ++m) {
    const auto& menu = *bar.Child(m);
    EXPECT_EQ(menu.Name(), menus[m].first);
    EXPECT_EQ(menu.Text(), menus[m].second);
    EXPECT_TRUE(menu.AutoEnable());
    for (int i = 0; i < menu.Count(); ++i, ++e) {
      ASSERT_LT(e, entries.size());
      const Entry& want = entries[e];
      const auto& item = *menu.Child(i);
      SCOPED_TRACE(want.name);
      EXPECT_EQ(menu.Name(), want.menu);
      EXPECT_EQ(item.Name(), want.name);
      EXPECT_EQ(item.Text(), want.text);
      // A separator's null shortcut is compared as an empty string, the same as About's non-null
      // empty one.
      EXPECT_EQ(item.KeyboardShortcut(), want.shortcut ? want.shortcut : "");
      EXPECT_TRUE(item.AutoEnable());
      // Only separators skip the action checks. About has an empty but non-null shortcut, so its
      // action is still checked, against an empty QKeySequence.
      if (want.shortcut == nullptr) continue;
      // The same action on both faces of the instrument.
      QAction* action = ActionOf(want.name);
      ASSERT_NE(action, nullptr);
      EXPECT_EQ(action->shortcut(), want.keys);
      EXPECT_EQ(action->text().toStdString(), want.text);
      // The same QAction pointer must sit in the m-th menu of both the main window and the rear
      // panel, so one shortcut and one enabled state serve both windows.
      for (platform::Window* w : {static_cast<platform::Window*>(&Main()),
                                  static_cast<platform::Window*>(&rearPanel())}) {
        ASSERT_NE(w->MenuBar(), nullptr);
        EXPECT_TRUE(w->MenuBar()->actions()[m]->menu()->actions().contains(action));
      }
    }
  }
  EXPECT_EQ(e, entries.size());
  // Quit and About must be built as the platform's special item types, not as ordinary items.
  EXPECT_NE(dynamic_cast<const platform::QuitMenuItem*>(bar.FindItem("FileQuit").get()), nullptr);
  EXPECT_NE(dynamic_cast<const platform::AppleMenuItem*>(bar.FindItem("AppleAbout").get()),
            nullptr);
  // The two faces carry bars of one height: swapping them keeps the panel
  // in place.
  EXPECT_EQ(Main().MenuBar()->sizeHint().height(), rearPanel().MenuBar()->sizeHint().height());
  // The windows themselves must match in height as well as their bars.
  EXPECT_EQ(rearPanel().Height(), Main().Height());
}

// Each case sets rear-panel visibility, store state and name-window visibility, then expects these
// rules. About is disabled only while the rear panel shows. The file items are disabled by a store
// or by naming. The program items are disabled only by naming. For example {false, true, false}
// gives about on, file items off and program items on.
TEST_F(MenuTest, TheEnablingRulesFollowThePanelTheStoreAndTheNameWindow) {
  struct Case {
    bool rearPanel, storing, naming;
    bool about, fileItems, programItems;
  };
  const std::vector<Case> cases = {
      {false, false, false, true, true, true}, {true, false, false, false, true, true},
      {false, true, false, true, false, true}, {false, false, true, true, false, false},
      {false, true, true, true, false, false},
  };
  const std::vector<std::string> fileItems = {"FileLoadProgram", "FileSaveProgram", "FileLoadBank",
                                              "FileSaveBank", "FileLoadTuning"};
  const std::vector<std::string> programItems = {"ProgramProgUp", "ProgramProgDown",
                                                 "ProgramProgStore"};
  const std::vector<std::string> always = {"FileQuit", "OtherSwapTuning", "OtherPanic"};
  // Neither window made yet: a menu opening enables all and makes neither
  // (making the rear panel paints its whole backdrop while the voices wait).
  ASSERT_FALSE(app_->RearPanelInstance);
  ASSERT_FALSE(app_->ProgramNameWindowInstance);
  // Emitting aboutToShow directly runs the enabling code that a real menu opening would run,
  // without any menu appearing.
  emit Main().MenuBar()->actions()[0]->menu()->aboutToShow();
  EXPECT_FALSE(app_->RearPanelInstance);
  EXPECT_FALSE(app_->ProgramNameWindowInstance);
  EXPECT_TRUE(ActionOf("AppleAbout")->isEnabled());
  for (const auto& n : fileItems) EXPECT_TRUE(ActionOf(n)->isEnabled()) << n;
  for (const auto& n : programItems) EXPECT_TRUE(ActionOf(n)->isEnabled()) << n;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rearPanel) + std::to_string(c.storing) +
                 std::to_string(c.naming));
    rearPanel().SetVisible(c.rearPanel);
    app_->STORE_Status = c.storing;
    programNameWindow()->SetVisible(c.naming);
    // As the File menu opens.
    emit Main().MenuBar()->actions()[0]->menu()->aboutToShow();
    EXPECT_EQ(ActionOf("AppleAbout")->isEnabled(), c.about);
    for (const auto& n : fileItems) EXPECT_EQ(ActionOf(n)->isEnabled(), c.fileItems) << n;
    for (const auto& n : programItems) EXPECT_EQ(ActionOf(n)->isEnabled(), c.programItems) << n;
    for (const auto& n : always) EXPECT_TRUE(ActionOf(n)->isEnabled()) << n;
  }
  // The last case left the name window showing; both windows are hidden again after the loop.
  programNameWindow()->SetVisible(false);
  rearPanel().SetVisible(false);
}

// About swaps the main window for the rear panel at the same top and left, here 120 and 40.
TEST_F(MenuTest, AboutTurnsTheInstrumentAroundAndTheFileCommandsTurnItBack) {
  Main().SetTop(120);
  Main().SetLeft(40);
  app_->HandleMenuCommand("AppleAbout");
  RearPanel& panel = rearPanel();
  EXPECT_TRUE(panel.Visible());
  EXPECT_FALSE(Main().Visible());
  EXPECT_EQ(panel.Top(), 120);
  EXPECT_EQ(panel.Left(), 40);
  // Calling EnableMenuItems directly brings About's state up to date with the visible rear panel,
  // without opening a menu.
  app_->EnableMenuItems();
  EXPECT_FALSE(ActionOf("AppleAbout")->isEnabled());

  // Ctrl+O on the rear panel: the main window comes back where the panel
  // is, and the dialog is asked for; cancelling it changes nothing more.
  panel.SetTop(130);
  panel.SetLeft(50);
  // A copy of the program table, used to show that the cancelled dialog loaded nothing into it.
  const auto programs = app_->ProgramTable;
  Press(panel, Qt::Key_O, Qt::ControlModifier);
  EXPECT_TRUE(Main().Visible());
  EXPECT_FALSE(panel.Visible());
  EXPECT_EQ(Main().Top(), 130);
  EXPECT_EQ(Main().Left(), 50);
  EXPECT_EQ(world_.dialogs, std::vector<std::string>{"Select a Halvo Program file (.hsp)"});
  EXPECT_EQ(app_->ProgramTable, programs);
}

// Each shortcut in the list adds one dialog title to world_.dialogs, in the order the keys are
// pressed.
TEST_F(MenuTest, EachFileCommandAsksForItsFile) {
  const std::vector<std::pair<Qt::KeyboardModifiers, Qt::Key>> keys = {
      {Qt::ControlModifier, Qt::Key_O},
      {Qt::ControlModifier, Qt::Key_S},
      {Qt::ControlModifier | Qt::AltModifier, Qt::Key_O},
      {Qt::ControlModifier | Qt::AltModifier, Qt::Key_S},
      {Qt::ControlModifier | Qt::AltModifier, Qt::Key_T},
  };
  for (const auto& [modifiers, key] : keys) Press(Main(), key, modifiers);
  EXPECT_EQ(world_.dialogs, (std::vector<std::string>{
                                "Select a Halvo Program file (.hsp)",
                                "Save current patch as Halvo Program file",
                                "Select a Halvo Bank file (.hsb)",
                                "Save all programs as Halvo Bank file",
                                "Select a Scaleforge tuning file (.sgx)",
                            }));
  // While a store is under way the file commands are held off.
  app_->STORE_Status = true;
  // With STORE_Status set, Ctrl+O asks for no dialog, so the count stays at the 5 recorded above.
  Press(Main(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(world_.dialogs.size(), 5u);
}

// Up from 127 wraps to 0. Down from 0, pressed on the rear panel, wraps to 127. Row 0 shows the
// number in three digits.
TEST_F(MenuTest, ProgramUpAndDownWrapAroundFromEitherFace) {
  app_->CurrentProgram = 127;
  Press(Main(), Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(app_->CurrentProgram, 0);
  // rfind with position 0 only matches at the start of the string, so this is a prefix test.
  EXPECT_EQ(Row(0).rfind("Prog 000: ", 0), 0u) << Row(0);

  app_->HandleMenuCommand("AppleAbout");
  Press(rearPanel(), Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(app_->CurrentProgram, 127);
  EXPECT_EQ(Row(0).rfind("Prog 127: ", 0), 0u) << Row(0);

  // Not while the program-name window asks for a name.
  programNameWindow()->Show();
  Press(rearPanel(), Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(app_->CurrentProgram, 127);
  programNameWindow()->Hide();
}

// Ctrl+R presses the store button: the first press arms the store (the file
// commands are then held off, the program ones are not), Ctrl+Up picks the
// destination, the second press asks for the name and stores.
TEST_F(MenuTest, StoreProgramTakesBothStepsOfAStore) {
  // store.value is the button's pressed state, checked alongside STORE_Status at each step.
  NiceButton& store = Main().PROG_STORE_Button();
  ASSERT_FALSE(store.value);
  app_->HandleMenuCommand("AppleAbout");
  // Ctrl+R from the rear panel first brings the main window back, then arms the store.
  Press(rearPanel(), Qt::Key_R, Qt::ControlModifier);
  EXPECT_TRUE(Main().Visible());
  EXPECT_TRUE(store.value);
  EXPECT_TRUE(app_->STORE_Status);
  EXPECT_EQ(Row(3), "STORE PROG: select destination");

  // While the store is armed, Ctrl+O opens no dialog, but Ctrl+Up still works and moves the
  // destination from 0 to 1.
  Press(Main(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_TRUE(world_.dialogs.empty());
  Press(Main(), Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(app_->CurrentProgram, 1);

  // The name window, once it shows: a name and OK.
  bool answered = false;
  // The second Ctrl+R returns only once the name window is dismissed. The answer therefore comes
  // from a 5 ms timer that fires during that wait, types the name and clicks OK.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    const auto window = programNameWindow();
    if (!window->Visible()) return;
    poll.stop();
    window->ProgName().SetText("From The Menu");
    window->OK_Button().Click();
    answered = true;
  });
  poll.start(5);
  // After 5 seconds, an unanswered name window is closed so Press returns. answered then stays
  // false and the check below fails.
  QTimer::singleShot(5000, [&] {
    if (!answered) programNameWindow()->Close();
  });
  Press(Main(), Qt::Key_R, Qt::ControlModifier);
  EXPECT_TRUE(answered);
  EXPECT_FALSE(store.value);
  EXPECT_FALSE(app_->STORE_Status);
  EXPECT_EQ(app_->ProgramNames[1], "From The Menu");
  // The chosen slot receives both the typed name and the current parameters.
  EXPECT_EQ(app_->ProgramTable[1], app_->Param);
}

// Swap Tuning works from the rear panel and leaves the panel showing, unlike the file commands,
// which bring the main window back.
TEST_F(MenuTest, SwapTuningAndPanicActFromTheRearPanelToo) {
  app_->HandleMenuCommand("AppleAbout");
  Press(rearPanel(), Qt::Key_T, Qt::ControlModifier);
  EXPECT_TRUE(app_->CustomTuning);
  EXPECT_EQ(Row(1), "Tuning: Inverse 12-tone ET");
  EXPECT_TRUE(rearPanel().Visible());

  // 0x90 is a MIDI note-on status byte. Two notes, 60 and 64 at velocity 100, occupy voices before
  // the panic.
  app_->Allocate_Osc(0x90, 60, 100);
  app_->Allocate_Osc(0x90, 64, 100);
  ASSERT_NE(Voice(0).Stage(), StageIdle);
  // Ctrl+Alt+Period sets every voice idle and empties the list of held keys.
  Press(rearPanel(), Qt::Key_Period, Qt::ControlModifier | Qt::AltModifier);
  for (int v = 0; v < kVoiceCount; ++v) EXPECT_EQ(Voice(v).Stage(), StageIdle) << v;
  EXPECT_EQ(app_->KeyPressedArray.size(), 0u);
}

// Ctrl+Q requests a quit, sets Quitting, silences voice 0 and writes the preferences, whose first
// line is checked in full.
TEST_F(MenuTest, QuitRunsTheCloseSequenceOnce) {
  Press(Main(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(app_->QuitRequested());
  EXPECT_TRUE(app_->Quitting);
  EXPECT_FALSE(CoreAudioModule.Voice0->soundPlaying);
  const std::string written = start_up_test::ReadFile(world_.PreferencesFile());
  EXPECT_EQ(written.substr(0, written.find('\n')),
            "HALVO_SYNTH_PREFERENCES_V1.0 000 00105 -00026 12ET 01 ");

  // The windows' closes that follow find the program quitting already.
  start_up_test::WriteFile(world_.PreferencesFile(), "after the quit\n");
  Main().Close();
  rearPanel().Close();
  EXPECT_EQ(start_up_test::ReadFile(world_.PreferencesFile()), "after the quit\n");
}

}  // namespace
