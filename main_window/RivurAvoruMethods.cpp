// The main window's own events and the methods the rest of the program calls
// on it. Their work belongs to the window's life cycle, the parameter link
// and the program store, which fill these bodies in; until then each does
// nothing, and answers what lets the program run on.
#include "main_window/RivurAvoruWindow.h"
#include "main_window/StopSoundSoft.h"

void RivurAvoruWindow::Event_Open() {}
void RivurAvoruWindow::Event_Activate() {}
bool RivurAvoruWindow::Event_CancelClose(bool) { return false; }
void RivurAvoruWindow::Event_Deactivate() {}
void RivurAvoruWindow::Event_Close() {}

void RivurAvoruWindow::SetPan() {}
void RivurAvoruWindow::Init() {}
void RivurAvoruWindow::Only_Main_LED_ON() {}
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
void RivurAvoruWindow::UpdateCurrentProgram(int32_t) {}
void RivurAvoruWindow::ChangeModeDisplay(int32_t) {}
void RivurAvoruWindow::UpdateModSwitch(uint8_t, int32_t) {}
void RivurAvoruWindow::UpdateSubOscillator(int32_t, int32_t) {}
void RivurAvoruWindow::SetTranspose(int32_t) {}
void RivurAvoruWindow::UpdateSubOscillatorOctave(int32_t, int32_t) {}
void RivurAvoruWindow::SavePreferencesFile() {}
void RivurAvoruWindow::StoreProgram() {}
void RivurAvoruWindow::SwapInternalTuning() {}
void RivurAvoruWindow::DisableFileButtons() {}
void RivurAvoruWindow::EnableFileButtons() {}
void RivurAvoruWindow::RefreshProgramMenu() {}
// Silences the four voices at once and clears the key state.
void RivurAvoruWindow::StopSoundSoft() { main_window::StopSoundSoft(); }
