/*
 * Pops up a control's menu at its window's Left and Top plus the control's own, after setting each
 * child's check mark so that only the child at selection is ticked.
 */
#include "skin/ControlMenu.h"

#include "platform/Control.h"
#include "platform/Window.h"

std::shared_ptr<platform::MenuItem> ShowControlMenu(const std::shared_ptr<platform::MenuItem>& menu,
                                                    int32_t selection,
                                                    const platform::Control& control) {
  if (!menu) return nullptr;
  for (int i = 0; i < menu->Count(); ++i) menu->Child(i)->SetChecked(i == selection);
  const platform::Window& window = control.ParentWindow();
  return menu->PopUp(window.Left() + control.Left(), window.Top() + control.Top());
}
