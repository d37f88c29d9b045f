// The pan slider and the filter envelope. Bodies still to be written do nothing.
#include "main_window/RivurAvoruWindow.h"

void RivurAvoruWindow::PanSlider_ValueChanged() {}
void RivurAvoruWindow::FA1_Slider_ValueChanged() {}
void RivurAvoruWindow::FD1_Slider_ValueChanged() {}
void RivurAvoruWindow::FS1_Slider_ValueChanged() {}
void RivurAvoruWindow::FR1_Slider_ValueChanged() {}
void RivurAvoruWindow::FAMT1_Slider_ValueChanged() {}
void RivurAvoruWindow::ADSR_Dir_Button_Action() {}
