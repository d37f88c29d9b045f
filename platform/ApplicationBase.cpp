/*
 * Implements the application base. The constructor registers the one instance in a file-level
 * pointer, routes escaped exceptions through HandleUnhandled to Event_UnhandledException, and
 * attaches the main thread to audio mail and the engine lock; the destructor undoes these in
 * reverse. Run queues Launch on Qt's loop and then runs the loop until Quit or a fatal exception
 * ends it. SetMenuBar wraps the bar item in a MenuBarView that each Window fetches through a
 * provider callback gated by the window test, and choosing an item goes through HandleMenuCommand.
 */
#include "platform/ApplicationBase.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "platform/AudioThreadMail.h"
#include "platform/EngineLock.h"
#include "platform/EventDispatch.h"
#include "platform/FolderItem.h"
#include "platform/MenuBarView.h"
#include "platform/MenuItem.h"
#include "platform/SystemLog.h"
#include "platform/Window.h"

namespace platform {
namespace {

// The single registered application: set by the constructor, cleared by the destructor, read by
// Current.
ApplicationBase* current = nullptr;

// Anything that is not already one of our exceptions is reported as a plain
// runtime exception carrying its text.
void dispatchToEvent(ApplicationBase& app, std::exception_ptr error) {
  // Rethrowing lets the catch clauses sort the error by type; when the event answers false, the
  // original exception is thrown again, so HandleUnhandled catches it and quits.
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
  // Both checks come before registration, so a failed construction leaves any existing
  // registration untouched.
  if (QApplication::instance() == nullptr)
    throw RuntimeException("the application object needs a QApplication");
  if (current != nullptr) throw RuntimeException("only one application object may exist");
  current = this;
  // Closing the last window does not end the loop; only Quit or a fatal exception calls exit.
  QApplication::setQuitOnLastWindowClosed(false);
  setUnhandledExceptionSink([this](std::exception_ptr error) { HandleUnhandled(error); });
  // From here on the program's own work is the main thread's, under the
  // engine lock, and the voices render on the audio thread while the main
  // thread waits for events.
  attachAudioThreadMail();
  EngineLock::Instance().AttachMainThread();
}

ApplicationBase::~ApplicationBase() {
  EngineLock::Instance().DetachMainThread();
  detachAudioThreadMail();
  // The provider captures this and reaches menuView_, so it is cleared before the view is
  // destroyed.
  Window::SetMenuBarProvider(nullptr);
  menuView_.reset();
  setUnhandledExceptionSink(nullptr);
  current = nullptr;
}

ApplicationBase* ApplicationBase::Current() { return current; }

void ApplicationBase::HandleUnhandled(std::exception_ptr error) noexcept {
  // Anything that dispatchToEvent lets through is logged here and ends the loop with code 1, so
  // nothing escapes this noexcept method.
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

void ApplicationBase::SetMenuBar(std::shared_ptr<MenuItem> bar) {
  // The old view goes before the bar is replaced; passing nullptr removes both the view and the
  // provider.
  menuView_.reset();
  menuBar_ = std::move(bar);
  if (!menuBar_) {
    Window::SetMenuBarProvider(nullptr);
    return;
  }
  menuView_ = std::make_unique<MenuBarView>(
      menuBar_, [this] { runGuarded(WorkKind::Menu, [this] { Event_EnableMenuItems(); }); },
      [this](const MenuItem& item) { ChooseMenuItem(item); });
  Window::SetMenuBarProvider([this](const Window& window) -> std::unique_ptr<QMenuBar> {
    // A window gets a bar only when a view and a window test both exist and the test accepts it;
    // each accepted window gets its own new QMenuBar, synced at once to the current enabled state.
    if (!menuView_ || !menuBarWindowTest_ || !menuBarWindowTest_(window)) return nullptr;
    auto qbar = menuView_->BuildBar();
    menuView_->Sync();
    return qbar;
  });
}

void ApplicationBase::SetMenuBarWindowTest(std::function<bool(const Window&)> test) {
  menuBarWindowTest_ = std::move(test);
}

void ApplicationBase::AddMenuHandler(const std::string& name, std::function<bool()> handler) {
  // A later handler with the same name replaces the earlier one.
  menuHandlers_[name] = std::move(handler);
}

bool ApplicationBase::HandleMenuCommand(const std::string& name) {
  if (menuBar_) {
    const auto item = menuBar_->FindItem(name);
    // The quit item is recognised by its type, not its name, and wins over any handler bound to
    // that name.
    if (dynamic_cast<const QuitMenuItem*>(item.get()) != nullptr) {
      Quit(0);
      return true;
    }
  }
  const auto handler = menuHandlers_.find(name);
  // A name bound to an empty function counts as unhandled.
  if (handler == menuHandlers_.end() || !handler->second) return false;
  return handler->second();
}

void ApplicationBase::ChooseMenuItem(const MenuItem& item) {
  runGuarded(WorkKind::Menu, [&] { HandleMenuCommand(item.Name()); });
}

void ApplicationBase::EnableMenuItems() {
  runGuarded(WorkKind::Menu, [this] { Event_EnableMenuItems(); });
  // The bars are synced after the event, so they show what its handlers enabled or disabled.
  if (menuView_) menuView_->Sync();
}

void ApplicationBase::OpenDocuments(const std::vector<std::string>& absolutePaths) {
  if (absolutePaths.empty()) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      // Hidden windows and popups are left alone; the rest are unminimised, raised and activated.
      if (!widget->isVisible() || widget->windowType() == Qt::Popup) continue;
      widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
      widget->raise();
      widget->activateWindow();
    }
    return;
  }
  for (const auto& path : absolutePaths) {
    // Each path gets its own runGuarded call, and relative paths are made absolute against the
    // current directory.
    runGuarded(WorkKind::Document,
               [&] { Event_OpenDocument(FolderItem(std::filesystem::absolute(path))); });
  }
}

void ApplicationBase::Launch(const std::vector<std::string>& documentPaths) {
  // Event_Open always comes first, before any document event.
  runGuarded(WorkKind::Document, [this] { Event_Open(); });
  if (documentPaths.empty()) {
    runGuarded(WorkKind::Document, [this] { Event_NewDocument(); });
    return;
  }
  for (const auto& path : documentPaths) {
    runGuarded(WorkKind::Document,
               [&] { Event_OpenDocument(FolderItem(std::filesystem::absolute(path))); });
  }
}

int ApplicationBase::Run(const std::vector<std::string>& documentPaths) {
  // The launch events run from the loop, so that modal loops they open
  // behave as they do later.
  QTimer::singleShot(0, [this, documentPaths] { Launch(documentPaths); });
  // In its own loop the main thread holds the engine lock only while a
  // handler runs (EngineLock.h).
  const EngineLock::MainLoop loop;
  // The MainLoop guard lives for the whole exec call and is released when the loop returns.
  return QApplication::exec();
}

void ApplicationBase::Quit(int exitCode) {
  // A cancelled quit leaves quitRequested_ false, so a later Quit asks Event_CancelClose again.
  if (quitRequested_) return;
  if (Event_CancelClose()) return;
  quitRequested_ = true;
  Event_Close();
  QCoreApplication::exit(exitCode);
}

void ApplicationBase::Beep() { QApplication::beep(); }

int ApplicationBase::ScreenWidth() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen the size is reported as 0.
  return screen ? screen->geometry().width() : 0;
}

int ApplicationBase::ScreenHeight() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().height() : 0;
}

void ApplicationBase::DoEvents() { QCoreApplication::processEvents(); }

}  // namespace platform
