// The preferences file: the whole program memory, the tuning, the folders,
// the receive channel and the window position, rewritten whole after every
// store and once at shut-down.
#include "app/App.h"
#include "main_window/RearPanel.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/FolderItem.h"
#include "platform/TextFile.h"
#include "programs/PreferencesFile.h"

// The header is rebuilt from the state of now; the program lines were kept
// current by every store and load. The file is replaced atomically, so a
// failed write leaves the earlier file as it was; the failure goes to the
// caller.
void RivurAvoruWindow::SavePreferencesFile() {
  App& application = app();
  // While the rear panel stands in the main window's place, that place is
  // the panel's: every way back puts the main window there, and the next
  // start opens it there.
  if (application.RearPanelInstance && application.RearPanelInstance->Visible()) {
    RearPanel& panel = *application.RearPanelInstance;
    SetTop(panel.Top());
    SetLeft(panel.Left());
  }
  application.ParamToTextSingle(-1, true);
  platform::WriteTextFile(
      programs::PreferencesFile(), application.GetParamStringAll(),
      platform::MacCodes{programs::kPreferencesType, programs::kPreferencesCreator});
}
