// The application object's base: ties one object to Qt's application and
// event loop, raises the application events on it, and routes whatever
// escapes any event handler to its unhandled-exception event.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Exceptions.h"

namespace platform {

class FolderItem;
class MenuBarView;
class MenuItem;
class Window;

class ApplicationBase {
 public:
  // A QApplication must already exist (the program's entry and the tests'
  // entry make it); the object attaches to it. Only one application object
  // exists at a time.
  ApplicationBase();
  virtual ~ApplicationBase();
  ApplicationBase(const ApplicationBase&) = delete;
  ApplicationBase& operator=(const ApplicationBase&) = delete;

  // The registered application object, or nullptr.
  static ApplicationBase* Current();

  // The application events.
  virtual void Event_Open() {}
  virtual void Event_NewDocument() {}
  virtual void Event_OpenDocument(const FolderItem& item) { (void)item; }
  virtual void Event_EnableMenuItems() {}
  virtual bool Event_CancelClose() { return false; }
  virtual void Event_Close() {}
  // True: handled, the program runs on. False: logged, and the program quits
  // with exit code 1.
  virtual bool Event_UnhandledException(const RuntimeException& error) {
    (void)error;
    return false;
  }

  // Raises Event_Open, then Event_OpenDocument once per path in order, or
  // Event_NewDocument when there is none, each from the event loop; then runs
  // the loop until Quit. Returns the exit code.
  int Run(const std::vector<std::string>& documentPaths);
  // The same launch events, raised now (for tests, outside Run).
  void Launch(const std::vector<std::string>& documentPaths);

  // Asks Event_CancelClose; unless it cancels, raises Event_Close and ends
  // the event loop with the exit code. Runs once.
  void Quit(int exitCode = 0);
  bool QuitRequested() const { return quitRequested_; }

  // Hands an escaped exception to Event_UnhandledException.
  void HandleUnhandled(std::exception_ptr error) noexcept;

  // ----- the menu bar
  // Installs the application's menu bar (a root item whose children are the
  // menus). Its Qt form appears on every window that the window test
  // accepts, built when the window is constructed; its shortcuts act
  // application-wide.
  void SetMenuBar(std::shared_ptr<MenuItem> bar);
  const std::shared_ptr<MenuItem>& MenuBar() const { return menuBar_; }
  // Which windows show the bar (none until set).
  void SetMenuBarWindowTest(std::function<bool(const Window&)> test);
  // Binds the command of the items of that name. A handler answers whether
  // it handled the command.
  void AddMenuHandler(const std::string& name, std::function<bool()> handler);
  // What choosing the item of that name does: the quit item quits, any
  // other runs its handler. False when nothing handles it.
  bool HandleMenuCommand(const std::string& name);
  // Raises Event_EnableMenuItems (guarded) and shows the result on the bars:
  // runs before a menu opens and before a bar shortcut is matched.
  void EnableMenuItems();
  // The Qt form of the bar, or nullptr before SetMenuBar.
  MenuBarView* MenuView() const { return menuView_.get(); }

  // ----- documents while running
  // Raises Event_OpenDocument once per path, in order, each guarded; with
  // no path, brings the visible windows to the front.
  void OpenDocuments(const std::vector<std::string>& absolutePaths);

  static void Beep();
  // The primary screen's full geometry.
  static int ScreenWidth();
  static int ScreenHeight();
  // Lets queued events run (timers, posted MIDI, renders).
  static void DoEvents();

 private:
  void ChooseMenuItem(const MenuItem& item);

  bool quitRequested_ = false;
  std::shared_ptr<MenuItem> menuBar_;
  std::unique_ptr<MenuBarView> menuView_;
  std::function<bool(const Window&)> menuBarWindowTest_;
  std::map<std::string, std::function<bool()>> menuHandlers_;
};

}  // namespace platform
