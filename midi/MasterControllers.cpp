// The master section and the performance settings: modulation wheel,
// volume, pan, bend range and release, global transpose, master tune,
// analog warmth, the tuning swap and all notes off.
#include <cmath>

#include "app/App.h"
#include "main_window/RivurAvoruWindow.h"
#include "main_window/VoiceWrites.h"
#include "midi/ControllerActions.h"
#include "midi/ControllerGroups.h"
#include "midi/MidiAccess.h"
#include "platform/RealToInt.h"

namespace midi {

// The wheel is a performance control, not part of the program: it needs no
// window and marks nothing as edited. Every voice set takes it, whether
// its voice exists or not.
void ModulationWheel(int32_t, int32_t value) {
  App& a = app();
  a.ModWheel = static_cast<uint8_t>(value);
  main_window::ForEachVoice([&a](VoiceVars& v) { v.ModWheel = a.ModWheel; });
}

void MasterVolume(int32_t, int32_t value) { SetSlider("Volume_Slider", WideSliderPosition(value)); }

void Pan(int32_t, int32_t value) { SetSlider("PanSlider", value); }

// Two controller values per step, 1 to 64 steps. The current range is the
// application's, not the field's number; the field keeps the lit state of
// the release switch.
void PitchBendRange(int32_t, int32_t value) {
  const int32_t n = platform::RoundToInt32(std::floor(static_cast<double>(value) / 2.0)) + 1;
  const App& a = app();
  SetValueField("BendRangeField", n, a.PitchBendRange[0], a.PB_Release == 1);
}

// The release switch is the bend field's lit state; its number stays.
void ReleasePitchBendSwitch(int32_t, int32_t value) {
  if (!SwitchOn(value)) {
    if (app().PB_Release == 1) Press("BendRangeField", false);
  } else if (app().PB_Release == 0) {
    Press("BendRangeField", true);
  }
}

// -24 to 24 keys; 63 and 64 both give 0.
void GlobalTranspose(int32_t, int32_t value) {
  const int32_t t = Nearest(static_cast<double>(value) / 127.0 * 48.0) - 24;
  SetValueField("TransposeField", t, app().GlobalTranspose, false);
}

void MasterTune(int32_t, int32_t value) { SetSlider("Tune_Slider", -value); }

void AnalogWarmth(int32_t, int32_t value) { SetSlider("ANA_Slider", -value); }

// Every message from 64 up swaps again, so a button that sends 127 when
// pressed and 0 when released swaps once per press.
void TuningSwapSwitch(int32_t, int32_t value) {
  if (!SwitchOn(value)) return;
  App& a = app();
  a.SwapTuning(a.CustomTuning, true);
}

void AllNotesOff(int32_t, int32_t) { MainWindow().StopSoundSoft(); }

}  // namespace midi
