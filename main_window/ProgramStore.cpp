// The file buttons that a program store holds off while it is under way.
#include "main_window/RivurAvoruWindow.h"
#include "skin/NiceButton.h"

void RivurAvoruWindow::DisableFileButtons() {
  LoadBank_Button().Disable();
  SaveBank_Button().Disable();
  LoadTuning_Button().Disable();
  PROG_LOAD_Button().Disable();
  PROG_SAVE_Button().Disable();
}

void RivurAvoruWindow::EnableFileButtons() {
  LoadBank_Button().Enable();
  SaveBank_Button().Enable();
  LoadTuning_Button().Enable();
  PROG_LOAD_Button().Enable();
  PROG_SAVE_Button().Enable();
}

// Waiting for the program memory's store and preferences text.
void RivurAvoruWindow::StoreProgram() {}
void RivurAvoruWindow::SavePreferencesFile() {}
