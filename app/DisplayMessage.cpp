// The application object's way to put a message on the main window's
// display, kept apart so that the core does not depend on the window.
#include "app/App.h"

void App::ShowDisplayMessage(int32_t row, const std::string& text) {
  if (!RivurAvoru) return;
  // The main window does not exist yet in this build. Once it does, its
  // display is reached here: Display.SingleLine := text,
  // Display.SingleLineRow := row, then Display.DrawDisplay().
  (void)row;
  (void)text;
}
