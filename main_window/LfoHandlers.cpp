// The LFO section: speed, depth and delay, the four routing switches, sync and the waveform
// selector. Bodies still to be written do nothing.
#include "main_window/RivurAvoruWindow.h"

void RivurAvoruWindow::LFO1_Slider3_ValueChanged() {}
void RivurAvoruWindow::LFO1_Slider1_ValueChanged() {}
void RivurAvoruWindow::LFO1_Slider2_ValueChanged() {}
void RivurAvoruWindow::VBR_Button_Action() {}
void RivurAvoruWindow::WAH_Button_Action() {}
void RivurAvoruWindow::TRM_Button_Action() {}
void RivurAvoruWindow::LFO_Sync_Button_Action() {}
void RivurAvoruWindow::PAN_Button_Action() {}
void RivurAvoruWindow::LFO_Waveform_Canvas_GotFocus() {}
void RivurAvoruWindow::LFO_Waveform_Canvas_LostFocus() {}
void RivurAvoruWindow::LFO_Waveform_Canvas_Open() {}
bool RivurAvoruWindow::LFO_Waveform_Canvas_MouseDown(int32_t, int32_t) { return true; }
