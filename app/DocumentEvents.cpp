// The launch and document events: the start-up runs from the first of them;
// later program and bank documents load into the running synthesizer.
#include "app/App.h"
#include "app/ErrorCodes.h"
#include "app/FileTypes.h"
#include "main_window/RearPanel.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/MessageBox.h"
#include "tuning/TuningMessages.h"

void App::Event_NewDocument() { StartUp(false, false, std::nullopt); }

void App::Event_OpenDocument(const platform::FolderItem& item) {
  // A modal step is under way, or the start-up itself (one of its message
  // boxes lets events through): the document is dropped.
  if (StopAction || startUpRunning_) return;
  switch (FileTypes::RecognizeDocument(item.MacCreator())) {
    case FileTypes::DocumentKind::kProgram:
      if (AlreadyRunning) {
        BringMainWindowBack();
        LoadProgramFile(item);
      } else {
        StartUp(true, false, item);
      }
      return;
    case FileTypes::DocumentKind::kBank:
      if (AlreadyRunning) {
        BringMainWindowBack();
        LoadBankFile(item);
      } else {
        StartUp(false, true, item);
      }
      return;
    case FileTypes::DocumentKind::kNone:
      break;
  }
  if (AlreadyRunning && RivurAvoru) {
    ShowDisplayMessage(4, tuning::kWrongFileFormat);
    return;
  }
  platform::MsgBox(ErrorCodes::UnableToOpenMessage(item.DisplayName()));
  if (!AlreadyRunning) StartUp(false, false, std::nullopt);
}

void App::BringMainWindowBack() {
  RivurAvoruWindow& mainWindow = MainWindow();
  if (mainWindow.Visible()) return;
  RearPanel& panel = rearPanel();
  if (panel.Visible()) {
    mainWindow.SetTop(panel.Top());
    mainWindow.SetLeft(panel.Left());
    panel.SetVisible(false);
  }
  mainWindow.Show();
}
