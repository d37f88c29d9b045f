// Oscillator 3: waveform, fine tune, level, footage, transpose, labels and sub-oscillator. Bodies
// still to be written do nothing.
#include "main_window/RivurAvoruWindow.h"

void RivurAvoruWindow::OSC3_Fine_Tune_Slider_ValueChanged() {}
void RivurAvoruWindow::OSC3_Level_Slider_Open() {}
void RivurAvoruWindow::OSC3_Level_Slider_ValueChanged() {}
void RivurAvoruWindow::OSC3_32_Button_Action() {}
void RivurAvoruWindow::OSC3_16_Button_Action() {}
void RivurAvoruWindow::OSC3_8_Button_Action() {}
void RivurAvoruWindow::OSC3_4_Button_Action() {}
void RivurAvoruWindow::OSC3_2_Button_Action() {}
void RivurAvoruWindow::OSC3_Transp_Up_Button_Action() {}
void RivurAvoruWindow::OSC3_Transpose_Action() {}
void RivurAvoruWindow::OSC3_Transp_Dn_Button_Action() {}
bool RivurAvoruWindow::OSC3_Text1_MouseDown(int32_t, int32_t) { return true; }
void RivurAvoruWindow::OSC3_Text1_MouseEnter() {}
void RivurAvoruWindow::OSC3_Text1_MouseExit() {}
bool RivurAvoruWindow::OSC3_Text2_MouseDown(int32_t, int32_t) { return true; }
void RivurAvoruWindow::OSC3_Text2_MouseEnter() {}
void RivurAvoruWindow::OSC3_Text2_MouseExit() {}
void RivurAvoruWindow::OSC3_WaveIndexUp_Action() {}
void RivurAvoruWindow::OSC3_WaveIndexDown_Action() {}
void RivurAvoruWindow::OSC3_WaveName_GotFocus() {}
void RivurAvoruWindow::OSC3_WaveName_LostFocus() {}
bool RivurAvoruWindow::OSC3_WaveName_MouseDown(int32_t, int32_t) { return true; }
void RivurAvoruWindow::OSC3_WaveName_Open() {}
void RivurAvoruWindow::SubOSC3_Led_Action() {}
void RivurAvoruWindow::SubOSC3_Octave_Led_Action() {}
