// The two-press program store, with the program-name window answered through
// its own buttons, keys and close box: what is stored and written, what a
// cancel puts back, what the buttons do meanwhile, and the faults it must not
// have (a name that breaks the preferences, an unconfirmed store, buttons
// left off after a failed write).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "IconBoxTestSupport.h"
#include "MainWindowTestSupport.h"
#include "display/HalvoDisplay.h"
#include "display/ProgramMenu.h"
#include "main_window/DisplayRow.h"
#include "platform/IOException.h"
#include "platform/PushButton.h"
#include "platform/TextField.h"
#include "platform/TextFile.h"
#include "programs/ProgramText.h"
#include "skin/NiceButton.h"
#include "voice/VoiceVariables.h"

namespace {

namespace fs = std::filesystem;

class ProgramStore : public MainWindowTest {
 protected:
  ProgramStore() {
    app_->RivurAvoru = window_;
    W().SetBounds(100, 80, 851, 590);
    for (int p = 0; p < kProgramCount; ++p) {
      app_->ProgramNames[p] = "Sound " + std::to_string(p);
      app_->ProgramTable[p].fill(0);
      app_->ProgramTable[p][0] = static_cast<int16_t>(p + 1);
    }
    app_->Param = app_->ProgramTable[0];
    app_->ParamToTextAll();
    platform::setFileDialogHook(
        [this](platform::FileDialogKind, const platform::FileDialogRequest&) {
          ++dialogs_;
          return std::optional<fs::path>();
        });
  }

  // A press of the store button: it flips, then acts.
  void PressStore() {
    NiceButton& store = W().PROG_STORE_Button();
    store.ForceStatus(!store.value);
    store.OutsidePress();
  }
  // Selects (and loads) a program.
  void Select(int32_t program) { W().UpdateCurrentProgram(program - app_->CurrentProgram); }
  // The two presses of a store into `to` from the program current now, the
  // window answered by answer.
  void StoreInto(int32_t to, std::function<void(ProgramNameWindow&)> answer,
                 bool mayStayUp = false) {
    PressStore();
    W().UpdateCurrentProgram(to - app_->CurrentProgram);
    answerNameWindow(std::move(answer), mayStayUp);
    PressStore();
  }
  void Store(int32_t from, int32_t to, std::function<void(ProgramNameWindow&)> answer,
             bool mayStayUp = false) {
    Select(from);
    StoreInto(to, std::move(answer), mayStayUp);
  }
  static std::function<void(ProgramNameWindow&)> Typing(const std::string& name) {
    return [name](ProgramNameWindow& w) {
      w.ProgName().SetText(name);
      w.OK_Button().Push();
    };
  }
  static void Cancel(ProgramNameWindow& w) { w.Canc_Button().Push(); }

  std::string Row(int row) { return main_window::DisplayRowText(W().Display(), row); }
  std::vector<NiceButton*> FileButtons() {
    return {&W().LoadBank_Button(), &W().SaveBank_Button(), &W().LoadTuning_Button(),
            &W().PROG_LOAD_Button(), &W().PROG_SAVE_Button()};
  }
  void ExpectAllButtonsBack() {
    for (NiceButton* b : FileButtons()) EXPECT_TRUE(b->Enabled()) << b->Name();
    EXPECT_TRUE(W().PROG_UP_Button().Enabled());
    EXPECT_TRUE(W().PROG_DOWN_Button().Enabled());
    EXPECT_FALSE(app_->StopAction);
    EXPECT_FALSE(app_->STORE_Status);
    EXPECT_FALSE(W().PROG_STORE_Button().value);
  }
  std::vector<std::string> PreferencesLines() {
    return platform::SplitLines(
        platform::ReadTextFile(platform::FolderItem(startUp_.PreferencesFile())));
  }

