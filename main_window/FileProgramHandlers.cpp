// The file, tuning and program buttons. Bodies still to be written do nothing.
#include "main_window/RivurAvoruWindow.h"

void RivurAvoruWindow::LoadBank_Button_Action() {}
void RivurAvoruWindow::SaveBank_Button_Action() {}
void RivurAvoruWindow::Panic_Button_Action() {}
void RivurAvoruWindow::LoadTuning_Button_Action() {}
void RivurAvoruWindow::SwapTuning_Button_Action() {}
void RivurAvoruWindow::PROG_LOAD_Button_Action() {}
void RivurAvoruWindow::PROG_SAVE_Button_Action() {}
void RivurAvoruWindow::PROG_DOWN_Button_Action() {}
void RivurAvoruWindow::PROG_UP_Button_Action() {}
void RivurAvoruWindow::PROG_STORE_Button_Action() {}
