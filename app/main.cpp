// The program's entry: Qt's application, then the one application object,
// which raises the launch events and runs the event loop.
#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/FileTypes.h"
#include "platform/AudioDevice.h"
#include "skin/SkinPictures.h"
#include "voice/CoreAudioModule.h"

int main(int argc, char** argv) {
  QApplication qtApplication(argc, argv);
  QApplication::setApplicationName("HalvoCorvent");

  // Documents opened at launch are the file paths on the command line.
  std::vector<std::string> documents;
  const QStringList arguments = QApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) documents.push_back(arguments[i].toStdString());

  // The file types exist before the application object.
  FileTypes::Register();
  // The application object carries the whole shared state (the wave memory's
  // work text alone is large), so it lives on the heap.
  auto applicationObject = std::make_unique<App>();
  App& application = *applicationObject;
  // Until the start-up sequence exists there is no window to keep the
  // program alive: it quits once the launch events have run.
  // The quit is posted from inside the loop, so it comes after them.
  QTimer::singleShot(
      0, [&application] { QTimer::singleShot(0, [&application] { application.Quit(0); }); });
  const int exitCode = application.Run(documents);

  // Released while Qt still exists: the voices (their device callbacks
  // first), the shared audio device, and the cursor the skin keeps.
  CoreAudioModule.Release();
  platform::AudioDevice::CloseDefault();
  ReleaseFingerPointer();
  return exitCode;
}
