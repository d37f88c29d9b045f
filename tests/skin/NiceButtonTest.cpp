// The skin button in its roles, driven through its mouse events against a
// fake tick clock: what each press, drag and release does to the state, the
// look and the Action count, the exact hold-repeat ticks, the drag-value
// arithmetic and the double clicks.
#include <gtest/gtest.h>

#include <QPixmap>
#include <QTest>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "../platform/WindowTestSupport.h"
#include "SkinTestSupport.h"
#include "app/App.h"
#include "platform/Canvas.h"
#include "platform/MouseCursor.h"
#include "platform/Ticks.h"
#include "platform/Window.h"
#include "skin/NiceButton.h"

namespace {

using platform::ScopedFakeTicks;
using skin_test::PixelOf;
using skin_test::Solid;

// Each state picture is one distinct solid colour, so a single pixel of the shown backdrop tells
// which state picture is in use.
const QColor kOff(10, 10, 200);
const QColor kOn(200, 10, 10);
const QColor kPress(10, 200, 10);
const QColor kDisabled(120, 120, 120);

// Exposes the protected operations for the tests.
class TestButton : public NiceButton {
 public:
  using NiceButton::IsInside;
};

// A 42x18 button in a 200x100 window with a fake tick clock; every Action is counted and stamped
// with its tick relative to start_, so tests can check both how many Actions came and exactly
// when.
class NiceButtonTest : public ::testing::Test {
 protected:
  // button_ is a reference into window_, so window_ must be declared before button_; AddControl
  // creates the button, and the window holds it.
  NiceButtonTest() : button_(window_.AddControl<TestButton>("Button")) {
    window_.SetBounds(0, 0, 200, 100);
    button_.SetBounds(10, 10, 42, 18);
    // All four state pictures match the button's 42x18 size, so Look() can read any pixel without
    // falling on the white ground around a smaller picture.
    button_.OFF_Backdrop = Solid(42, 18, kOff);
    button_.ON_Backdrop = Solid(42, 18, kOn);
    button_.PRESS_Backdrop = Solid(42, 18, kPress);
    button_.DISABLED_Backdrop = Solid(42, 18, kDisabled);
    // The tick each Action stands for: the press, or the repeat's tick
    // (a late evaluation raises the repeats it caught up on in a row).
    button_.Action = [this] {
      ++actions_;
      actionTicks_.push_back(platform::TicksBetween(start_, button_.clickTicks));
    };
  }

  // Reads pixel (1,1) of the current backdrop; with no caption drawn there it shows kOff, kOn,
  // kPress or kDisabled, naming the state picture in use.
  QColor Look() const { return PixelOf(button_.Backdrop(), 1, 1); }
  // Event_MouseDown answers an optional; an empty answer is read as not taken, so a disabled
  // button pressed gives false.
  bool Down(int x = 5, int y = 5) { return button_.Event_MouseDown(x, y).value_or(false); }

