// The program's entry: Qt's application; one program per preferences
// folder; the synthesis plug-in bound, the file types declared and the one
// application object made with its menu bar, before any window; then the
// launch events and the event loop until the program quits.
#include <QApplication>
#include <QGuiApplication>
#include <QStringList>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/FileTypes.h"
#include "app/ProgramEntry.h"
#include "platform/AudioDevice.h"
#include "platform/FolderItem.h"
#include "platform/MessageBox.h"
#include "platform/SingleInstance.h"
#include "platform/SystemLog.h"
#include "platform/TerminationSignals.h"
#include "skin/SkinPictures.h"
#include "voice/CoreAudioModule.h"
#include "voice/Orvane.h"

int main(int argc, char** argv) {
  QApplication qtApplication(argc, argv);
  QApplication::setApplicationName("HalvoCorvent");
  QGuiApplication::setDesktopFileName("HalvoCorvent");

  // Documents opened at launch are the file paths on the command line.
  std::vector<std::string> documents;
  const QStringList arguments = QApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    documents.push_back(std::filesystem::absolute(arguments[i].toStdString()).string());
  }

  // A second launch over the same preferences hands its documents to the
  // program already running and ends.
  platform::SingleInstance instance(platform::FolderItem::PreferencesFolder().Path());
  switch (instance.ClaimOrHandOver(documents)) {
    case platform::SingleInstance::Claim::First:
      break;
    case platform::SingleInstance::Claim::HandedOver:
      return 0;
    case platform::SingleInstance::Claim::NoAnswer:
      platform::systemLog("Another Halvo Corvent runs with these preferences and does not answer");
      platform::MsgBox(
          "Halvo Corvent is running already with the same preferences, but it does not "
          "answer. Quit it, or end its process, before starting it again.");
      return 1;
    case platform::SingleInstance::Claim::Refused:
      platform::MsgBox(
          "Halvo Corvent cannot make sure that it is the only one running with "
          "these preferences: " +
          instance.Problem() + ".");
      return 1;
  }

  if (!BindPluginAtEntry([] { Orvane(); })) return 1;
  // The file types exist before the application object.
  FileTypes::Register();
  // The application object carries the whole shared state (the wave memory's
  // work text alone is large), so it lives on the heap.
  const std::unique_ptr<App> applicationObject = NewAppInstance();
  App& application = *applicationObject;

  // Asked to stop by the system (logout, Ctrl+C, kill): the normal quit,
  // which saves the preferences.
  platform::TerminationSignals terminationSignals([&application](int) { application.Quit(0); });
  instance.Received = [&application](const std::vector<std::string>& paths) {
    application.OpenDocuments(paths);
  };

  const int exitCode = application.Run(documents);

  // Released while Qt still exists: the voices (their device callbacks
  // first), the shared audio device, and the cursor the skin keeps.
  CoreAudioModule.Release();
  platform::AudioDevice::CloseDefault();
  ReleaseFingerPointer();
  return exitCode;
}
