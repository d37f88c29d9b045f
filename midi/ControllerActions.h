// How a controller case drives the front panel, the way a hand would, and
// the scalings the cases share. Every control is looked up afresh by its
// name on the main window at each use; a missing window or control raises
// NilObjectException there, and whatever the case had changed before stays.
// Nothing here catches: an exception from a handler passes on to the MIDI
// reader.
#pragma once

#include <cstdint>
#include <string>

class NiceButton;
namespace platform {
class Slider;
}

namespace midi {

// ----- scalings (real arithmetic in double precision, in the order written)

// A real taken to the nearest integer, the one rounding rule of the program.
int32_t Nearest(double x);
// A controller value on a slider of range -1270..-127: -((v / 127) x 1143 +
// 127), so -127 at 0 and -1270 at 127 in steps of 9.
int32_t WideSliderPosition(int32_t value);
// The wanted state of an ordinary switch: on from 64 up.
bool SwitchOn(int32_t value);
// "OSC" + n + rest, the names of an oscillator's controls.
std::string OscillatorControl(int32_t oscillator, const char* rest);

// ----- reaching the controls
platform::Slider& SliderNamed(const std::string& name);
NiceButton& ButtonNamed(const std::string& name);

// ----- the kinds of action

// Slider set: the slider takes the position, and its own handler runs.
void SetSlider(const std::string& name, int32_t position);

// Press: the button takes the state (ForceStatus), then is pressed from
// outside (OutsidePress), which runs its handler.
void Press(const std::string& name, bool on);

// Switch press: off wanted while the state is on, or on wanted while it is
// off, presses the button with the wanted state; else nothing. `isOn` reads
// the state the case compares, only once the wanted state is known.
template <class IsOn>
void PressSwitch(const std::string& name, bool wantOn, IsOn&& isOn) {
  if (!wantOn) {
    if (isOn()) Press(name, false);
  } else if (!isOn()) {
    Press(name, true);
  }
}

// Value field set: only when n differs from `current`, the field shows n
// with the lit state given and is pressed.
void SetValueField(const std::string& name, int32_t n, int32_t current, bool lit);
// The same with the field's own number as the current value.
void SetValueFieldByItsNumber(const std::string& name, int32_t n, bool lit);

// LED field set, on every message: the field shows n (lit), or nothing
// (dark) for 0, and is pressed.
void SetLedField(const std::string& name, int32_t n);

}  // namespace midi
