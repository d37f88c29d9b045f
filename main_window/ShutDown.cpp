#include "main_window/ShutDown.h"

#include <exception>
#include <string>

#include "app/App.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/IOException.h"
#include "platform/SystemLog.h"

namespace main_window {
namespace {

// One step in its own guard: a failure is reported the way an escaped
// exception is, and the sequence carries on with its next step.
template <class Step>
void Guarded(App& application, Step&& step) {
  try {
    step();
  } catch (...) {
    application.HandleUnhandled(std::current_exception());
  }
}

// The error code alone names neither the file nor the cause, and at quit
// nobody sees the display: the line before it says which file could not be
// written and what the system answered (a full disk, a read-only folder).
void SavePreferences(RivurAvoruWindow& mainWindow) {
  try {
    mainWindow.SavePreferencesFile();
  } catch (const platform::IOException& error) {
    platform::systemLog(std::string("Preferences not saved: ") + error.what());
    throw;
  }
}

}  // namespace

void RunShutDownSequence(RivurAvoruWindow* mainWindow, AfterShutDown after) {
  App& application = app();
  if (application.Quitting) return;
  if (mainWindow != nullptr) {
    Guarded(application, [&] { mainWindow->StopSoundSoft(); });
    Guarded(application, [&] { SavePreferences(*mainWindow); });
  }
  // The thread kit's cancelling of its threads keeps its place here; this
  // program runs no such threads, so there is nothing to cancel.
  application.SetQuitting();
  Guarded(application, [&] { application.StopAllVoices(); });
  if (after == AfterShutDown::Quit) application.Quit(0);
}

}  // namespace main_window