  // ticks_ is declared first so the fake clock is in place before start_ reads Now(); moving
  // start_ above it would read the clock before the fake one is installed.
  ScopedFakeTicks ticks_;
  const int32_t start_ = ticks_.Now();
  platform::Window window_;
  TestButton& button_;
  int actions_ = 0;
  std::vector<int32_t> actionTicks_;
};

// ----- the roles as one table: a script of mouse steps, with the state
// expected after each.

enum class Op { Down, Drag, Up, Later };
// One mouse step and the state expected after it. The tests expect mode 1 while pressed inside, 0
// otherwise, and 2 after Disable.
struct Step {
  Op op;
  int x;
  int y;
  // Actions raised since the case began, not by this step alone.
  int actions;  // Action count so far
  bool value;
  int mode;
};
// A named role: setup sets the button's fields before Event_Open, and steps are run in order
// against one fresh fixture.
struct RoleCase {
  const char* name;
  std::function<void(NiceButton&)> setup;
  std::vector<Step> steps;
};

// Lets gtest print a case by its name instead of its raw bytes when a parameterised test fails.
void PrintTo(const RoleCase& c, std::ostream* os) { *os << c.name; }

class NiceButtonRoles : public NiceButtonTest, public ::testing::WithParamInterface<RoleCase> {};

// Event_Open comes after setup so the button opens with the role's ButtonType, ImmediateAction and
// value already set.
TEST_P(NiceButtonRoles, FollowsItsScript) {
  const RoleCase& c = GetParam();
  c.setup(button_);
  button_.Event_Open();
  int index = 0;
  for (const Step& s : c.steps) {
    switch (s.op) {
      case Op::Down:
        // Every Down in the tables is inside the enabled button, so the press must always be
        // taken.
        EXPECT_TRUE(Down(s.x, s.y));
        break;
      case Op::Drag:
        // Each drag moves the clock one tick, so drag steps never stand at the press's own tick.
        ticks_.Advance(1);
        button_.Event_MouseDrag(s.x, s.y);
        break;
      case Op::Up:
        button_.Event_MouseUp(s.x, s.y);
        break;
      case Op::Later:
        ticks_.Advance(100);  // well past the double-click time
        break;
    }
    EXPECT_EQ(actions_, s.actions) << "step " << index;
    EXPECT_EQ(button_.value, s.value) << "step " << index;
    EXPECT_EQ(button_.Mode(), s.mode) << "step " << index;
    ++index;
  }
}

// The last argument names each instantiated test after its RoleCase, so a failure reports the role
// and not an index.
INSTANTIATE_TEST_SUITE_P(Roles, NiceButtonRoles,
                         ::testing::Values(
                             RoleCase{"PushActsOnReleaseOnItself",
                                      [](NiceButton& b) { b.value = false; },
                                      {{Op::Down, 5, 5, 0, false, 1},
                                       {Op::Drag, 6, 5, 0, false, 1},
                                       {Op::Up, 6, 5, 1, false, 0},
                                       {Op::Later, 0, 0, 1, false, 0},
                                       {Op::Down, 5, 5, 1, false, 1},
                                       // Dragged off: the normal look; released off: no Action.
                                       {Op::Drag, 90, 5, 1, false, 0},
                                       {Op::Up, 90, 5, 1, false, 0}}},
                             RoleCase{
                                 "ToggleFlipsOnlyWhenReleasedOnIt",
                                 [](NiceButton& b) {
                                   // ButtonType 1 is the toggle role: the table expects value to
                                   // flip only on a release inside.
                                   b.ButtonType = 1;
                                   b.value = false;
                                 },
                                 {{Op::Down, 5, 5, 0, false, 1},
                                  {Op::Drag, 60, 5, 0, false, 0},
                                  {Op::Drag, 42, 18, 0, false, 1},  // the far edge counts as inside
                                  {Op::Up, 42, 18, 1, true, 0},
                                  {Op::Later, 0, 0, 1, true, 0},
                                  {Op::Down, 5, 5, 1, true, 1},
                                  {Op::Up, 5, 5, 2, false, 0}}},
                             RoleCase{"ToggleWithImmediateActionActsAtThePress",
                                      [](NiceButton& b) {
                                        // With ImmediateAction the toggle flips and acts at the
                                        // press; the following drag still shows the pressed look
                                        // (mode 1), but the release raises nothing more.
                                        b.ButtonType = 1;
                                        b.ImmediateAction = true;
                                        b.value = false;
                                      },
                                      {{Op::Down, 5, 5, 1, true, 0},
                                       {Op::Drag, 5, 5, 1, true, 1},
                                       {Op::Up, 5, 5, 1, true, 0}}},
                             RoleCase{"RadioWithImmediateActionActsAtEveryPress",
                                      [](NiceButton& b) {
                                        // ButtonType 2 is the radio role; the table expects it
                                        // never to turn off, and with ImmediateAction a press on
                                        // an already-on button still raises Action.
                                        b.ButtonType = 2;
                                        b.ImmediateAction = true;
                                        b.value = false;
                                      },
                                      {{Op::Down, 5, 5, 1, true, 0},
                                       {Op::Drag, 80, 5, 1, true, 0},
                                       {Op::Up, 5, 5, 1, true, 0},
                                       {Op::Later, 0, 0, 1, true, 0},
                                       // Already on: stays on and raises Action again.
                                       {Op::Down, 5, 5, 2, true, 0},
                                       {Op::Up, 5, 5, 2, true, 0}}},
                             RoleCase{"RadioOnReleaseTurnsOnOnceAndKeepsItsLookWhenOn",
                                      [](NiceButton& b) {
                                        // Without ImmediateAction the radio turns on at the
                                        // release; once on, a second press shows mode 0 throughout
                                        // and raises nothing.
                                        b.ButtonType = 2;
                                        b.value = false;
                                      },
                                      {{Op::Down, 5, 5, 0, false, 1},
                                       {Op::Up, 5, 5, 1, true, 0},
                                       {Op::Later, 0, 0, 1, true, 0},
                                       {Op::Down, 5, 5, 1, true, 0},
                                       {Op::Drag, 5, 5, 1, true, 0},
                                       {Op::Up, 5, 5, 1, true, 0}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ----- hold repeat

TEST_F(NiceButtonTest, AHeldArrowRepeatsAtThirtyTicksThenEveryHoldSpeed) {
  // Each row is a HoldSpeed and the expected Action ticks after the press: the press at 0, the
  // first repeat at 30, then one every HoldSpeed ticks up to 60; with HoldSpeed 0 only the press
  // and the tick-30 repeat come within 60 ticks.
  for (const auto& [holdSpeed, expected] : std::vector<std::pair<int, std::vector<int32_t>>>{
           {5, {0, 30, 35, 40, 45, 50, 55, 60}}, {10, {0, 30, 40, 50, 60}}, {0, {0, 30}}}) {
    // Advancing 1000 ticks puts each round far from the last one's press and release, so no round
    // can pair with the one before.
    ticks_.Advance(1000);
    const int32_t pressAt = ticks_.Now();
    button_.ImmediateAction = true;
    button_.ClickAndHold = true;
    button_.HoldSpeed = holdSpeed;
    button_.Event_Open();
    // Only this round's Action ticks are compared; actions_ keeps counting across rounds and is
    // not checked here.
    actionTicks_.clear();
    ASSERT_TRUE(Down());
    for (int t = 1; t <= 60; ++t) {
      ticks_.Advance(1);
      // One drag per tick at the same spot keeps the mouse down and inside, driving the repeat
      // tick by tick.
      button_.Event_MouseDrag(5, 5);
    }
    button_.Event_MouseUp(5, 5);
    std::vector<int32_t> got;
    // actionTicks_ counts from start_; subtracting this round's press offset makes each entry
    // relative to the press, e.g. a press at start_+1000 and a repeat at start_+1030 gives 30.
    for (int32_t at : actionTicks_) got.push_back(at - (pressAt - start_));
    EXPECT_EQ(got, expected) << "HoldSpeed " << holdSpeed;
  }
}

// One drag after a 60-tick stall must raise all eight Actions, each stamped with its own missed
// tick, even though the mouse is then outside the button.
TEST_F(NiceButtonTest, ALateEvaluationCatchesUpOnEveryTickItMissed) {
  button_.ImmediateAction = true;
  button_.ClickAndHold = true;
  button_.HoldSpeed = 5;
  button_.Event_Open();
  ASSERT_TRUE(Down());
  // The event loop stalls for a second; the mouse has also left the button.
  ticks_.Advance(60);
  button_.Event_MouseDrag(300, 300);
  EXPECT_EQ(actionTicks_, (std::vector<int32_t>{0, 30, 35, 40, 45, 50, 55, 60}));
  button_.Event_MouseUp(300, 300);
  // The release outside adds no Action: the count stays at the eight from the catch-up.
  EXPECT_EQ(actions_, 8);
}

// No drag events here, so only the button's own press timer can raise the repeats; the window is
// shown so the timer's events are delivered.
TEST_F(NiceButtonTest, ThePressTimerRepeatsWhileTheMouseStandsStill) {
  button_.ImmediateAction = true;
  button_.ClickAndHold = true;
  button_.HoldSpeed = 5;
  window_.Show();
  button_.Event_Open();
  ASSERT_TRUE(Down());
  EXPECT_TRUE(button_.PressTimerRunning());
  // After 35 ticks the expected Actions are the press at 0 and repeats at 30 and 35.
  ticks_.Advance(35);
  // No drag event at all: the press timer alone catches up.
  EXPECT_TRUE(platform::testing::spinUntil([this] { return actionTicks_.size() >= 3; }));
  EXPECT_EQ(actionTicks_, (std::vector<int32_t>{0, 30, 35}));
  button_.Event_MouseUp(5, 5);
  EXPECT_FALSE(button_.PressTimerRunning());
  ticks_.Advance(30);
  // Thirty more ticks and 20 rounds of the event loop would give a still-running timer time to
  // fire; the count must stay 3.
  platform::testing::spin(20);
  EXPECT_EQ(actions_, 3);  // the release stops the repeats and raises nothing
}

// ----- drag-value fields

class DragField : public NiceButtonTest {
 protected:
  // Sets up a drag-value field and opens it; Event_Open is last so the caption is made from the
  // CaptionValue and DrawCaptionZero just set.
  void Field(int32_t min, int32_t max, int32_t start, bool drawZero) {
    button_.HasDragCaption = true;
    button_.DoubleClickZero = true;
    button_.MinDragPixel = min;
    button_.MaxDragPixel = max;
    button_.CaptionValue = start;
    button_.DrawCaptionZero = drawZero;
    button_.Event_Open();
  }
};

// Each pixel upward adds one, e.g. from 60, pressed at y=50 and dragged to y=40, gives 70, clamped
// to the maximum 63. Dragging to y=200 goes far below the minimum, which clamps it to -64.
TEST_F(DragField, DraggingClampsEachDirectionAtItsBoundAndActsOnEveryVerticalMove) {
  Field(-64, 63, 60, false);
  EXPECT_EQ(button_.Caption, "60");
  ASSERT_TRUE(Down(5, 50));
  EXPECT_EQ(actions_, 0);
  EXPECT_EQ(button_.Mode(), 0);  // never the pressed look
  // The first vertical move sets value true while the number is not zero and raises Action.
  button_.Event_MouseDrag(5, 40);
  EXPECT_EQ(button_.CaptionValue, 63);
  EXPECT_EQ(button_.Caption, "63");
  EXPECT_TRUE(button_.value);
  EXPECT_EQ(actions_, 1);
  button_.Event_MouseDrag(5, 35);  // held at the bound, still an Action
  EXPECT_EQ(button_.CaptionValue, 63);
  EXPECT_EQ(actions_, 2);
  // Moving only across changes nothing and raises no Action.
  button_.Event_MouseDrag(30, 35);  // sideways only: nothing
  EXPECT_EQ(actions_, 2);
  button_.Event_MouseDrag(5, 200);  // far down
  EXPECT_EQ(button_.CaptionValue, -64);
  EXPECT_EQ(actions_, 3);
  button_.Event_MouseUp(5, 200);  // the release raises nothing
  EXPECT_EQ(actions_, 3);
}

// A value of 0 shows an empty caption, value false and the off picture; any other value shows the
// on picture. With DrawCaptionZero set, reopening shows "0".
TEST_F(DragField, ZeroShowsAnEmptyCaptionAndTheOffPictureUnlessDrawCaptionZero) {
  Field(0, 127, 0, false);
  EXPECT_EQ(button_.Caption, "");
  EXPECT_FALSE(button_.value);
  EXPECT_EQ(Look(), kOff);
  ASSERT_TRUE(Down(5, 10));
  // One pixel up from the press adds one: 0 becomes 1, and the look switches from kOff to kOn.
  button_.Event_MouseDrag(5, 9);
  EXPECT_EQ(button_.Caption, "1");
  EXPECT_EQ(Look(), kOn);
  button_.Event_MouseDrag(5, 10);
  EXPECT_EQ(button_.Caption, "");
  EXPECT_FALSE(button_.value);

  // CaptionValue is set by hand and Event_Open called again, because the caption text is made from
  // the value when the field opens.
  button_.CaptionValue = 0;
  button_.DrawCaptionZero = true;
  button_.Event_Open();
  EXPECT_EQ(button_.Caption, "0");
}

// Clicks come two ticks apart: the 2nd and 4th each pair with the click before, reset the value to
// 0 and raise Action, giving counts 0, 1, 1, 2. A paired click does not begin a new pair.
TEST_F(DragField, OnlyEverySecondQuickClickIsADoubleClickThatResets) {
  Field(-12, 12, 7, true);
  const std::vector<int> expectedActions = {0, 1, 1, 2};
  for (int click = 0; click < 4; ++click) {
    // Put back to 7 before every click, so a reset to 0 on each second click is seen as a change.
    button_.CaptionValue = 7;
    ticks_.Advance(2);
    ASSERT_TRUE(Down());
    button_.Event_MouseUp(5, 5);
    EXPECT_EQ(actions_, expectedActions[click]) << "click " << click;
    EXPECT_EQ(button_.DoubleClick_Count(), click % 2) << "click " << click;
    if (click % 2 == 1) {
      EXPECT_EQ(button_.CaptionValue, 0);
      EXPECT_EQ(button_.Caption, "0");
      EXPECT_FALSE(button_.value);
    }
  }
  // A click exactly the double-click time after the last is still one.
  ticks_.Advance(button_.DoubleClickTime() + 1);
  ASSERT_TRUE(Down());
  // A gap of exactly DoubleClickTime still pairs: the 3rd Action comes from this press.
  ticks_.Advance(button_.DoubleClickTime());
  ASSERT_TRUE(Down());
  EXPECT_EQ(actions_, 3);
}

// Number range 1..64 from 2. A toggle with DoubleClickAction: a single click changes nothing, and
// the second click three ticks later flips value at the press.
TEST_F(DragField, ADoubleClickSwitchFlipsOnDoubleClicksAndDragsOnlyItsNumber) {
  button_.ButtonType = 1;
  button_.DoubleClickAction = true;
  Field(1, 64, 2, true);
  // Turned off after Field sets it, so the double click flips value instead of resetting the
  // number.
  button_.DoubleClickZero = false;
  button_.value = false;
  ASSERT_TRUE(Down(5, 20));
  button_.Event_MouseUp(5, 20);
  EXPECT_EQ(actions_, 0);  // a single click does nothing
  EXPECT_FALSE(button_.value);
  ticks_.Advance(3);
  ASSERT_TRUE(Down(5, 20));
  EXPECT_EQ(actions_, 1);
  EXPECT_TRUE(button_.value);
  // From 2, pressed at y=20 and dragged to y=10, gives 12; dragging to y=100 would give -78 and
  // clamps to 1.
  button_.Event_MouseDrag(5, 10);
  EXPECT_EQ(button_.CaptionValue, 12);
  EXPECT_TRUE(button_.value);
  button_.Event_MouseDrag(5, 100);
  EXPECT_EQ(button_.CaptionValue, 1);
  EXPECT_TRUE(button_.value);  // dragging never touches value here
  // One Action for the double click and one for each of the two vertical drags.
  EXPECT_EQ(actions_, 3);
}

// ----- code paths, enabling, looks

TEST_F(NiceButtonTest, ForceStatusAndOutsidePressWorkOnADisabledButton) {
  // ForceStatus and OutsidePress are for code to drive the button, so they still work while it is
  // disabled and the mouse is ignored.
  button_.ButtonType = 1;
  button_.value = false;
  button_.Caption = "VIBR";
  button_.Event_Open();
  button_.Disable();
  EXPECT_EQ(button_.Mode(), 2);
  EXPECT_FALSE(Down());  // ignores the mouse
  button_.ForceStatus(true);
  EXPECT_EQ(Look(), kOn);  // no disabled picture in use: the on picture
  EXPECT_EQ(button_.Mode(), 2);
  EXPECT_EQ(actions_, 0);
  // OutsidePress raises Action even while disabled; value was already set true by ForceStatus
  // above.
  button_.OutsidePress();
  EXPECT_EQ(actions_, 1);
  EXPECT_TRUE(button_.value);
  // Once HasDisabledBackdrop is set, the disabled button shows the disabled picture instead of the
  // off picture.
  button_.HasDisabledBackdrop = true;
  button_.ForceStatus(false);
  EXPECT_EQ(Look(), kDisabled);
}

// Backdrop() answers a shared picture, so equal pointers show that nothing was redrawn; Enable on
// an enabled button and a second Disable must leave it as it was.
TEST_F(NiceButtonTest, DisableAndEnableActOnlyOnAChange) {
  button_.Event_Open();
  const auto openLook = button_.Backdrop();
  button_.Enable();
  EXPECT_EQ(button_.Backdrop(), openLook);  // not redrawn
  button_.Disable();
  const auto disabledLook = button_.Backdrop();
  EXPECT_NE(disabledLook, openLook);
  button_.Disable();
  EXPECT_EQ(button_.Backdrop(), disabledLook);
  button_.Enable();
  EXPECT_EQ(button_.Mode(), 0);
  EXPECT_TRUE(button_.Enabled());
}

// The button keeps the looks it has drawn: switching back to a state whose caption and picture are
// unchanged gives the very same picture object.
TEST_F(NiceButtonTest, ALookShownLatelyIsShownAgainWithoutBeingDrawn) {
  button_.ButtonType = 1;
  button_.value = false;
  button_.Caption = "VIBR";
  button_.Event_Open();
  const auto normal = button_.Backdrop();
  button_.Disable();
  const auto disabled = button_.Backdrop();
  button_.Enable();
  EXPECT_EQ(button_.Backdrop(), normal);
  button_.Disable();
  EXPECT_EQ(button_.Backdrop(), disabled);
  // Switched on while disabled: the on picture; off again, the kept look.
  button_.ForceStatus(true);
  EXPECT_NE(button_.Backdrop(), disabled);
  EXPECT_EQ(Look(), kOn);
  button_.ForceStatus(false);
  EXPECT_EQ(button_.Backdrop(), disabled);
  // A new caption is drawn anew.
  button_.Caption = "WAH";
  button_.ForceStatus(false);
  EXPECT_NE(button_.Backdrop(), disabled);
  EXPECT_EQ(Look(), kOff);
}

// For a 42x18 button both x=0 and x=42, and both y=0 and y=18, count as inside; one pixel past
// either edge does not.
TEST_F(NiceButtonTest, IsInsideCountsBothEdges) {
  EXPECT_TRUE(button_.IsInside(0, 0));
  EXPECT_TRUE(button_.IsInside(42, 18));
  EXPECT_FALSE(button_.IsInside(-1, 0));
  EXPECT_FALSE(button_.IsInside(0, 19));
}

TEST_F(NiceButtonTest, TheCaptionIsCentredAndDropsOnePixelWhenPressed) {
  // White off and pressed pictures, so any dark pixel in the look is caption ink.
  auto white = Solid(42, 18, Qt::white);
  button_.OFF_Backdrop = white;
  button_.PRESS_Backdrop = white;
  button_.value = false;
  button_.Event_Open();
  EXPECT_EQ(Look(), QColor(Qt::white));
  const QImage empty = button_.Backdrop()->Composed();
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < 42; ++x) ASSERT_EQ(QColor(empty.pixel(x, y)), QColor(Qt::white));
  }

  button_.Caption = "WAH";
  button_.CaptionBold = true;
  button_.CaptionSize = 10;
  button_.Event_Open();
  // Finds the first row with dark ink and its leftmost and rightmost columns; left starts at 99,
  // past the 42-pixel width, so any ink found replaces it.
  auto inkRows = [this] {
    const QImage image = button_.Backdrop()->Composed();
    int top = -1, left = 99, right = -1;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, y)) < 128) {
          if (top < 0) top = y;
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    }
    return std::tuple{top, left, right};
  };
  const auto [top, left, right] = inkRows();
  ASSERT_GE(top, 0);
  // Centred within 2 pixels: the blank margin on the left (left) and on the right (41 - right) may
  // differ by rounding and glyph edges.
  EXPECT_LE(std::abs(left - (41 - right)), 2);  // centred across
  Down();
  const auto [pressedTop, pressedLeft, pressedRight] = inkRows();
  // Pressing moves the ink down one row but not across, matching the drop of one pixel a pressed
  // caption takes.
  EXPECT_EQ(pressedTop, top + 1);
  EXPECT_EQ(pressedLeft, left);
}