  int dialogs_ = 0;
};

TEST_F(ProgramStore, TheFirstPressAsksForADestinationAndHoldsTheFileButtons) {
  W().UpdateCurrentProgram(4);
  PressStore();
  EXPECT_TRUE(app_->STORE_Status);
  EXPECT_TRUE(app_->StopAction);
  EXPECT_EQ(app_->ParkCurrentProgram, 4);
  EXPECT_EQ(Row(3), "STORE PROG: select destination");
  EXPECT_EQ(Row(4), "program and press store again");
  for (NiceButton* b : FileButtons()) EXPECT_FALSE(b->Enabled()) << b->Name();
  EXPECT_TRUE(W().PROG_UP_Button().Enabled());
}

TEST_F(ProgramStore, OkStoresTheEditBufferUnderTheTypedNameAndWritesThePreferences) {
  Select(0);
  app_->Param[0] = 4242;
  bool checked = false;
  StoreInto(3, [&](ProgramNameWindow& w) {
    // What the user sees while the name is asked for.
    EXPECT_EQ(w.Title(), "Store current patch as Program 003");
    EXPECT_EQ(w.Left(), 100 + 612);
    EXPECT_EQ(w.Top(), 80 + 116);
    EXPECT_EQ(w.ProgName().Text(), "Sound 0");
    EXPECT_EQ(w.ProgName().SelStart(), 7);
    EXPECT_EQ(Row(3), " ");
    EXPECT_EQ(Row(4), "Acquiring program name...");
    EXPECT_FALSE(W().PROG_UP_Button().Enabled());
    EXPECT_FALSE(W().PROG_DOWN_Button().Enabled());
    for (NiceButton* b : FileButtons()) EXPECT_FALSE(b->Enabled()) << b->Name();
    checked = true;
    Typing("Warm Pad")(w);
  });
  EXPECT_TRUE(checked);
  EXPECT_EQ(app_->ProgramNames[3], "Warm Pad");
  EXPECT_EQ(app_->ProgramTable[3][0], 4242);
  EXPECT_EQ(app_->CurrentProgram, 3);
  EXPECT_EQ(W().Display().MenuSelection, 3);
  EXPECT_EQ(W().Display().Menu->Child(3)->Text(), "Program 003: Warm Pad");
  EXPECT_EQ(Row(0), "Prog 003: Warm Pad");
  EXPECT_EQ(Row(4), "Program stored in memory (003)");
  ExpectAllButtonsBack();
  EXPECT_FALSE(programNameWindow()->Visible());

  const std::vector<std::string> lines = PreferencesLines();
  ASSERT_EQ(lines.size(), 266u);
  EXPECT_EQ(programs::ParseHeaderLine(lines[0]).program, 3);
  EXPECT_EQ(lines[programs::NameEntry(3)], "Warm Pad");
  EXPECT_EQ(lines[programs::ValuesEntry(3)], programs::FormatValuesLine(app_->Param));
  EXPECT_EQ(lines[programs::ValuesEntry(3)].substr(0, 5), "4242 ");
}

TEST_F(ProgramStore, CancelAndTheCloseBoxPutTheSourceBackAndWriteNothing) {
  // A store confirmed earlier must not make a later close box confirm.
  Store(0, 1, Typing("First"));
  fs::remove(startUp_.PreferencesFile());
  const struct {
    const char* name;
    std::function<void(ProgramNameWindow&)> answer;
  } ways[] = {
      {"Cancel", Cancel},
      {"close box", [](ProgramNameWindow& w) { w.Frame().close(); }},
      {"Escape",
       [](ProgramNameWindow& w) { icon_box_testing::typeKey(w.Frame(), Qt::Key_Escape); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    Select(5);
    app_->Param[0] = 321;
    app_->ChangeMode = true;
    StoreInto(9, way.answer);
    EXPECT_EQ(app_->ProgramNames[9], "Sound 9");
    EXPECT_EQ(app_->ProgramTable[9][0], 10);
    EXPECT_EQ(app_->CurrentProgram, 5);
    EXPECT_EQ(W().Display().MenuSelection, 5);
    EXPECT_EQ(Row(0), "Prog 005: Sound 5");
    EXPECT_EQ(Row(3), " ");
    EXPECT_EQ(Row(4), " ");
    // The edits stay, still marked as edits.
    EXPECT_EQ(app_->Param[0], 321);
    EXPECT_TRUE(app_->ChangeMode);
    EXPECT_FALSE(app_->UserOK);
    ExpectAllButtonsBack();
    EXPECT_FALSE(fs::exists(startUp_.PreferencesFile()));
  }
}

TEST_F(ProgramStore, ReturnPressesOkAndAnEmptyNameIsStoredEmpty) {
  Store(2, 2, [](ProgramNameWindow& w) {
    w.ProgName().SetText("");
    icon_box_testing::typeKey(w.Frame(), Qt::Key_Return);
  });
  EXPECT_EQ(app_->ProgramNames[2], "");
  EXPECT_EQ(Row(0), "Prog 002: ");
  EXPECT_EQ(W().Display().Menu->Child(2)->Text(), "Program 002: ");
}

// One line of the preferences file per name: a pasted line break or any
// other control character must not reach it.
TEST_F(ProgramStore, ControlCharactersInTheNameBecomeSpaces) {
  Store(0, 6, [](ProgramNameWindow& w) {
    w.ProgName().SetText("A\tB");
    w.OK_Button().Push();
  });
  EXPECT_EQ(app_->ProgramNames[6], "A B");
  // Whatever the field lets through, the stored name is clean.
  app_->UserProgramName.clear();
  Store(0, 7, [](ProgramNameWindow& w) {
    w.ProgName().SetText("X");
    w.OK_Button().Push();
    app().UserProgramName = "Line\nBreak\r";
  });
  EXPECT_EQ(app_->ProgramNames[7], "Line Break ");
  EXPECT_EQ(PreferencesLines().size(), 266u);
}

TEST_F(ProgramStore, TheFieldStartsWithTheSourcesNameOrEmptyForAnEmptySlot) {
  app_->ProgramNames[0] =
      "\xC3\x9C"
      "ber \xE2\x99\xAA";  // "Über ♪"
  app_->ProgramNames[1] = start_up_testing::kEmptySlotName;
  Store(0, 0, [](ProgramNameWindow& w) {
    EXPECT_EQ(w.ProgName().Text(),
              "\xC3\x9C"
              "ber \xE2\x99\xAA");
    EXPECT_EQ(w.ProgName().SelStart(), 6);
    Cancel(w);
  });
  Store(1, 0, [](ProgramNameWindow& w) {
    EXPECT_EQ(w.ProgName().Text(), "");
    Cancel(w);
  });
}

TEST_F(ProgramStore, EachStoreGetsAWindowOfItsOwn) {
  ProgramNameWindow* first = nullptr;
  Store(0, 10, [&first](ProgramNameWindow& w) {
    first = &w;
    w.ProgName().SetText("typed but cancelled");
    Cancel(w);
  });
  Store(11, 12, [&first](ProgramNameWindow& w) {
    EXPECT_NE(&w, first);
    EXPECT_EQ(w.Title(), "Store current patch as Program 012");
    EXPECT_EQ(w.ProgName().Text(), "Sound 11");
    Cancel(w);
  });
}

// While the name is asked for, a further store press only switches the
// button off, the file buttons do nothing, and panic still silences.
TEST_F(ProgramStore, WhileTheNameIsAskedForOnlyPanicAndTheTuningSwapAct) {
  app_->Allocate_Osc(0x90, 60, 100);
  ASSERT_NE(V00.Stage(), StageIdle);
  Store(0, 4, [this](ProgramNameWindow& w) {
    PressStore();
    EXPECT_FALSE(W().PROG_STORE_Button().value);
    EXPECT_FALSE(app_->STORE_Status);
    EXPECT_TRUE(w.Visible());
    for (NiceButton* b : FileButtons()) b->OutsidePress();
    EXPECT_EQ(dialogs_, 0);
    W().Panic_Button().OutsidePress();
    EXPECT_EQ(V00.Stage(), StageIdle);
    const std::string tuning = app_->CurrentTuningName;
    W().SwapTuning_Button().OutsidePress();
    EXPECT_NE(app_->CurrentTuningName, tuning);
    Cancel(w);
  });
  EXPECT_EQ(app_->ProgramNames[4], "Sound 4");
  ExpectAllButtonsBack();
}

// A quit while the name is asked for ends the window's loop without either
// button: nothing is stored, and the shut-down's preferences hold the old
// program.
TEST_F(ProgramStore, AQuitDuringTheNameEntryStoresNothing) {
  Store(0, 1, Typing("Confirmed"));
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  guard.start(10000);
  QTimer::singleShot(0, [this] {
    Store(
        2, 8, [this](ProgramNameWindow&) { app_->Quit(0); }, true);
  });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(app_->Quitting);
  EXPECT_EQ(app_->ProgramNames[8], "Sound 8");
  EXPECT_FALSE(programNameWindow()->Visible());
  const std::vector<std::string> lines = PreferencesLines();
  ASSERT_EQ(lines.size(), 266u);
  EXPECT_EQ(lines[programs::NameEntry(8)], "Sound 8");
  EXPECT_EQ(lines[programs::NameEntry(1)], "Confirmed");
}

// A preferences write that fails keeps the stored program in memory, gives
// the buttons back and lets documents in again; the failure is reported.
TEST_F(ProgramStore, AFailedWriteStillGivesTheButtonsBack) {
  fs::create_directories(startUp_.PreferencesFile() / "in the way");
  W().UpdateCurrentProgram(0);
  PressStore();
  answerNameWindow(Typing("Kept"));
  EXPECT_THROW(PressStore(), platform::IOException);
  EXPECT_EQ(app_->ProgramNames[0], "Kept");
  EXPECT_NE(Row(4), "Program stored in memory (000)");
  ExpectAllButtonsBack();
}

}  // namespace
