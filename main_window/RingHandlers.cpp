// The ring modulator. Bodies still to be written do nothing.
#include "main_window/RivurAvoruWindow.h"

void RivurAvoruWindow::RDep_Slider_ValueChanged() {}
void RivurAvoruWindow::RFreq_Slider_ValueChanged() {}
void RivurAvoruWindow::RING_Slow_Button_Action() {}
void RivurAvoruWindow::RING_Fast_Button_Action() {}