// With no off picture the button still makes a look at its own 42-pixel width instead of leaving
// Backdrop() empty.
TEST_F(NiceButtonTest, AMissingPictureDrawsNothingAndCrashesNothing) {
  button_.OFF_Backdrop = nullptr;
  button_.Caption = "LOAD";
  button_.Event_Open();
  ASSERT_TRUE(button_.Backdrop());
  EXPECT_EQ(button_.Backdrop()->Width(), 42);
}

TEST_F(NiceButtonTest, AnEnabledButtonShowsTheHandAndLeavingRestoresTheArrow) {
  button_.Event_Open();
  // Clearing the application cursor first lets the test tell an untouched cursor (nullptr) from
  // one the button set.
  platform::SetApplicationCursor(nullptr);
  button_.Disable();
  button_.Event_MouseEnter();
  EXPECT_EQ(platform::ApplicationCursor(), nullptr);  // disabled: left alone
  button_.Enable();
  button_.Event_MouseEnter();
  const auto hand = platform::ApplicationCursor();
  ASSERT_NE(hand, nullptr);
  EXPECT_NE(hand, platform::MouseCursor::StandardPointer());
  button_.Event_MouseExit();
  EXPECT_EQ(platform::ApplicationCursor(), platform::MouseCursor::StandardPointer());
  // A push button released off itself cancels with the arrow.
  button_.Event_MouseEnter();
  ASSERT_TRUE(Down());
  button_.Event_MouseUp(80, 5);
  EXPECT_EQ(platform::ApplicationCursor(), platform::MouseCursor::StandardPointer());
  EXPECT_EQ(actions_, 0);
  platform::SetApplicationCursor(nullptr);
}

