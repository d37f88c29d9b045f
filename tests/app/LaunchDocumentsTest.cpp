// Documents given at launch, and documents opened while the synthesizer
// runs: program and bank files load, other files are refused, and the
// start-up runs exactly once whatever they do.
#include <gtest/gtest.h>

#include <QWidget>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "StartUpTestSupport.h"
#include "app/ErrorCodes.h"
#include "main_window/RearPanel.h"
#include "programs/ProgramText.h"

namespace {

using start_up_test::ProgramFileText;
using start_up_test::WriteFile;

// Files of the default program: what the panel shows of them is exactly
// what they hold, so loading them marks nothing as edited.

std::string BankFileText(const ParamSet& values) {
  std::string text = std::string(programs::kBankFileHeader) + "\n";
  for (int p = 0; p < 128; ++p) {
    text += "Bank " + std::to_string(p) + "\n" + programs::FormatValuesLine(values) + "\n";
  }
  return text;
}

std::string UnableToOpen(const std::string& name) { return ErrorCodes::UnableToOpenMessage(name); }

class LaunchDocuments : public StartUpTest {
 protected:
  LaunchDocuments() {
    app_->ParameterInit();
    WriteFile(world_.Document("prog.hsp"), ProgramFileText(app_->Param, "Sine Lead"));
    WriteFile(world_.Document("bank.hsb"), BankFileText(app_->Param));
    WriteFile(world_.Document("scale.sgx"), "! scale\n");
    WriteFile(world_.Document("notes.txt"), "notes\n");
    WriteFile(world_.Document("other.txt"), "other\n");
  }
};

TEST_F(LaunchDocuments, EachLaunchStartsOnceAndShowsWhatBecameOfItsDocuments) {
  struct Case {
    const char* name;
    std::vector<std::string> documents;
    std::vector<std::string> messages;
    std::string row4;
    std::optional<std::pair<int, std::string>> program;  // slot and its name
  };
  const std::vector<Case> cases = {
      {"none", {}, {}, "Welcome to the Halvo Corvent!", std::nullopt},
      {"a program", {"prog.hsp"}, {}, "Prog file: prog.hsp", std::pair(0, "Sine Lead")},
      {"a bank", {"bank.hsb"}, {}, "Bank file: bank.hsb", std::pair(5, "Bank 5")},
      {"a tuning file",
       {"scale.sgx"},
       {UnableToOpen("scale.sgx")},
       "Welcome to the Halvo Corvent!",
       std::nullopt},
      {"a missing program file", {"gone.hsp"}, {}, "Error: wrong file format", std::nullopt},
      {"two other files",
       {"notes.txt", "other.txt"},
       {UnableToOpen("notes.txt")},
       "Error: wrong file format",
       std::nullopt},
      // The failed load still ends the start-up: the next document loads into
      // this synthesizer instead of starting a second one.
      {"a missing then a good program",
       {"gone.hsp", "prog.hsp"},
       {},
       "Prog file: prog.hsp",
       std::pair(0, "Sine Lead")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app_.reset();
    CoreAudioModule.Release();
    world_.messages.clear();
    world_.Midi().ClearConnectionLog();
    const int startUpsBefore = StartUps();
    app_ = NewAppInstance();
    std::vector<start_up_test::fs::path> paths;
    for (const auto& d : c.documents) paths.push_back(world_.Document(d));
    Launch(paths);

    EXPECT_EQ(StartUps() - startUpsBefore, 1);
    EXPECT_EQ(world_.messages, c.messages);
    ASSERT_TRUE(app_->RivurAvoru);
    EXPECT_TRUE(app_->RivurAvoru->Visible());
    EXPECT_TRUE(app_->AlreadyRunning);
    EXPECT_FALSE(app_->StopAction);
    EXPECT_EQ(Row(4), c.row4);
    if (c.program) {
      EXPECT_EQ(app_->ProgramNames[c.program->first], c.program->second);
    }
  }
}

// A document that arrives while the start-up waits in one of its message
// boxes (a later launch hands it over) is dropped, not started up inside
// the start-up.
TEST_F(LaunchDocuments, ADocumentDuringTheStartUpsMessageBoxIsDropped) {
  world_.Midi().FailPortWith("outport", 9);
  platform::setMessageBoxHook([this](const std::string& text) {
    world_.messages.push_back(text);
    app_->Event_OpenDocument(platform::FolderItem(world_.Document("prog.hsp")));
  });
  Launch();
  EXPECT_EQ(world_.messages, std::vector<std::string>{"Error: 9"});
  EXPECT_EQ(StartUps(), 1);
  EXPECT_EQ(Row(4), "Welcome to the Halvo Corvent!");
  EXPECT_NE(app_->ProgramNames[0], "Sine Lead");
}

class OpeningWhileRunning : public LaunchDocuments {
 protected:
  OpeningWhileRunning() { Launch(); }
  void Open(const std::string& name) { app_->OpenDocuments({world_.Document(name).string()}); }
};

TEST_F(OpeningWhileRunning, ABankWhileTheRearPanelShowsBringsTheMainWindowBackInItsPlace) {
  RivurAvoruWindow& main = *app_->RivurAvoru;
  app_->AppleAbout_Action();
  RearPanel& panel = rearPanel();
  ASSERT_TRUE(panel.Visible());
  panel.SetTop(140);
  panel.SetLeft(30);

  Open("bank.hsb");
  EXPECT_TRUE(main.Visible());
  EXPECT_FALSE(panel.Visible());
  EXPECT_EQ(main.Top(), 140);
  EXPECT_EQ(main.Left(), 30);
  EXPECT_EQ(Row(4), "Bank file: bank.hsb");
  EXPECT_EQ(app_->ProgramNames[127], "Bank 127");
  EXPECT_EQ(StartUps(), 1);
}

TEST_F(OpeningWhileRunning, AnotherKindOfFileIsRefusedOnTheDisplayAndTheRearPanelStays) {
  app_->AppleAbout_Action();
  Open("notes.txt");
  EXPECT_TRUE(rearPanel().Visible());
  EXPECT_FALSE(app_->RivurAvoru->Visible());
  EXPECT_EQ(Row(4), "Error: wrong file format");
  EXPECT_TRUE(world_.messages.empty());
}

TEST_F(OpeningWhileRunning, NothingIsOpenedWhileAModalStepRuns) {
  app_->StopAction = true;
  Open("prog.hsp");
  Open("notes.txt");
  EXPECT_EQ(Row(4), "Welcome to the Halvo Corvent!");
  EXPECT_TRUE(world_.messages.empty());
  app_->StopAction = false;
  Open("prog.hsp");
  EXPECT_EQ(Row(4), "Prog file: prog.hsp");
  EXPECT_EQ(app_->ProgramNames[0], "Sine Lead");
}

// A later launch without documents only brings the running program
// forward.
TEST_F(OpeningWhileRunning, ALaunchWithoutDocumentsBringsTheWindowForward) {
  QWidget& frame = app_->RivurAvoru->Frame();
  frame.setWindowState(Qt::WindowMinimized);
  app_->OpenDocuments({});
  EXPECT_FALSE(frame.windowState() & Qt::WindowMinimized);
  EXPECT_TRUE(app_->RivurAvoru->Visible());
  EXPECT_EQ(Row(4), "Welcome to the Halvo Corvent!");
  EXPECT_TRUE(world_.messages.empty());
  EXPECT_EQ(StartUps(), 1);
}

}  // namespace
