#include "platform/ApplicationBase.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "platform/EventDispatch.h"
#include "platform/FolderItem.h"
#include "platform/SystemLog.h"

namespace platform {
namespace {

ApplicationBase* current = nullptr;

// Anything that is not already one of our exceptions is reported as a plain
// runtime exception carrying its text.
void dispatchToEvent(ApplicationBase& app, std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const RuntimeException& e) {
    if (!app.Event_UnhandledException(e)) throw;
  } catch (const std::exception& e) {
    if (!app.Event_UnhandledException(RuntimeException(e.what()))) throw;
  } catch (...) {
    if (!app.Event_UnhandledException(RuntimeException("unknown exception"))) throw;
  }
}

}  // namespace

ApplicationBase::ApplicationBase() {
  if (QApplication::instance() == nullptr)
    throw RuntimeException("the application object needs a QApplication");
  if (current != nullptr) throw RuntimeException("only one application object may exist");
  current = this;
  QApplication::setQuitOnLastWindowClosed(false);
  setUnhandledExceptionSink([this](std::exception_ptr error) { HandleUnhandled(error); });
}

ApplicationBase::~ApplicationBase() {
  setUnhandledExceptionSink(nullptr);
  current = nullptr;
}

ApplicationBase* ApplicationBase::Current() { return current; }

void ApplicationBase::HandleUnhandled(std::exception_ptr error) noexcept {
  try {
    dispatchToEvent(*this, error);
  } catch (const std::exception& e) {
    systemLog(std::string("Unhandled exception, quitting: ") + e.what());
    QCoreApplication::exit(1);
  } catch (...) {
    systemLog("Unhandled exception, quitting");
    QCoreApplication::exit(1);
  }
}

void ApplicationBase::Launch(const std::vector<std::string>& documentPaths) {
  runGuarded([this] { Event_Open(); });
  if (documentPaths.empty()) {
    runGuarded([this] { Event_NewDocument(); });
    return;
  }
  for (const auto& path : documentPaths) {
    runGuarded([&] { Event_OpenDocument(FolderItem(std::filesystem::absolute(path))); });
  }
}

int ApplicationBase::Run(const std::vector<std::string>& documentPaths) {
  // The launch events run from the loop, so that modal loops they open
  // behave as they do later.
  QTimer::singleShot(0, [this, documentPaths] { Launch(documentPaths); });
  return QApplication::exec();
}

void ApplicationBase::Quit(int exitCode) {
  if (quitRequested_) return;
  if (Event_CancelClose()) return;
  quitRequested_ = true;
  Event_Close();
  QCoreApplication::exit(exitCode);
}

void ApplicationBase::Beep() { QApplication::beep(); }

int ApplicationBase::ScreenWidth() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() : 0;
}

int ApplicationBase::ScreenHeight() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().height() : 0;
}

void ApplicationBase::DoEvents() { QCoreApplication::processEvents(); }

}  // namespace platform
