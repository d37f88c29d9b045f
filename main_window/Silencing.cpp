// The parameter-to-engine link's silencing methods; the rest of the link
// lives in files by concern (pitch, waveform, levels, engine set-up, the
// edited mark, the program load).
#include "main_window/RivurAvoruWindow.h"
#include "main_window/StopSoundSoft.h"

// Silences the four voices at once and clears the key state.
void RivurAvoruWindow::StopSoundSoft() { main_window::StopSoundSoft(); }
// Restarts the four voices' outputs from idle; nothing calls it.
void RivurAvoruWindow::StopSound() { main_window::StopSound(); }
