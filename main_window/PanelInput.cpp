/*
 * Implements the front panel's shared input helpers: switching cursors over clickable labels, the
 * double-click test the label handlers use, and pressing buttons from code. StepNumberField calls
 * PressNumberField, which sets the caption and calls PressButton; that forces the state and then
 * runs the button's handler through OutsidePress.
 */
#include "main_window/PanelInput.h"

#include <string>

#include "platform/MouseCursor.h"
#include "platform/Ticks.h"
#include "platform/Window.h"
#include "skin/NiceButton.h"
#include "skin/SkinPictures.h"

namespace main_window {

void ShowHandCursor(platform::Window* alsoWindow) {
  const auto hand = FingerPointer();
  platform::SetApplicationCursor(hand);
  if (alsoWindow != nullptr) alsoWindow->SetMouseCursor(hand->Cursor());
}

void ShowArrowCursor() { platform::SetApplicationCursor(platform::MouseCursor::StandardPointer()); }

bool TakeLabelClick(int32_t& clickTicks, int32_t doubleClickTime) {
  // Measures the ticks since the previous label press: with doubleClickTime 30, presses 20 ticks
  // apart count as a double click; Ticks() is read again for the new stamp.
  const bool doubleClick = platform::TicksBetween(clickTicks, platform::Ticks()) <= doubleClickTime;
  clickTicks = platform::Ticks();
  return doubleClick;
}

bool StepNumberField(NiceButton& field, int32_t step, int32_t limit, bool lit) {
  const int32_t current = field.CaptionValue;
  // With limit 12 and step +1, a current value of 11 becomes 12, while a current value of 12
  // returns false.
  const bool room = step > 0 ? current < limit : current > limit;
  if (!room) return false;
  PressNumberField(field, current + step, lit);
  return true;
}

void PressButton(NiceButton& button, bool on) {
  button.ForceStatus(on);
  button.OutsidePress();
}

// Setting the number and caption redraws nothing; the ForceStatus of the
// press does, with the new caption.
void PressNumberField(NiceButton& field, int32_t number, bool lit) {
  field.CaptionValue = number;
  field.Caption = std::to_string(number);
  PressButton(field, lit);
}

void PressAmountLed(NiceButton& led, int32_t amount) {
  led.CaptionValue = amount;
  // Zero shows an empty caption and presses the LED dark; any other amount, negative included,
  // shows its number lit.
  led.Caption = amount == 0 ? std::string() : std::to_string(amount);
  PressButton(led, amount != 0);
}

}  // namespace main_window
