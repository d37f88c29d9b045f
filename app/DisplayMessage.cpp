// The application object's way to put a message on the main window's
// display, kept apart so that the core does not depend on the window.
#include "app/App.h"
#include "display/HalvoDisplay.h"
#include "main_window/RivurAvoruWindow.h"

void App::ShowDisplayMessage(int32_t row, const std::string& text) {
  if (!RivurAvoru) return;
  HalvoDisplay& display = RivurAvoru->Display();
  display.SingleLine = text;
  display.SingleLineRow = row;
  display.DrawDisplay();
}
