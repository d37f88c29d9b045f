// The main window's own events, its life cycle and the program selection and
// store that the rest of the program calls on it. Bodies still to be written
// do nothing, and answer what lets the program run on.
#include "main_window/RivurAvoruWindow.h"

void RivurAvoruWindow::Event_Open() {}
void RivurAvoruWindow::Event_Activate() {}
bool RivurAvoruWindow::Event_CancelClose(bool) { return false; }
void RivurAvoruWindow::Event_Deactivate() {}
void RivurAvoruWindow::Event_Close() {}

void RivurAvoruWindow::Init() {}
void RivurAvoruWindow::Only_Main_LED_ON() {}
void RivurAvoruWindow::UpdateCurrentProgram(int32_t) {}
void RivurAvoruWindow::SavePreferencesFile() {}
void RivurAvoruWindow::StoreProgram() {}
void RivurAvoruWindow::DisableFileButtons() {}
void RivurAvoruWindow::EnableFileButtons() {}
void RivurAvoruWindow::RefreshProgramMenu() {}
