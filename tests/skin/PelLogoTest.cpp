// The logo: a double click (within the double-click time of the previous
// click, inclusive) centres the main window's pan slider; it reaches the
// slider through the main window and fails loudly when there is none.
#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "platform/MouseCursor.h"
#include "platform/Slider.h"
#include "platform/Ticks.h"
#include "platform/Window.h"
#include "skin/PelLogo.h"
#include "skin/SkinWindowHooks.h"

namespace {

class PelLogoTest : public ::testing::Test {
 protected:
  PelLogoTest()
      : logo_(window_.AddControl<PelLogo>("PelLogoInstance")),
        pan_(window_.AddControl<platform::Slider>("PanSlider")) {
    logo_.SetBounds(376, 124, 100, 88);
    pan_.SetBounds(264, 152, 323, 16);
    pan_.SetMaximum(127);
    pan_.ValueChanged = [this] { changes_.push_back(pan_.Value()); };
    SetMainWindowLookup([this] { return &window_; });
    logo_.Event_Open();
  }
  ~PelLogoTest() override {
    SetMainWindowLookup(nullptr);
    platform::SetApplicationCursor(nullptr);
  }
  bool Click() { return logo_.Event_MouseDown(3, 3).value_or(false); }

  platform::ScopedFakeTicks ticks_;
  platform::Window window_;
  PelLogo& logo_;
  platform::Slider& pan_;
  std::vector<int> changes_;
};

TEST_F(PelLogoTest, EveryClickWithinTheDoubleClickTimeCentresThePan) {
  const int32_t dct = logo_.DoubleClickTime();
  ASSERT_GT(dct, 0);
  EXPECT_TRUE(Click());
  EXPECT_TRUE(changes_.empty());
  ticks_.Advance(dct);  // exactly the interval still counts
  EXPECT_TRUE(Click());
  EXPECT_EQ(changes_, std::vector<int>{64});
  ticks_.Advance(1);  // a third quick click counts again
  EXPECT_TRUE(Click());
  EXPECT_EQ(changes_, (std::vector<int>{64, 64}));
  ticks_.Advance(dct + 1);
  EXPECT_TRUE(Click());
  EXPECT_EQ(changes_.size(), 2u);
  EXPECT_EQ(logo_.clickTicks, ticks_.Now());
}

TEST_F(PelLogoTest, ADoubleClickWithoutAMainWindowIsANilObjectError) {
  SetMainWindowLookup(nullptr);
  Click();
  ticks_.Advance(1);
  EXPECT_THROW(Click(), platform::NilObjectException);
  EXPECT_EQ(logo_.clickTicks, ticks_.Now());  // the time was noted first
}

TEST_F(PelLogoTest, TheHandShowsOnlyWhileEnabled) {
  platform::SetApplicationCursor(nullptr);
  logo_.SetEnabled(false);
  logo_.Event_MouseEnter();
  EXPECT_EQ(platform::ApplicationCursor(), nullptr);
  logo_.SetEnabled(true);
  logo_.Event_MouseEnter();
  ASSERT_NE(platform::ApplicationCursor(), nullptr);
  EXPECT_NE(platform::ApplicationCursor(), platform::MouseCursor::StandardPointer());
  logo_.Event_MouseExit();
  EXPECT_EQ(platform::ApplicationCursor(), platform::MouseCursor::StandardPointer());
}

}  // namespace
