// The file, tuning and program buttons. The five file operations do nothing
// while a program is being named; panic and the tuning swap always act.
#include <optional>

#include "app/App.h"
#include "main_window/ProgramNameWindow.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/FolderItem.h"

void RivurAvoruWindow::LoadBank_Button_Action() {
  if (ProgramNameWindowShows()) return;
  app().LoadBankFile(std::nullopt);
}

void RivurAvoruWindow::SaveBank_Button_Action() {
  if (ProgramNameWindowShows()) return;
  app().SaveBankFile();
}

void RivurAvoruWindow::Panic_Button_Action() { StopSoundSoft(); }

void RivurAvoruWindow::LoadTuning_Button_Action() {
  if (ProgramNameWindowShows()) return;
  app().LoadTuningFile(std::nullopt);
}

void RivurAvoruWindow::SwapTuning_Button_Action() { SwapInternalTuning(); }

void RivurAvoruWindow::PROG_LOAD_Button_Action() {
  if (ProgramNameWindowShows()) return;
  app().LoadProgramFile(std::nullopt);
}

void RivurAvoruWindow::PROG_SAVE_Button_Action() {
  if (ProgramNameWindowShows()) return;
  app().SaveProgramFile();
}

void RivurAvoruWindow::PROG_DOWN_Button_Action() { UpdateCurrentProgram(-1); }
void RivurAvoruWindow::PROG_UP_Button_Action() { UpdateCurrentProgram(+1); }
void RivurAvoruWindow::PROG_STORE_Button_Action() { StoreProgram(); }
