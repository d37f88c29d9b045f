// The edited-program mark: the first stored value that differs from the
// loaded program turns the display's lit dots red and clears a leftover
// message.
#include "main_window/EditedProgram.h"

#include "app/App.h"
#include "display/HalvoDisplay.h"
#include "main_window/DisplayRows.h"
#include "main_window/RivurAvoruWindow.h"

void RivurAvoruWindow::ChangeModeDisplay(int32_t parameterIndex) {
  App& a = app();
  // Once marked, a program stays marked until it is loaded or stored; while
  // a program is being loaded nothing marks it.
  if (a.ChangeMode || a.IsMoveProgram) return;
  a.ChangeModeDetermine(parameterIndex);
  if (!a.ChangeMode) return;
  HalvoDisplay& display = Display();
  display.Dot_ON_color = main_window::kEditedDotColor;
  display.DrawDisplay();
  main_window::ClearMessageRow(display, a.STORE_Status);
}
