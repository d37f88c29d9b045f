// Oscillator 1: waveform, fine tune, level, footage, transpose, labels and sub-oscillator. Bodies
// still to be written do nothing.
#include "main_window/RivurAvoruWindow.h"

void RivurAvoruWindow::OSC1_WaveName_GotFocus() {}
void RivurAvoruWindow::OSC1_WaveName_LostFocus() {}
void RivurAvoruWindow::OSC1_WaveName_Open() {}
bool RivurAvoruWindow::OSC1_WaveName_MouseDown(int32_t, int32_t) { return true; }
void RivurAvoruWindow::OSC1_Fine_Tune_Slider_ValueChanged() {}
void RivurAvoruWindow::OSC1_Level_Slider_Open() {}
void RivurAvoruWindow::OSC1_Level_Slider_ValueChanged() {}
void RivurAvoruWindow::OSC1_32_Button_Action() {}
void RivurAvoruWindow::OSC1_16_Button_Action() {}
void RivurAvoruWindow::OSC1_8_Button_Action() {}
void RivurAvoruWindow::OSC1_4_Button_Action() {}
void RivurAvoruWindow::OSC1_Transpose_Action() {}
void RivurAvoruWindow::OSC1_Transp_Up_Button_Action() {}
void RivurAvoruWindow::OSC1_Transp_Dn_Button_Action() {}
bool RivurAvoruWindow::OSC1_Text1_MouseDown(int32_t, int32_t) { return true; }
void RivurAvoruWindow::OSC1_Text1_MouseEnter() {}
void RivurAvoruWindow::OSC1_Text1_MouseExit() {}
void RivurAvoruWindow::OSC1_Text2_MouseEnter() {}
void RivurAvoruWindow::OSC1_Text2_MouseExit() {}
bool RivurAvoruWindow::OSC1_Text2_MouseDown(int32_t, int32_t) { return true; }
void RivurAvoruWindow::OSC1_2_Button_Action() {}
void RivurAvoruWindow::OSC1_WaveIndexDown_Action() {}
void RivurAvoruWindow::OSC1_WaveIndexUp_Action() {}
void RivurAvoruWindow::SubOSC1_Led_Action() {}
void RivurAvoruWindow::SubOSC1_Octave_Led_Action() {}
