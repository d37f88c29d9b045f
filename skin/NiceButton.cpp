/*
 * Drives a skin button's state from the mouse. Mouse-down takes the click, sets the look and, for
 * immediate buttons or a drag field reset by a double click, raises Action. Drags either move a
 * drag field's number or follow the pointer in and out of the button. Mouse-up ends the press and
 * completes the click through Press. Every state change ends in DrawButton, which turns LookOf's
 * description into the Backdrop through looks_. A ClickAndHold press starts pressTimer_; both its
 * ticks and each drag call EvaluateHold, and EndPress stops it.
 */
#include "skin/NiceButton.h"

#include <QColor>
#include <algorithm>

#include "platform/MouseCursor.h"
#include "platform/Picture.h"
#include "platform/Ticks.h"
#include "skin/SkinPictures.h"

namespace {

// The press timer runs several times per tick (a tick is 16.7 ms).
constexpr int kPressTimerMs = 4;
// A late event loop catches up on at most this many ticks (ten seconds).
constexpr int32_t kMaxCatchUpTicks = 600;
// The first hold repeat comes exactly this many ticks after the mouse-down.
constexpr int32_t kFirstRepeatTicks = 30;

void ShowHand(platform::Control& control) {
  const auto hand = FingerPointer();
  platform::SetApplicationCursor(hand);
  control.SetMouseCursor(hand->Cursor());
}

void ShowStandardArrow(platform::Control& control) {
  const auto arrow = platform::MouseCursor::StandardPointer();
  platform::SetApplicationCursor(arrow);
  control.SetMouseCursor(arrow->Cursor());
}

}  // namespace

NiceButton::NiceButton() {
  pressTimer_.SetPeriod(kPressTimerMs);
  // The timer runs only after a ClickAndHold mouse-down switches it to Multiple; EndPress switches
  // it off.
  pressTimer_.Action = [this] {
    // A press that ended without a release (the button was hidden) stops
    // here; so does one whose button was disabled meanwhile.
    if (!pressed_ || !Enabled() || !Widget().isVisible()) {
      EndPress();
      return;
    }
    EvaluateHold();
  };
}

NiceButton::~NiceButton() = default;

bool NiceButton::PressTimerRunning() const { return pressTimer_.Running(); }

void NiceButton::RaiseAction() {
  if (Action) Action();
}

void NiceButton::OutsidePress() { RaiseAction(); }

void NiceButton::ForceStatus(bool b) {
  value = b;
  DrawButton();
}

void NiceButton::Disable() {
  // A repeated call does nothing, so the window-wide switching can call it on every button.
  if (!Enabled()) return;
  SetEnabled(false);
  mode_ = 2;
  // Ending the press stops the hold repeats and the timer of a button greyed out in mid-press.
  EndPress();
  DrawButton();
}

void NiceButton::Enable() {
  if (Enabled()) return;
  SetEnabled(true);
  mode_ = 0;
  DrawButton();
}

bool NiceButton::IsInside(int x, int y) const {
  return x >= 0 && x <= Width() && y >= 0 && y <= Height();
}

bool NiceButton::TakeClick() {
  const int32_t now = platform::Ticks();
  const int32_t elapsed = platform::TicksBetween(clickTicks, now);
  bool doubleClick = false;
  // A click right after a double click is never another double click. With a 30-tick time, clicks
  // at 100, 110 and 118 give false, true, false, because the third finds doubleClickCount_ at 1
  // and resets it.
  if (elapsed <= doubleClickTime_ && doubleClickCount_ == 0) {
    doubleClick = true;
    doubleClickCount_ = 1;
  } else {
    doubleClickCount_ = 0;
  }
  clickTicks = now;
  return doubleClick;
}

void NiceButton::CaptionFromValue() {
  // The caption always becomes the number; with DoubleClickAction, value and the empty caption for
  // zero are left alone.
  Caption = std::to_string(CaptionValue);
  if (DoubleClickAction) return;
  if (CaptionValue == 0) {
    value = false;
    if (!DrawCaptionZero) Caption.clear();
  } else {
    value = true;
  }
}

