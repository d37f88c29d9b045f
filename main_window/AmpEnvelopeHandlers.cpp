// The amplitude envelope. Bodies still to be written do nothing.
#include "main_window/RivurAvoruWindow.h"

void RivurAvoruWindow::A1_Slider_ValueChanged() {}
void RivurAvoruWindow::D1_Slider_ValueChanged() {}
void RivurAvoruWindow::S1_Slider_ValueChanged() {}
void RivurAvoruWindow::R1_Slider_ValueChanged() {}
