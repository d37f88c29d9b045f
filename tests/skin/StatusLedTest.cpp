// The status LED: it draws only when its state changes, and its pictures are
// cut at the control's size.
#include <gtest/gtest.h>

#include "SkinTestSupport.h"
#include "platform/Window.h"
#include "skin/StatusLed.h"

namespace {

using skin_test::PixelOf;
using skin_test::Solid;

// Two clearly different colours, so one pixel is enough to tell which state picture the LED shows.
const QColor kOn(255, 40, 30);
const QColor kOff(60, 10, 10);

class StatusLedTest : public ::testing::Test {
 protected:
  // The bounds are 29x10, the size of both state pictures, so each fills the control exactly.
  StatusLedTest() : led_(window_.AddControl<StatusLed>("EngineLed")) {
    led_.SetBounds(770, 10, 29, 10);
    led_.ON_Backdrop = Solid(29, 10, kOn);
    led_.OFF_Backdrop = Solid(29, 10, kOff);
  }
  platform::Window window_;
  StatusLed& led_;
};

TEST_F(StatusLedTest, SwitchesRedrawOnlyOnAChangeOfState) {
  // A 5x5 blue backdrop set before opening is replaced by the 29x10 off picture when the control
  // opens.
  led_.SetBackdrop(Solid(5, 5, Qt::blue));
  led_.Event_Open();
  EXPECT_EQ(led_.Status, 0);
  ASSERT_EQ(led_.Backdrop()->Width(), 29);
  EXPECT_EQ(PixelOf(led_.Backdrop(), 3, 3), kOff);

  // Comparing pointers shows no new picture was made when the state did not change.
  const auto offLook = led_.Backdrop();
  led_.SwitchLedOff();  // already off
  EXPECT_EQ(led_.Backdrop(), offLook);

  led_.SwitchLedOn();
  EXPECT_EQ(led_.Status, 1);
  EXPECT_EQ(PixelOf(led_.Backdrop(), 3, 3), kOn);
  const auto onLook = led_.Backdrop();
  led_.SwitchLedOn();  // no new picture
  EXPECT_EQ(led_.Backdrop(), onLook);

  led_.SwitchLedOff();
  EXPECT_EQ(led_.Status, 0);
  EXPECT_EQ(PixelOf(led_.Backdrop(), 3, 3), kOff);
}

TEST_F(StatusLedTest, AnyPositiveStatusCountsAsOnAndANegativeOneIsLeftAlone) {
  // Status is 1 before opening. Event_Open shows the off picture but keeps Status, so the
  // SwitchLedOn below finds the LED already on and draws nothing.
  led_.Status = 1;
  led_.Event_Open();  // shows off, keeps Status
  EXPECT_EQ(led_.Status, 1);
  EXPECT_EQ(PixelOf(led_.Backdrop(), 3, 3), kOff);
  const auto look = led_.Backdrop();
  led_.SwitchLedOn();
  EXPECT_EQ(led_.Backdrop(), look);

  // 7 counts as on, so switching off resets it to 0.
  led_.Status = 7;
  led_.SwitchLedOff();
  EXPECT_EQ(led_.Status, 0);

  // A negative Status is treated as neither on nor off: both switches leave it and the backdrop
  // unchanged.
  led_.Status = -1;
  const auto before = led_.Backdrop();
  led_.SwitchLedOn();
  led_.SwitchLedOff();
  EXPECT_EQ(led_.Status, -1);
  EXPECT_EQ(led_.Backdrop(), before);
}

TEST_F(StatusLedTest, ALargerPictureIsCutAtTheControlsEdges) {
  // A 60x30 picture, green from column 28 onward, red before that.
  auto big = Solid(60, 30, kOn);
  big->Graphics().SetForeColor(Qt::green);
  big->Graphics().FillRect(28, 0, 32, 30);  // from the control's last column on
  led_.ON_Backdrop = big;
  led_.Event_Open();
  led_.SwitchLedOn();
  EXPECT_EQ(led_.Backdrop()->Width(), 29);
  EXPECT_EQ(led_.Backdrop()->Height(), 10);
  // Column 27 is red and column 28 is green, so the cut keeps the picture's top-left corner at the
  // control's origin.
  EXPECT_EQ(PixelOf(led_.Backdrop(), 27, 9), kOn);
  EXPECT_EQ(PixelOf(led_.Backdrop(), 28, 9), QColor(Qt::green));
}

}  // namespace
