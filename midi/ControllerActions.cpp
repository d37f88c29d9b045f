/*
 * Shared helpers behind the controller cases: scalings from a 0..127 controller value to a slider
 * position or switch state, lookups of main-window controls by name, and actions that set a
 * slider, press a button or set a number field. Each action goes through the panel's own input
 * routines, so the control's handler runs.
 */
#include "midi/ControllerActions.h"

#include "main_window/PanelInput.h"
#include "main_window/RivurAvoruWindow.h"
#include "midi/MidiAccess.h"
#include "platform/RealToInt.h"
#include "platform/Slider.h"
#include "skin/NiceButton.h"

namespace midi {
namespace {
constexpr int32_t kSwitchThreshold = 64;
}  // namespace

int32_t Nearest(double x) { return platform::RoundToInt32(x); }

// Computed as written rather than as 9v + 127: the rounding rule decides
// the four values (75, 83, 91, 99) whose double falls just short.
int32_t WideSliderPosition(int32_t value) {
  // Worked example: value 64 gives 64/127*1143 = 576, plus 127 is 703, so the position is -703.
  double d = static_cast<double>(value) / 127.0;
  d = d * 1143.0;
  d = d + 127.0;
  return platform::RoundToInt32(-d);
}

bool SwitchOn(int32_t value) { return value >= kSwitchThreshold; }

std::string OscillatorControl(int32_t oscillator, const char* rest) {
  return "OSC" + std::to_string(oscillator) + rest;
}

platform::Slider& SliderNamed(const std::string& name) {
  return MainWindow().Find<platform::Slider>(name);
}

NiceButton& ButtonNamed(const std::string& name) { return MainWindow().Find<NiceButton>(name); }

void SetSlider(const std::string& name, int32_t position) { SliderNamed(name).SetValue(position); }

void Press(const std::string& name, bool on) { main_window::PressButton(ButtonNamed(name), on); }

void SetValueField(const std::string& name, int32_t n, int32_t current, bool lit) {
  // An unchanged value presses nothing, so the field's handler does not run again.
  if (n == current) return;
  main_window::PressNumberField(ButtonNamed(name), n, lit);
}

void SetValueFieldByItsNumber(const std::string& name, int32_t n, bool lit) {
  NiceButton& field = ButtonNamed(name);
  // Compares with the number the field itself shows, not one the caller passes.
  if (field.CaptionValue == n) return;
  main_window::PressNumberField(field, n, lit);
}

void SetLedField(const std::string& name, int32_t n) {
  main_window::PressAmountLed(ButtonNamed(name), n);
}

}  // namespace midi
