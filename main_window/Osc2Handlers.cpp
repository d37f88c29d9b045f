// Oscillator 2: waveform, fine tune, level, footage, transpose, labels and sub-oscillator. Bodies
// still to be written do nothing.
#include "main_window/RivurAvoruWindow.h"

// Each body here is empty, so a change to oscillator 2's fine tune, level, footage or transpose
// stores no parameter and reaches no voice.
void RivurAvoruWindow::OSC2_Fine_Tune_Slider_ValueChanged() {}
void RivurAvoruWindow::OSC2_Level_Slider_Open() {}
void RivurAvoruWindow::OSC2_Level_Slider_ValueChanged() {}
void RivurAvoruWindow::OSC2_32_Button_Action() {}
void RivurAvoruWindow::OSC2_16_Button_Action() {}
void RivurAvoruWindow::OSC2_8_Button_Action() {}
void RivurAvoruWindow::OSC2_4_Button_Action() {}
void RivurAvoruWindow::OSC2_2_Button_Action() {}
void RivurAvoruWindow::OSC2_Transp_Up_Button_Action() {}
void RivurAvoruWindow::OSC2_Transpose_Action() {}
void RivurAvoruWindow::OSC2_Transp_Dn_Button_Action() {}
// Returns true, as the matching handlers for oscillators 1 and 3 do, but nothing acts on the press
// or its coordinates.
bool RivurAvoruWindow::OSC2_Text1_MouseDown(int32_t, int32_t) { return true; }
void RivurAvoruWindow::OSC2_Text1_MouseEnter() {}
void RivurAvoruWindow::OSC2_Text1_MouseExit() {}
bool RivurAvoruWindow::OSC2_Text2_MouseDown(int32_t, int32_t) { return true; }
void RivurAvoruWindow::OSC2_Text2_MouseEnter() {}
void RivurAvoruWindow::OSC2_Text2_MouseExit() {}
void RivurAvoruWindow::OSC2_WaveIndexDown_Action() {}
void RivurAvoruWindow::OSC2_WaveIndexUp_Action() {}
// Unlike the waveform fields of oscillators 1 and 3, focus changes here leave app().FocusSafe as
// it is.
void RivurAvoruWindow::OSC2_WaveName_GotFocus() {}
void RivurAvoruWindow::OSC2_WaveName_LostFocus() {}
bool RivurAvoruWindow::OSC2_WaveName_MouseDown(int32_t, int32_t) { return true; }
void RivurAvoruWindow::OSC2_WaveName_Open() {}
void RivurAvoruWindow::SubOSC2_Led_Action() {}
void RivurAvoruWindow::SubOSC2_Octave_Led_Action() {}
