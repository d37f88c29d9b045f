/*
 * Keeps the menu item tree and shows it as a Qt context menu. BuildQMenu mirrors the children
 * recursively, turning items that have children into sub-menus and tagging each leaf action with
 * its item's address. PopUp runs that menu in a nested loop, reads the chosen action's address
 * back, and searches the tree for the shared_ptr that owns that item. An installed hook answers
 * PopUp instead of a real menu, but the pop-up count rises either way.
 */
#include "platform/MenuItem.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <optional>

#include "platform/Control.h"
#include "platform/EngineLock.h"
#include "platform/Exceptions.h"
#include "platform/Picture.h"

namespace platform {
namespace {

MenuItem::PopUpHook& popUpHook() {
  static MenuItem::PopUpHook hook;
  return hook;
}

uint64_t popUpCount = 0;

// Menu texts are shown as they are: Qt would take "&" as a shortcut marker
// ("Bass & Lead" would lose its ampersand), so it is doubled.
QString literalMenuText(const std::string& text) {
  return toQString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

}  // namespace

void MenuItem::Append(std::shared_ptr<MenuItem> child) {
  if (!child) throw NilObjectException("appending no menu item");
  children_.push_back(std::move(child));
}

const std::shared_ptr<MenuItem>& MenuItem::Child(int index) const {
  if (index < 0 || index >= Count()) {
    throw OutOfBoundsException("menu item " + std::to_string(index));
  }
  return children_[static_cast<std::size_t>(index)];
}

std::shared_ptr<MenuItem> MenuItem::Child(const std::string& name) const {
  for (const auto& child : children_) {
    if (child->Name() == name) return child;
  }
  return nullptr;
}

std::shared_ptr<MenuItem> MenuItem::FindItem(const std::string& name) const {
  for (const auto& child : children_) {
    if (child->Name() == name) return child;
    // Each child is tested before its own subtree, so the first match in depth-first order wins.
    if (auto inner = child->FindItem(name)) return inner;
  }
  return nullptr;
}

void MenuItem::SetPopUpHook(PopUpHook hook) { popUpHook() = std::move(hook); }

uint64_t MenuItem::PopUpCount() { return popUpCount; }

void MenuItem::BuildQMenu(QMenu& menu) const {
  for (const auto& child : children_) {
    if (child->IsSeparator()) {
      menu.addSeparator();
      continue;
    }
    if (child->Count() > 0) {
      QMenu* sub = menu.addMenu(literalMenuText(child->Text()));
      sub->setEnabled(child->Enabled());
      child->BuildQMenu(*sub);
      continue;
    }
    QAction* action = menu.addAction(literalMenuText(child->Text()));
    // An unticked item is made non-checkable, so it shows no empty tick box.
    action->setCheckable(child->Checked());
    action->setChecked(child->Checked());
    action->setEnabled(child->Enabled());
    if (child->Icon()) action->setIcon(QIcon(QPixmap::fromImage(child->Icon()->Image())));
    // The address goes through the action's data so that PopUp can find the item after the QMenu
    // is gone.
    action->setData(QVariant::fromValue(reinterpret_cast<quintptr>(child.get())));
  }
}

std::shared_ptr<MenuItem> MenuItem::PopUp(int screenX, int screenY) const {
  // Counted before the hook check, so pop-ups answered by a hook count too.
  ++popUpCount;
  if (popUpHook()) return popUpHook()(*this, QPoint(screenX, screenY));
  std::optional<quintptr> address;
  {
    // The menu's making, its loop and its unmaking are Qt's work: the voices
    // go on rendering meanwhile.
    const EngineLock::NestedLoop nested;
    QMenu menu;
    BuildQMenu(menu);
    if (const QAction* chosen = menu.exec(QPoint(screenX, screenY))) {
      address = chosen->data().value<quintptr>();
    }
  }
  // A dismissed menu chooses no action, so the answer is nullptr.
  if (!address) return nullptr;
  // Find the entry again by its address, so the answer shares ownership.
  std::function<std::shared_ptr<MenuItem>(const MenuItem&)> find =
      [&](const MenuItem& item) -> std::shared_ptr<MenuItem> {
    for (const auto& child : item.children_) {
      if (reinterpret_cast<quintptr>(child.get()) == *address) return child;
      if (auto inner = find(*child)) return inner;
    }
    return nullptr;
  };
  return find(*this);
}

}  // namespace platform
