/*
 * PopUp of a MenuItem tree works two ways. With a hook set, the hook receives the menu and the
 * point, and its answer is returned. With the hook cleared, a real Qt pop-up opens and a timer
 * drives it. The tests check that the ticked entry shows, that the chosen child comes back, and
 * that no choice gives null.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include "platform/Exceptions.h"
#include "platform/MenuItem.h"

namespace platform {
namespace {

// Three entries, each with a caption and a tag.
std::shared_ptr<MenuItem> lfoMenu() {
  auto root = std::make_shared<MenuItem>();
  const char* entries[][2] = {
      {"Sine Wave", "SIN"}, {"Triangle Wave", "TRI"}, {"Square Wave", "SQR"}};
  for (const auto& entry : entries) root->Append(std::make_shared<MenuItem>(entry[0], entry[1]));
  return root;
}

TEST(MenuItemTest, PopUpThroughTheHookAnswersTheChosenEntryOrNone) {
  auto root = lfoMenu();
  root->Child(1)->SetChecked(true);
  QPoint at;
  int ticked = -1;
  MenuItem::SetPopUpHook([&](const MenuItem& menu, QPoint point) {
    at = point;
    for (int i = 0; i < menu.Count(); ++i)
      if (menu.Child(i)->Checked()) ticked = i;
    return menu.Child(2);
  });
  const auto chosen = root->PopUp(314, 411);
  EXPECT_EQ(chosen, root->Child(2));
  EXPECT_EQ(chosen->Tag(), "SQR");
  EXPECT_EQ(at, QPoint(314, 411));
  EXPECT_EQ(ticked, 1);
  // A hook that answers nothing makes PopUp return null.
  MenuItem::SetPopUpHook([](const MenuItem&, QPoint) { return std::shared_ptr<MenuItem>(); });
  EXPECT_EQ(root->PopUp(0, 0), nullptr);
  MenuItem::SetPopUpHook(nullptr);
  // There are three children, so index 3 is out of range.
  EXPECT_THROW(root->Child(3), OutOfBoundsException);
}

TEST(MenuItemTest, TheRealPopUpShowsTheEntriesWithTheTickAndAnswersTheChoice) {
  auto root = lfoMenu();
  root->Child(0)->SetChecked(true);
  QStringList texts;
  bool firstChecked = false;
  // PopUp waits for a choice, so the timer acts on the open menu while PopUp is still running.
  QTimer::singleShot(50, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) texts << action->text();
    firstChecked = menu->actions().at(0)->isChecked();
    // Choose the second entry as a user would: highlight it, press Return.
    menu->setActiveAction(menu->actions().at(1));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(menu, &key);
  });
  const auto chosen = root->PopUp(10, 10);
  EXPECT_EQ(texts, (QStringList{"Sine Wave", "Triangle Wave", "Square Wave"}));
  EXPECT_TRUE(firstChecked);
  EXPECT_EQ(chosen, root->Child(1));
}

}  // namespace
}  // namespace platform
