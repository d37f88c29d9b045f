// Input conventions the front panel's handlers share: the hand cursor over
// clickable labels and arrows, the double-clickable labels that reset a
// slider, the arrows that step a number field, and the presses from code
// (the program load, the arrows, the MIDI controllers) that make a button's
// own handler run.
#pragma once

#include <cstdint>

class NiceButton;
namespace platform {
class Window;
}

namespace main_window {

// The hand cursor as the application's cursor, and also as the window's
// when one is given.
void ShowHandCursor(platform::Window* alsoWindow = nullptr);
// The standard arrow as the application's cursor; a window's own cursor is
// left as it is.
void ShowArrowCursor();

// A press on one of the window's resettable labels: whether it completes a
// double click (at most doubleClickTime ticks after the last press on any
// of them), and in every case the press's tick becomes the last one.
bool TakeLabelClick(int32_t& clickTicks, int32_t doubleClickTime);

// An arrow of a number field: when the field's number is still short of
// limit (below it for a positive step, above it for a negative one), moves
// it by step, shows it, gives the field the on/off state `lit` and presses
// it, so that the field's own handler stores it. At the limit nothing
// happens. Returns whether it acted.
bool StepNumberField(NiceButton& field, int32_t step, int32_t limit, bool lit);

// A button given the state (ForceStatus, which redraws) and pressed from
// outside (OutsidePress): its handler runs and reads that state.
void PressButton(NiceButton& button, bool on);
// A number field: shows the number (decimal, a minus sign when negative),
// takes the state and is pressed.
void PressNumberField(NiceButton& field, int32_t number, bool lit);
// An amount LED: shows the amount lit, or nothing and dark for 0, and is
// pressed.
void PressAmountLed(NiceButton& led, int32_t amount);

}  // namespace main_window