std::optional<bool> NiceButton::Event_MouseDown(int x, int y) {
  (void)x;
  // A disabled button declines the click.
  if (!Enabled()) return false;
  HoldStart = false;
  const bool doubleClick = TakeClick();

  if (DoubleClickAction) {
    MouseDownY = y;
    if (doubleClick) {
      if (IsToggle()) value = !value;
      mode_ = 0;
      DrawButton();
      RaiseAction();
    }
  } else if (IsRadio() && value) {
    // Already on: no pressed look, no new drag origin; it acts again below.
    DrawButton();
  } else {
    MouseDownY = y;
    if (ImmediateAction) {
      if (IsRadio()) {
        value = true;
      } else if (IsToggle()) {
        value = !value;
      }
      mode_ = 0;
    } else if (HasDragCaption) {
      if (DoubleClickZero && doubleClick) {
        CaptionValue = 0;
        Caption.clear();
        if (DrawCaptionZero) Caption.push_back('0');
        value = false;
      }
      mode_ = 0;
    } else {
      mode_ = 1;
    }
    DrawButton();
  }

  pressed_ = true;
  // Hold counting starts from the press tick, so EvaluateHold's first step examines the tick after
  // it.
  holdEvaluatedTicks_ = clickTicks;
  if (ClickAndHold) pressTimer_.SetMode(platform::Timer::Mode::Multiple);

  // Immediate buttons act on the down; a drag field just reset by a double click reports its new 0
  // at once.
  if (ImmediateAction || (HasDragCaption && DoubleClickZero && doubleClick)) RaiseAction();
  return true;
}

void NiceButton::Event_MouseDrag(int x, int y) {
  if (IsRadio() && ImmediateAction) return;
  if (!Enabled()) return;

  if (HasDragCaption) {
    // Moving upward raises the number: going from MouseDownY 100 to y 95 gives d = 5.
    const int32_t d = MouseDownY - y;
    if (d != 0) {
      MouseDownY = y;
      // The sum is taken in 64 bits, so it cannot overflow before it is clamped to MaxDragPixel
      // when rising or MinDragPixel when falling.
      const int64_t v = static_cast<int64_t>(CaptionValue) + d;
      if (d > 0) {
        CaptionValue = static_cast<int32_t>(std::min<int64_t>(v, MaxDragPixel));
      } else {
        CaptionValue = static_cast<int32_t>(std::max<int64_t>(v, MinDragPixel));
      }
      CaptionFromValue();
      DrawButton();
      RaiseAction();
    }
  } else {
    // A radio button that is already on keeps its on look while dragged in or out.
    const bool keepLook = IsRadio() && value;
    if (IsInside(x, y)) {
      if (!keepLook) mode_ = 1;
      SetMouseCursor(FingerPointer()->Cursor());
    } else {
      SetMouseCursor(platform::MouseCursor::StandardPointer()->Cursor());
      if (!keepLook) mode_ = 0;
    }
    DrawButton();
  }

  // A drag also advances the hold repeats, so moving the mouse does not delay them.
  if (ClickAndHold) EvaluateHold();
}

void NiceButton::EvaluateHold() {
  if (!ClickAndHold || !pressed_) return;
  const int32_t now = platform::Ticks();
  int32_t behind = platform::TicksBetween(holdEvaluatedTicks_, now);
  if (behind <= 0) return;
  // After a stall longer than 600 ticks only the last 600 are walked, which keeps the loop
  // bounded.
  if (behind > kMaxCatchUpTicks) {
    holdEvaluatedTicks_ = now - kMaxCatchUpTicks;
    behind = kMaxCatchUpTicks;
  }
  for (int32_t step = 0; step < behind; ++step) {
    // Each tick is taken as "now" in turn, as if a drag event fell on it.
    const int32_t tick = ++holdEvaluatedTicks_;
    if (tick == clickTicks) continue;
    const int32_t elapsed = platform::TicksBetween(clickTicks, tick);
    if (elapsed <= 0) continue;
    bool repeat = false;
    // With the press at tick 1000 and HoldSpeed 5, repeats fall on 1030, then 1035, 1040 and so
    // on, because clickTicks moves to each repeat tick.
    if (!HoldStart) {
      if (elapsed % kFirstRepeatTicks == 0) {
        clickTicks = tick;
        HoldStart = true;
        repeat = true;
      }
    } else if (HoldSpeed != 0 && elapsed % HoldSpeed == 0) {
      clickTicks = tick;
      repeat = true;
    }
    if (repeat) {
      RaiseAction();
      // The handler may have ended the press (a dialog, a disabled window).
      if (!pressed_ || !Enabled()) return;
    }
  }
}

