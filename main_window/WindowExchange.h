// The main window and the rear panel are the two faces of one instrument at
// one place on the screen: turning from the one to the other puts the other
// exactly where the one is, shows it, and only then hides the one.
#pragma once

namespace platform {
class Window;
}

namespace main_window {

// to takes from's Top, then its Left; to is shown; from is hidden.
void TurnTo(platform::Window& from, platform::Window& to);

}  // namespace main_window
