// Program selection: every change of the current program, from the buttons,
// the menus, the display's program menu or MIDI, goes through
// UpdateCurrentProgram.
#include "app/App.h"
#include "display/HalvoDisplay.h"
#include "display/ProgramMenu.h"
#include "main_window/DisplayRow.h"
#include "main_window/DisplayRows.h"
#include "main_window/ProgramNameWindow.h"
#include "main_window/RivurAvoruWindow.h"
#include "programs/ProgramText.h"

namespace {

// The next program: up from the last is the first, down from the first is
// the last, any other step adds itself. Kept within the 128 programs
// whatever the step, since the number indexes the program table.
int32_t SteppedProgram(int32_t current, int32_t step) {
  int64_t next = current;
  if (step >= 1 && current >= kProgramCount - 1) {
    next = 0;
  } else if (step < 0 && current <= 0) {
    next = kProgramCount - 1;
  } else {
    next += step;
  }
  next %= kProgramCount;
  return static_cast<int32_t>(next < 0 ? next + kProgramCount : next);
}

}  // namespace

// While a program is being named nothing moves. While a store waits for its
// destination only the number, the menu tick and the program row move; the
// store's prompt stays and nothing is loaded.
void RivurAvoruWindow::UpdateCurrentProgram(int32_t step) {
  if (ProgramNameWindowShows()) return;
  App& application = app();
  const int32_t program = SteppedProgram(application.CurrentProgram, step);
  application.CurrentProgram = program;
  HalvoDisplay& display = Display();
  display.MenuSelection = program;
  main_window::ShowDisplayRow(
      display, 0,
      programs::ProgramRowText(program,
                               application.ProgramNames[static_cast<std::size_t>(program)]));
  main_window::ClearMessageRow(display, application.STORE_Status);
  if (!application.STORE_Status) application.MoveProgramToParam(program, true);
}

// After the whole memory has been replaced; the caller shows its own message.
void RivurAvoruWindow::RefreshProgramMenu() {
  App& application = app();
  HalvoDisplay& display = Display();
  RetextProgramMenu(display, application.ProgramNames);
  display.MenuSelection = application.CurrentProgram;
}
