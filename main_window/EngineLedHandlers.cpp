// The engine LED refresh timer: a note-on lights the LED at once (through the
// allocation's hook, installed when the window opens); this tick darkens it
// once all four voices are idle.
#include "main_window/RivurAvoruWindow.h"
#include "skin/StatusLed.h"
#include "voice/VoiceVariables.h"

// No stage is negative, so a sum of 0 means every voice is idle. The LED is
// looked up only then, and redrawn only when it changes.
void RivurAvoruWindow::LedRefresh_Action() {
  const int32_t stages = V00.Stage() + V01.Stage() + V02.Stage() + V03.Stage();
  if (stages != 0) return;
  StatusLed& led = EngineLed();
  if (led.Status >= 1) led.SwitchLedOff();
}
