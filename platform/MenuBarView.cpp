/*
 * Builds the Qt side of the menu bar. The constructor makes one QAction for each non-separator
 * item of every menu, and each BuildBar call puts those same actions into a new QMenuBar for one
 * window. Sync copies the model's Enabled flags onto the actions and onto every built menu that
 * still exists. Sync runs after refresh_, either when a menu is about to show or when the event
 * filter sees a key press that exactly matches an action's shortcut. Choosing an action calls
 * choose_ with its model item.
 */
#include "platform/MenuBarView.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "platform/Control.h"
#include "platform/MenuItem.h"

namespace platform {
namespace {

// Item captions are shown as they are ("&" stays an ampersand); menu titles
// keep "&" as Qt's mnemonic mark ("&File").
QString literalItemText(const std::string& text) {
  return toQString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

}  // namespace

QKeySequence MenuShortcutKeys(const std::string& shortcut) {
  QStringList words = toQString(shortcut).split(QLatin1Char('+'));
  // "Cmd++" names the plus key itself: the split leaves two empty words.
  if (words.size() >= 3 && words.back().isEmpty() && words[words.size() - 2].isEmpty()) {
    words.removeLast();
    words.back() = QStringLiteral("+");
  }
  // Only the words before the last are modifiers, so the key itself is never renamed:
  // "Cmd+Option+O" becomes "Ctrl+Alt+O".
  for (qsizetype i = 0; i + 1 < words.size(); ++i) {
    if (words[i] == QLatin1String("Cmd")) words[i] = QStringLiteral("Ctrl");
    if (words[i] == QLatin1String("Option")) words[i] = QStringLiteral("Alt");
  }
  return QKeySequence(words.join(QLatin1Char('+')), QKeySequence::PortableText);
}

MenuBarView::MenuBarView(std::shared_ptr<MenuItem> bar, std::function<void()> refresh,
                         std::function<void(const MenuItem& item)> choose)
    : bar_(std::move(bar)), refresh_(std::move(refresh)), choose_(std::move(choose)) {
  for (int m = 0; m < bar_->Count(); ++m) {
    const MenuItem& menu = *bar_->Child(m);
    for (int i = 0; i < menu.Count(); ++i) {
      const MenuItem& item = *menu.Child(i);
      if (item.IsSeparator()) continue;
      auto* action = new QAction(literalItemText(item.Text()), this);
      action->setShortcut(MenuShortcutKeys(item.KeyboardShortcut()));
      // Application-wide, so the one shared action fires from whichever window has focus.
      action->setShortcutContext(Qt::ApplicationShortcut);
      action->setEnabled(item.Enabled());
      const MenuItem* chosen = &item;
      // The lambda keeps only the item's address; the item lives in the tree that bar_ holds.
      connect(action, &QAction::triggered, this, [this, chosen] { choose_(*chosen); });
      entries_.push_back({&item, action});
    }
  }
  QApplication::instance()->installEventFilter(this);
}

MenuBarView::~MenuBarView() {
  // The application may already be gone by the time the view is destroyed.
  if (QCoreApplication::instance() != nullptr) {
    QCoreApplication::instance()->removeEventFilter(this);
  }
}

std::unique_ptr<QMenuBar> MenuBarView::BuildBar() {
  auto qbar = std::make_unique<QMenuBar>();
  // Linux desktops that export menus would take the bar out of the window;
  // both windows keep a bar of their own of the same height.
  qbar->setNativeMenuBar(false);
  for (int m = 0; m < bar_->Count(); ++m) {
    const MenuItem& menu = *bar_->Child(m);
    QMenu* qmenu = qbar->addMenu(toQString(menu.Text()));
    qmenu->setEnabled(menu.Enabled());
    for (int i = 0; i < menu.Count(); ++i) {
      const MenuItem& item = *menu.Child(i);
      if (item.IsSeparator()) {
        qmenu->addSeparator();
      } else {
        qmenu->addAction(ActionOf(item));
      }
    }
    connect(qmenu, &QMenu::aboutToShow, this, [this] {
      refresh_();
      Sync();
    });
    menus_.push_back({&menu, qmenu});
  }
  return qbar;
}

void MenuBarView::Sync() {
  for (const Entry& entry : entries_) entry.action->setEnabled(entry.item->Enabled());
  // A window can destroy its bar; the QPointer then reads null, and the entry is dropped before
  // its menu would be touched.
  std::erase_if(menus_, [](const BuiltMenu& built) { return built.qmenu.isNull(); });
  for (const BuiltMenu& built : menus_) built.qmenu->setEnabled(built.menu->Enabled());
}

QAction* MenuBarView::ActionOf(const MenuItem& item) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& entry) { return entry.item == &item; });
  return found == entries_.end() ? nullptr : found->action;
}

bool MenuBarView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is removed, so a keypad key matches the same shortcut as the main key.
    const QKeySequence pressed(
        QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    const bool ours = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
      return !entry.action->shortcut().isEmpty() &&
             entry.action->shortcut().matches(pressed) == QKeySequence::ExactMatch;
    });
    if (ours) {
      refresh_();
      Sync();
    }
  }
  // The event is never consumed here; Qt goes on to match the shortcut against the now-current
  // enabling.
  return QObject::eventFilter(watched, event);
}

}  // namespace platform
