// The main window's engine LED as voice allocation sees it: every note-on
// switches it on, and the window's LED timer switches it off once all four
// voices are idle. The window installs the hook while it has the LED, so a
// note that arrives without a window lights nothing.
#pragma once

#include <functional>

namespace allocation {

// What switching the LED on does; an empty hook does nothing.
void SetEngineLedHook(std::function<void()> hook);

// Switches the engine LED on through the installed hook.
void SwitchEngineLedOn();

}  // namespace allocation
