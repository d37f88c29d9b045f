// One oscillator's footage (a press of one of its five footage buttons,
// whose handler unlights the others) and transpose (its number field).
#include <array>

#include "midi/ControllerActions.h"
#include "midi/ControllerGroups.h"
#include "skin/NiceButton.h"

namespace midi {
namespace {

// The footage buttons by the index a value gives: 32', 16', 8', 4', 2'.
constexpr std::array<const char*, 5> kFootageButtons = {"_32_Button", "_16_Button", "_8_Button",
                                                        "_4_Button", "_2_Button"};

}  // namespace

// Only the chosen button is touched, and only when it is not lit already.
void OscillatorOctave(int32_t oscillator, int32_t value) {
  const int32_t i = Nearest(static_cast<double>(value) / 127.0 * 4.0);
  if (i < 0 || i >= static_cast<int32_t>(kFootageButtons.size())) return;
  const std::string name = OscillatorControl(oscillator, kFootageButtons[static_cast<size_t>(i)]);
  if (!ButtonNamed(name).value) Press(name, true);
}

// -12 to 12 keys, compared with the number the field shows; the field is
// shown unlit.
void OscillatorTranspose(int32_t oscillator, int32_t value) {
  const int32_t t = Nearest(static_cast<double>(value) / 127.0 * 24.0) - 12;
  SetValueFieldByItsNumber(OscillatorControl(oscillator, "_Transpose"), t, false);
}

}  // namespace midi