// The window holds a Canvas between the two buttons; the App's switches must skip it and change
// only the NiceButtons.
TEST(NiceButtonWindow, TheAppSwitchesEveryButtonOfAWindowAndNothingElse) {
  App application;
  platform::Window window;
  auto& first = window.AddControl<NiceButton>("First");
  auto& other = window.AddControl<platform::Canvas>("Other");
  auto& second = window.AddControl<NiceButton>("Second");
  for (NiceButton* b : {&first, &second}) {
    b->SetBounds(0, 0, 20, 10);
    b->Event_Open();
  }
  application.DisableAllNiceButtons(window);
  EXPECT_FALSE(first.Enabled());
  EXPECT_FALSE(second.Enabled());
  EXPECT_EQ(second.Mode(), 2);
  EXPECT_TRUE(other.Enabled());
  application.EnableAllNiceButtons(window);
  EXPECT_TRUE(first.Enabled());
  EXPECT_EQ(first.Mode(), 0);
}

// Counts the cursor changes Qt hands a native window.
class CursorChanges : public QObject {
 public:
  // Watches the native window itself, where the cursor changes for all its widgets end up.
  explicit CursorChanges(QWindow& window) { window.installEventFilter(this); }
  int count = 0;

 protected:
  // Counts and returns false, so each event still reaches the window.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::CursorChange) ++count;
    return false;
  }
};

