// The filter section: cutoff, resonance and saturation. Bodies still to be written do nothing.
#include "main_window/RivurAvoruWindow.h"

void RivurAvoruWindow::CutoffSlider_ValueChanged() {}
void RivurAvoruWindow::CutoffSlider_Open() {}
void RivurAvoruWindow::ResoSlider_ValueChanged() {}
void RivurAvoruWindow::Sat_Slider_ValueChanged() {}
