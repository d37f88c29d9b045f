// Clicks on the dot-matrix display: the program row opens the program menu,
// anywhere else turns the instrument round to its rear panel.
#include "app/App.h"
#include "display/HalvoDisplay.h"
#include "display/ProgramMenu.h"
#include "main_window/ProgramNameWindow.h"
#include "main_window/RearPanel.h"
#include "main_window/RivurAvoruWindow.h"
#include "main_window/WindowExchange.h"
#include "platform/MouseCursor.h"
#include "skin/SkinPictures.h"

// Nothing happens while a program is being named, and the rear panel does
// not open while a store waits for its destination.
bool RivurAvoruWindow::Display_MouseDown(int32_t x, int32_t y) {
  if (ProgramNameWindowShows()) return true;
  HalvoDisplay& display = Display();
  if (IsProgramMenuClick(display, x, y)) {
    ShowProgramMenu(display, [] { return app().CurrentProgram; });
  } else if (!app().STORE_Status) {
    main_window::TurnTo(*this, rearPanel());
  }
  return true;
}

void RivurAvoruWindow::Display_MouseEnter() { platform::SetApplicationCursor(FingerPointer()); }

void RivurAvoruWindow::Display_MouseExit() {
  platform::SetApplicationCursor(platform::MouseCursor::StandardPointer());
}