// Five buttons, each with its own cursor, are switched together; the native window must see one
// cursor change per switch, not one per button.
TEST(NiceButtonWindow, SwitchingEveryButtonHandsTheWindowOneCursorAsTheLastSwitchWouldHave) {
  App application;
  platform::Window window;
  window.SetBounds(40, 40, 300, 60);
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::red);
  const QCursor own(pixmap, 1, 1);
  std::vector<NiceButton*> buttons;
  for (int i = 0; i < 5; ++i) {
    auto& button = window.AddControl<NiceButton>("Button" + std::to_string(i));
    button.SetBounds(10 + 50 * i, 10, 40, 20);
    button.Event_Open();
    // As the pointer leaves it: the button keeps a cursor of its own.
    button.SetMouseCursor(own);
    buttons.push_back(&button);
  }
  window.Show();
  // Waits until the window is on screen, so the native handle exists and the mouse move below
  // reaches it.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.Frame()));
  QWindow& native = *window.Frame().windowHandle();
  // The pointer rests on a button: Qt takes the window's cursor from it.
  QTest::mouseMove(&buttons[2]->Widget(), QPoint(5, 5));
  QCoreApplication::processEvents();

  // Installed only after the hover, so the cursor change from the pointer's arrival is not
  // counted.
  CursorChanges changes(native);
  application.DisableAllNiceButtons(window);
  EXPECT_EQ(changes.count, 1);
  // Disabled, the button under the pointer shows no cursor of its own.
  EXPECT_EQ(native.cursor().shape(), Qt::ArrowCursor);

  changes.count = 0;
  application.EnableAllNiceButtons(window);
  EXPECT_EQ(changes.count, 1);
  // Live again, it shows its own (the hand it took as the pointer came).
  const QCursor hovered = buttons[2]->Widget().cursor();
  EXPECT_EQ(native.cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(native.cursor().pixmap().cacheKey(), hovered.pixmap().cacheKey());
  for (NiceButton* button : buttons) {
    EXPECT_TRUE(button->Enabled());
    EXPECT_TRUE(button->Widget().testAttribute(Qt::WA_SetCursor));  // each keeps its cursor
  }
  // Clears the application cursor so later tests start with none set.
  platform::SetApplicationCursor(nullptr);
}

}  // namespace
