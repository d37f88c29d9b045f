// The two-press program store. The first press of the store button keeps
// the current program as the source and asks for a destination, which the
// ordinary program selection then moves without loading anything. The second
// press asks for a name in the program-name window, just below the store
// button, and on OK stores the edit buffer there and writes the preferences
// at once; on Cancel the source is current again and nothing is stored.
// The store button flips its value before its handler runs, so the first
// press arrives with it on and the second with it off.
#include <exception>
#include <memory>

#include "app/App.h"
#include "display/HalvoDisplay.h"
#include "display/ProgramMenu.h"
#include "main_window/DisplayRow.h"
#include "main_window/ProgramNameWindow.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/TextField.h"
#include "platform/TextSanitize.h"
#include "programs/ProgramText.h"
#include "skin/NiceButton.h"

void RivurAvoruWindow::StoreProgram() {
  App& application = app();
  const std::shared_ptr<ProgramNameWindow> nameWindow = programNameWindow();
  NiceButton& store = PROG_STORE_Button();
  // A press while the name is asked for only undoes its own flip.
  if (nameWindow->Visible()) {
    store.ForceStatus(false);
    return;
  }
  application.StopAction = true;
  DisableFileButtons();
  application.STORE_Status = store.value;
  HalvoDisplay& display = Display();

  if (store.value) {
    application.ParkCurrentProgram = application.CurrentProgram;
    main_window::ShowDisplayRow(display, 3, "STORE PROG: select destination");
    main_window::ShowDisplayRow(display, 4, "program and press store again");
    return;
  }

  // From here the buttons come back and documents are taken again on every
  // way out, a failed preferences write included; the failure is then
  // reported as before.
  auto finish = [&] {
    PROG_UP_Button().Enable();
    PROG_DOWN_Button().Enable();
    EnableFileButtons();
    application.StopAction = false;
  };
  try {
    PROG_UP_Button().Disable();
    PROG_DOWN_Button().Disable();
    main_window::ShowDisplayRow(display, 3, " ");
    main_window::ShowDisplayRow(display, 4, "Acquiring program name...");
    application.UserProgramName = "";

    nameWindow->SetTop(Top() + store.Top() + store.Height() - 2);
    nameWindow->SetLeft(Left() + store.Left());
    nameWindow->SetTitle("Store current patch as Program " +
                         ProgramMenuTag(application.CurrentProgram));
    platform::TextField& field = nameWindow->ProgName();
    const std::string& sourceName =
        application.ProgramNames[static_cast<std::size_t>(application.ParkCurrentProgram)];
    if (sourceName != application.InitProgramName) {
      field.SetText(sourceName);
      field.SetSelStart(field.TextLength());
    } else {
      field.SetText("");
    }
    // Only the OK button answers yes: the close box, or a quit that ends the
    // window's loop, must never store a program nobody confirmed.
    application.UserOK = false;
    nameWindow->ShowModal();
    // A quit leaves the loop with the window still up; it goes now, and the
    // next store gets a new one.
    if (!nameWindow->IsClosed()) nameWindow->Close();

    if (application.UserOK) {
      // A name is one line of the preferences file: no control characters.
      application.UserProgramName = platform::SanitizeName(application.UserProgramName);
      application.StoreParamToProgram(application.CurrentProgram, application.UserProgramName);
      SavePreferencesFile();
      main_window::ShowDisplayRow(
          display, 4,
          "Program stored in memory (" + ProgramMenuTag(application.CurrentProgram) + ")");
    } else {
      application.CurrentProgram = application.ParkCurrentProgram;
      display.MenuSelection = application.CurrentProgram;
      main_window::ShowDisplayRow(
          display, 0,
          programs::ProgramRowText(
              application.CurrentProgram,
              application.ProgramNames[static_cast<std::size_t>(application.CurrentProgram)]));
      main_window::ShowDisplayRow(display, 4, " ");
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void RivurAvoruWindow::DisableFileButtons() {
  LoadBank_Button().Disable();
  SaveBank_Button().Disable();
  LoadTuning_Button().Disable();
  PROG_LOAD_Button().Disable();
  PROG_SAVE_Button().Disable();
}

void RivurAvoruWindow::EnableFileButtons() {
  LoadBank_Button().Enable();
  SaveBank_Button().Enable();
  LoadTuning_Button().Enable();
  PROG_LOAD_Button().Enable();
  PROG_SAVE_Button().Enable();
}
