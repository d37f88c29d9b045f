// The small window in which the user names a program being stored. The
// program store places it below the store button, titles it with the
// destination's number, fills in the source program's name and shows it
// modally; once it has closed the store reads the answer from the
// application object: App.UserOK (True after OK) and, after OK,
// App.UserProgramName (the field's text as typed). The window stores
// nothing itself.
//
// It floats above the other windows and leaves the main window usable
// (panic and the tuning swap still act). Closing it ends it: the next use
// of programNameWindow() makes a new one, so nothing of one store's window
// carries over to the next.
#pragma once

#include <memory>

#include "platform/Window.h"

namespace platform {
class PushButton;
class StaticText;
class TextField;
}  // namespace platform

class ProgramNameWindow : public platform::Window {
 public:
  // Builds the window hidden, 330 by 95, titled "Store current patch as
  // Program 000", with an empty name field.
  ProgramNameWindow();

  // ----- the controls, by name
  platform::TextField& ProgName() const;
  platform::PushButton& Canc_Button() const;
  platform::PushButton& OK_Button() const;
  platform::StaticText& InfoLabel() const;

  // ----- handlers
  void Canc_Button_Action();
  void OK_Button_Action();

 protected:
  void Layout() override;
  void CreateControls() override;

 private:
  void _CreateControls0();
};

// The program-name window: the one there is, or a new hidden one when there
// is none or the last one has closed. Asking it whether it is visible never
// shows it; ProgramNameWindowShows asks without making one. Held by a counted reference, so a store
// still inside ShowModal keeps its window alive.
std::shared_ptr<ProgramNameWindow> programNameWindow();

// Whether a program is being named: the window there is shows. A window not
// made yet does not show, so nothing is made to ask (making one costs the
// handler that asks far more than the answer).
bool ProgramNameWindowShows();
