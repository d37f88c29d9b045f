// Showing a control's menu: the shown entry is ticked (none when the
// selection is outside the menu), the menu opens at the control's top-left
// corner on the screen, and the chosen entry or a dismissal comes back.
#include <gtest/gtest.h>

#include "platform/MenuItem.h"
#include "platform/TextField.h"
#include "platform/Window.h"
#include "skin/ControlMenu.h"

namespace {

class ControlMenuTest : public ::testing::Test {
 protected:
  ControlMenuTest() : field_(window_.AddControl<platform::TextField>("Field")) {
    window_.SetLeft(100);
    window_.SetTop(80);
    field_.SetBounds(44, 42, 31, 22);
    menu_ = std::make_shared<platform::MenuItem>();
    for (int i = 0; i < 4; ++i)
      menu_->Append(
          std::make_shared<platform::MenuItem>("Entry " + std::to_string(i), std::to_string(i)));
  }
  ~ControlMenuTest() override { platform::MenuItem::SetPopUpHook({}); }

  platform::Window window_;
  platform::TextField& field_;
  std::shared_ptr<platform::MenuItem> menu_;
};

TEST_F(ControlMenuTest, TicksTheSelectionAndOpensAtTheControlsCorner) {
  std::vector<bool> ticks;
  QPoint at;
  platform::MenuItem::SetPopUpHook([&](const platform::MenuItem& menu, QPoint point) {
    for (int i = 0; i < menu.Count(); ++i) ticks.push_back(menu.Child(i)->Checked());
    at = point;
    return menu.Child(3);
  });
  const auto chosen = ShowControlMenu(menu_, 2, field_);
  EXPECT_EQ(chosen, menu_->Child(3));
  EXPECT_EQ(ticks, (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(at, QPoint(window_.Left() + 44, window_.Top() + 42));
}

TEST_F(ControlMenuTest, SelectionOutsideTheMenuTicksNothingAndDismissalAnswersNothing) {
  menu_->Child(1)->SetChecked(true);
  int shown = 0;
  platform::MenuItem::SetPopUpHook([&](const platform::MenuItem& menu, QPoint) {
    ++shown;
    for (int i = 0; i < menu.Count(); ++i) EXPECT_FALSE(menu.Child(i)->Checked());
    return std::shared_ptr<platform::MenuItem>();
  });
  EXPECT_EQ(ShowControlMenu(menu_, -1, field_), nullptr);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(ShowControlMenu(nullptr, 0, field_), nullptr);
  EXPECT_EQ(shown, 1);
}

}  // namespace
