// Tells the skin which of the program's windows it paints on: the front
// panel on the main window, the rear panel with its MIDI chart on the rear
// panel; which controls are dot-matrix displays; and where the main window
// is. Every main window and every rear panel installs the hooks when it is
// built, so a test that swapped them never leaves a later window unpainted.
#pragma once

namespace main_window {

void InstallWindowSkinHooks();

}  // namespace main_window