void NiceButton::EndPress() {
  pressed_ = false;
  pressTimer_.SetMode(platform::Timer::Mode::Off);
}

void NiceButton::Event_MouseUp(int x, int y) {
  EndPress();
  if (HasDragCaption) {
    // A drag field never completes a click through Press; it raised its Action during the drag.
    if (Enabled() && !IsInside(x, y)) ShowStandardArrow(*this);
    return;
  }
  // An immediate radio button already acted on mouse-down.
  if (IsRadio() && ImmediateAction) return;
  if (!Enabled()) return;
  if (IsInside(x, y)) {
    Press();
  } else {
    // Released outside the button, the click is cancelled and only the arrow is shown.
    ShowStandardArrow(*this);
  }
}

void NiceButton::Press() {
  // A radio button that is already on cannot be switched off by a click.
  if (IsRadio() && value) return;
  // An immediate toggle was already flipped on mouse-down; a radio button reaching this line goes
  // from off to on.
  if ((IsToggle() && !ImmediateAction) || IsRadio()) value = !value;
  mode_ = 0;
  DrawButton();
  // Immediate, hold and drag buttons raise Action elsewhere, so only a plain click raises it here.
  if (!ImmediateAction && !ClickAndHold && !HasDragCaption) RaiseAction();
}

void NiceButton::Event_Open() {
  // Read when the button opens, so a later change of the system double-click time is seen only
  // after it opens again.
  doubleClickTime_ = platform::DoubleClickTicks();
  Canvas::Event_Open();
  mode_ = Enabled() ? 0 : 2;
  if (HasDragCaption) CaptionFromValue();
  DrawButton();
}

void NiceButton::Event_MouseEnter() {
  if (!Enabled()) return;
  ShowHand(*this);
}

void NiceButton::Event_MouseExit() {
  if (!Enabled()) return;
  // The button keeps the hand as its own cursor.
  platform::SetApplicationCursor(platform::MouseCursor::StandardPointer());
}

ButtonLook NiceButton::LookOf(int32_t mode) const {
  const QColor nearBlack = QColor::fromHsvF(0, 0, 0.1);
  // Push buttons never show the on picture, even though value starts true.
  const bool showsOn = IsToggle() || IsRadio() || HasDragCaption;
  ButtonLook look{
      Width(),
      Height(),
      nullptr,
      {Caption, CaptionFont, CaptionSize, CaptionBold, CaptionItalics, CaptionUnderline},
      nearBlack};
  switch (mode) {
    case 1:
      look.picture = PRESS_Backdrop;
      look.colour = QColor::fromHsvF(0, 0, 0);
      look.drop = 1;
      break;
    case 2:
      if (HasDisabledBackdrop) {
        look.picture = DISABLED_Backdrop;
      } else if (value && (IsToggle() || IsRadio())) {
        look.picture = ON_Backdrop;
      } else {
        look.picture = OFF_Backdrop;
      }
      look.colour = QColor::fromHsvF(0, 0, 0.5);
      break;
    default:
      if (value && showsOn) {
        look.picture = ON_Backdrop;
        look.colour = QColor::fromHsvF(0, 0, 0);
      } else {
        look.picture = OFF_Backdrop;
      }
      break;
  }
  return look;
}

void NiceButton::DrawButton() {
  // A button not yet given a size draws nothing.
  if (Width() <= 0 || Height() <= 0) return;
  if (mode_ == 0) {
    // The window greys out every button whenever it loses the focus: each
    // new normal look has its disabled one drawn with it, so that the
    // deactivation finds every button's kept.
    const ButtonLook disabled = LookOf(2);
    SetBackdrop(looks_.Get(LookOf(0), &disabled));
  } else {
    SetBackdrop(looks_.Get(LookOf(mode_)));
  }
}
