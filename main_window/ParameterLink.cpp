// The parameter-to-engine link: the window's methods that turn a parameter
// value into the voices' variables, and the program's load into the panel.
// Bodies still to be written do nothing.
#include "main_window/RivurAvoruWindow.h"
#include "main_window/StopSoundSoft.h"

void RivurAvoruWindow::SetPan() {}
void RivurAvoruWindow::Init_ADSR() {}
double RivurAvoruWindow::CleverBend(int32_t, double, double) { return 0.0; }
void RivurAvoruWindow::StopSound() {}
void RivurAvoruWindow::UpdateCurrentWaveform(int32_t, int32_t, int32_t) {}
void RivurAvoruWindow::IncreaseWaveform(int32_t) {}
void RivurAvoruWindow::DecreaseWaveform(int32_t) {}
void RivurAvoruWindow::FilterFactorsRefresh() {}
void RivurAvoruWindow::ChangeRange(int32_t, float) {}
void RivurAvoruWindow::ChangeDetune(int32_t, int16_t) {}
void RivurAvoruWindow::ChangeMasterTune(float) {}
void RivurAvoruWindow::ParameterPass() {}
void RivurAvoruWindow::ChangeLevel(int16_t, int16_t) {}
void RivurAvoruWindow::ChangeModeDisplay(int32_t) {}
void RivurAvoruWindow::UpdateModSwitch(uint8_t, int32_t) {}
void RivurAvoruWindow::UpdateSubOscillator(int32_t, int32_t) {}
void RivurAvoruWindow::SetTranspose(int32_t) {}
void RivurAvoruWindow::UpdateSubOscillatorOctave(int32_t, int32_t) {}
void RivurAvoruWindow::SwapInternalTuning() {}
// Silences the four voices at once and clears the key state.
void RivurAvoruWindow::StopSoundSoft() { main_window::StopSoundSoft(); }
