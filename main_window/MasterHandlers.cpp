// The master section: volume, tune and analog warmth. Bodies still to be written do nothing.
#include "main_window/RivurAvoruWindow.h"

void RivurAvoruWindow::Volume_Slider_Open() {}
void RivurAvoruWindow::Volume_Slider_ValueChanged() {}
void RivurAvoruWindow::Tune_Slider_ValueChanged() {}
bool RivurAvoruWindow::Master_Text1_MouseDown(int32_t, int32_t) { return true; }
void RivurAvoruWindow::Master_Text1_MouseEnter() {}
void RivurAvoruWindow::Master_Text1_MouseExit() {}
void RivurAvoruWindow::ANA_Slider_ValueChanged() {}
