// The menu bar's commands: the application's handlers, bound by item name,
// and the rules that enable the items before a menu opens or a shortcut
// acts.
#include "app/MenuHandlers.h"

#include "app/App.h"
#include "app/MenuBar1.h"
#include "main_window/ProgramNameWindow.h"
#include "main_window/RearPanel.h"
#include "main_window/RivurAvoruWindow.h"
#include "main_window/WindowExchange.h"
#include "skin/NiceButton.h"

void ApplicationAddMenuHandlers(App& application) {
  App* a = &application;
  application.AddMenuHandler("AppleAbout", [a] { return a->AppleAbout_Action(); });
  application.AddMenuHandler("FileLoadProgram", [a] { return a->FileLoadProgram_Action(); });
  application.AddMenuHandler("FileSaveProgram", [a] { return a->FileSaveProgram_Action(); });
  application.AddMenuHandler("FileLoadBank", [a] { return a->FileLoadBank_Action(); });
  application.AddMenuHandler("FileSaveBank", [a] { return a->FileSaveBank_Action(); });
  application.AddMenuHandler("FileLoadTuning", [a] { return a->FileLoadTuning_Action(); });
  application.AddMenuHandler("ProgramProgUp", [a] { return a->ProgramProgUp_Action(); });
  application.AddMenuHandler("ProgramProgDown", [a] { return a->ProgramProgDown_Action(); });
  application.AddMenuHandler("ProgramProgStore", [a] { return a->ProgramProgStore_Action(); });
  application.AddMenuHandler("OtherPanic", [a] { return a->OtherPanic_Action(); });
  application.AddMenuHandler("OtherSwapTuning", [a] { return a->OtherSwapTuning_Action(); });
  application.AddMenuHandler("Untitled", [a] { return a->Untitled_Action(); });
}

void App::Event_EnableMenuItems() {
  // A window not made yet is not shown: asking must not make it. Making the
  // rear panel paints its whole backdrop, which at the first menu or
  // shortcut would hold up the voices' render for a buffer or more.
  AppleAbout().SetEnabled(!(RearPanelInstance && RearPanelInstance->Visible()));

  const bool naming = ProgramNameWindowShows();
  const bool fileItems = !(STORE_Status || naming);
  FileLoadProgram().SetEnabled(fileItems);
  FileSaveProgram().SetEnabled(fileItems);
  FileLoadBank().SetEnabled(fileItems);
  FileSaveBank().SetEnabled(fileItems);
  FileLoadTuning().SetEnabled(fileItems);

  ProgramProgUp().SetEnabled(!naming);
  ProgramProgDown().SetEnabled(!naming);
  ProgramProgStore().SetEnabled(!naming);
}

bool App::AppleAbout_Action() {
  RearPanel& panel = rearPanel();
  if (!panel.Visible()) main_window::TurnTo(MainWindow(), panel);
  return true;
}

bool App::FileLoadProgram_Action() {
  BringMainWindowBack();
  LoadProgramFile(std::nullopt);
  return true;
}

bool App::FileSaveProgram_Action() {
  BringMainWindowBack();
  SaveProgramFile();
  return true;
}

bool App::FileLoadBank_Action() {
  BringMainWindowBack();
  LoadBankFile(std::nullopt);
  return true;
}

bool App::FileSaveBank_Action() {
  BringMainWindowBack();
  SaveBankFile();
  return true;
}

bool App::FileLoadTuning_Action() {
  BringMainWindowBack();
  LoadTuningFile(std::nullopt);
  return true;
}

bool App::ProgramProgUp_Action() {
  MainWindow().UpdateCurrentProgram(1);
  return true;
}

bool App::ProgramProgDown_Action() {
  MainWindow().UpdateCurrentProgram(-1);
  return true;
}

bool App::ProgramProgStore_Action() {
  BringMainWindowBack();
  // What a press of the store button does: it changes state, then its
  // handler takes the store's next step.
  NiceButton& store = MainWindow().Find<NiceButton>("PROG_STORE_Button");
  store.ForceStatus(!store.value);
  store.OutsidePress();
  return true;
}

bool App::OtherPanic_Action() {
  MainWindow().StopSoundSoft();
  return true;
}

bool App::OtherSwapTuning_Action() {
  MainWindow().SwapInternalTuning();
  return true;
}

bool App::Untitled_Action() { return true; }
