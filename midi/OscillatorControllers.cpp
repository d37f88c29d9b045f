// One oscillator's sub-oscillator level and octave, waveform, fine tune
// and level. All but the waveform move the oscillator's control; the
// waveform goes straight to the window's waveform selection.
#include "app/App.h"
#include "main_window/RivurAvoruWindow.h"
#include "midi/ControllerActions.h"
#include "midi/ControllerGroups.h"
#include "midi/MidiAccess.h"
#include "skin/NiceButton.h"

namespace midi {
namespace {

constexpr int32_t kLastWaveform = 87;

std::string SubOscillatorControl(int32_t oscillator, const char* rest) {
  return "SubOSC" + std::to_string(oscillator) + rest;
}

// The waveform the window has selected for the oscillator.
int32_t CurrentWaveform(const RivurAvoruWindow& w, int32_t oscillator) {
  switch (oscillator) {
    case 1:
      return w.CurrentWaveform1;
    case 2:
      return w.CurrentWaveform2;
    default:
      return w.CurrentWaveform3;
  }
}

}  // namespace

void SubOscillatorLevel(int32_t oscillator, int32_t value) {
  SetLedField(SubOscillatorControl(oscillator, "_Led"), value);
}

// Compared with the switch's own state: no flag of the application keeps it.
void SubOscillatorOctave(int32_t oscillator, int32_t value) {
  const std::string name = SubOscillatorControl(oscillator, "_Octave_Led");
  PressSwitch(name, SwitchOn(value), [&name] { return ButtonNamed(name).value; });
}

// An absolute waveform number, 0 to 87 over the controller's range; the
// waveform playing already calls nothing, so the program is not marked.
void OscillatorWaveform(int32_t oscillator, int32_t value) {
  const int32_t wanted = Nearest(static_cast<double>(value) / 127.0 * kLastWaveform);
  RivurAvoruWindow& w = MainWindow();
  const int32_t current = CurrentWaveform(w, oscillator);
  if (wanted == current) return;
  w.UpdateCurrentWaveform(current, wanted - current, oscillator);
}

void OscillatorFineTune(int32_t oscillator, int32_t value) {
  SetSlider(OscillatorControl(oscillator, "_Fine_Tune_Slider"), -value);
}

void OscillatorLevel(int32_t oscillator, int32_t value) {
  SetSlider(OscillatorControl(oscillator, "_Level_Slider"), WideSliderPosition(value));
}

}  // namespace midi
