// The Qt form of an application's menu bar. The bar is one model (a root
// MenuItem whose children are the menus); every window that shows it gets
// its own QMenuBar and QMenus, but each item has exactly ONE QAction, shared
// by all those menus: two actions with one shortcut would be ambiguous to Qt
// and neither would fire. The shortcuts act application-wide.
//
// Qt never fires a disabled action, so the enabling must be current before a
// shortcut is matched, not only before a menu opens: the view asks for a
// refresh (the application's enabling event) when any of its menus is about
// to show, and, through an application-wide event filter, when a key press
// that matches one of the bar's shortcuts is about to be matched. The model's
// Enabled states are then copied onto the actions and menus.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace platform {

class MenuItem;

// "Cmd+Option+O" as Qt's key sequence: Cmd is Ctrl, Option is Alt, "Up" and
// "Down" the arrow keys, any other key its character. Empty for none.
QKeySequence MenuShortcutKeys(const std::string& shortcut);

class MenuBarView : public QObject {
 public:
  // refresh runs before a menu shows and before a bar shortcut is matched;
  // choose runs when an item is chosen (by menu or shortcut).
  MenuBarView(std::shared_ptr<MenuItem> bar, std::function<void()> refresh,
              std::function<void(const MenuItem& item)> choose);
  ~MenuBarView() override;

  // A new Qt bar over the shared actions, for one window.
  std::unique_ptr<QMenuBar> BuildBar();
  // Copies the model's Enabled states onto the actions and the menus.
  void Sync();
  // The one action of an item (nullptr for menus and separators).
  QAction* ActionOf(const MenuItem& item) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Entry {
    const MenuItem* item;
    QAction* action;
  };
  struct BuiltMenu {
    const MenuItem* menu;
    QPointer<QMenu> qmenu;
  };

  std::shared_ptr<MenuItem> bar_;
  std::function<void()> refresh_;
  std::function<void(const MenuItem&)> choose_;
  std::vector<Entry> entries_;
  std::vector<BuiltMenu> menus_;
};

}  // namespace platform
