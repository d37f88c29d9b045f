// The main window's own events besides its opening: its skin buttons are
// live only while it is the active window, and closing it shuts the whole
// program down.
#include "app/App.h"
#include "main_window/ProgramNameWindow.h"
#include "main_window/RivurAvoruWindow.h"
#include "main_window/ShutDown.h"
#include "platform/MouseCursor.h"
#include "skin/NiceButton.h"

// Whatever cursor a button left when the window lost the front is replaced
// by the arrow. A store under way keeps the file buttons off, and a program
// being named the step buttons too.
void RivurAvoruWindow::Event_Activate() {
  App& application = app();
  platform::SetApplicationCursor(platform::MouseCursor::StandardPointer());
  application.EnableAllNiceButtons(*this);
  if (application.STORE_Status || ProgramNameWindowShows()) DisableFileButtons();
  if (ProgramNameWindowShows()) {
    PROG_UP_Button().Disable();
    PROG_DOWN_Button().Disable();
  }
}

void RivurAvoruWindow::Event_Deactivate() { app().DisableAllNiceButtons(*this); }

// The window never keeps itself open.
bool RivurAvoruWindow::Event_CancelClose(bool) { return false; }

void RivurAvoruWindow::Event_Close() {
  main_window::RunShutDownSequence(this, main_window::AfterShutDown::Quit);
}

void RivurAvoruWindow::Only_Main_LED_ON() {}
