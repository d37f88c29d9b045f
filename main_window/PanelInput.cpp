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
  const bool doubleClick = platform::TicksBetween(clickTicks, platform::Ticks()) <= doubleClickTime;
  clickTicks = platform::Ticks();
  return doubleClick;
}

bool StepNumberField(NiceButton& field, int32_t step, int32_t limit, bool lit) {
  const int32_t current = field.CaptionValue;
  const bool room = step > 0 ? current < limit : current > limit;
  if (!room) return false;
  field.CaptionValue = current + step;
  field.Caption = std::to_string(field.CaptionValue);
  field.ForceStatus(lit);
  field.OutsidePress();
  return true;
}

}  // namespace main_window
