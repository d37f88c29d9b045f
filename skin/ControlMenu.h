// Showing the pop-up menu of a menu-holding control (the LFO selector, the
// oscillator waveform fields, the receive-channel field): the entry the
// control shows is ticked, and the menu opens with its top-left corner at the
// control's top-left corner on the screen, wherever in the control the click
// was. Written once so that every such control behaves alike.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/MenuItem.h"

namespace platform {
class Control;
}

// Ticks child `selection` of `menu` (none when it is outside the menu's
// range), pops the menu up at the control's corner and answers the chosen
// child, or nullptr when the menu was dismissed or there is no menu.
std::shared_ptr<platform::MenuItem> ShowControlMenu(const std::shared_ptr<platform::MenuItem>& menu,
                                                    int32_t selection,
                                                    const platform::Control& control);
