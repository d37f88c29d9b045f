// The picture-drawn button of the skinned windows. One class serves as push
// button, toggle, radio button, auto-repeat arrow and drag-value field (a
// small display whose number follows the mouse dragged up or down on it).
//
// Every change of state renders one of the four state pictures with the
// caption into a picture of the button's size (a kept one when the button
// showed that look lately) and makes it the Backdrop; the button never
// paints in a paint event. Its one event, Action, is raised after the state
// has changed, so the handler reads the new value.
//
// Holding a ClickAndHold button repeats Action on exact tick counts (30 ticks,
// then every HoldSpeed). Qt sends no drag events while the mouse stands
// still, so a press timer much shorter than a tick runs during the press,
// and every evaluation walks each tick passed since the previous one: no
// repeat is lost when the event loop is late.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Canvas.h"
#include "platform/Timer.h"
#include "skin/ButtonLooks.h"

namespace platform {
class Picture;
}

class NiceButton : public platform::Canvas {
 public:
  using PictureRef = std::shared_ptr<const platform::Picture>;

  NiceButton();
  ~NiceButton() override;

  // ----- settings and state (the window's layout sets them before Open)
  std::string Caption;
  std::string CaptionFont = "Arial";
  int32_t CaptionSize = 12;
  bool CaptionBold = false;
  PictureRef OFF_Backdrop;
  PictureRef ON_Backdrop;
  // On/off state of a toggle or radio button; for a drag-value field
  // whether its number is non-zero (unless DoubleClickAction).
  bool value = true;
  // 0 push button, 1 toggle, 2 radio button.
  int32_t ButtonType = 0;
  bool CaptionItalics = false;
  bool CaptionUnderline = false;
  PictureRef PRESS_Backdrop;
  // Acts on mouse-down rather than on release.
  bool ImmediateAction = false;
  PictureRef DISABLED_Backdrop;
  bool HasDisabledBackdrop = false;
  // Holding the mouse down repeats Action.
  bool ClickAndHold = false;
  // Tick of the last mouse-down or of the last hold repeat.
  int32_t clickTicks = 0;
  // Ticks between the hold repeats after the first (0: no further repeats).
  int32_t HoldSpeed = 0;
  // The first hold repeat of the current press has happened.
  bool HoldStart = false;
  // Vertical position last taken into the drag arithmetic.
  int32_t MouseDownY = 0;
  int32_t MaxDragPixel = 0;
  int32_t MinDragPixel = 0;
  bool HasDragCaption = false;
  int32_t CaptionValue = 0;
  // A drag-value field at 0 shows "0"; when false its caption is empty.
  bool DrawCaptionZero = true;
  // A double click resets a drag-value field to 0.
  bool DoubleClickZero = true;
  // A click acts only when it completes a double click; a drag-value field
  // with it does not derive value from its number.
  bool DoubleClickAction = false;

  // The current look: 0 normal, 1 pressed, 2 disabled. Written only here.
  int32_t Mode() const { return mode_; }
  // The double-click interval in ticks, read when the button opens.
  int32_t DoubleClickTime() const { return doubleClickTime_; }
  // 1 right after a click was taken as a double click, else 0.
  int32_t DoubleClick_Count() const { return doubleClickCount_; }

  // Raised when the button is used; the handler reads value, CaptionValue
  // or Caption. Nothing happens without a handler.
  std::function<void()> Action;

  // ----- canvas events
  void Event_MouseEnter() override;
  void Event_MouseExit() override;
  std::optional<bool> Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  void Event_Open() override;

  // Sets value and redraws; raises nothing, keeps the look, works on a
  // disabled button too.
  void ForceStatus(bool b);
  // Greys the button out and makes it ignore the mouse / makes it live
  // again; each acts only when Enabled differs from the wanted state.
  void Disable();
  void Enable();
  // Raises Action and nothing else (also on a disabled button).
  void OutsidePress();

  // Whether a press is under way (between a taken mouse-down and its
  // mouse-up) and its press timer runs.
  bool Pressed() const { return pressed_; }
  bool PressTimerRunning() const;

 protected:
  // Renders the current look into a picture (a kept one when the button
  // showed that look lately) and makes it the Backdrop.
  void DrawButton();
  // Both ends count: (Width, Height) is inside.
  bool IsInside(int x, int y) const;
  // Completes a click released on the button.
  void Press();

 private:
  bool IsToggle() const { return ButtonType == 1; }
  bool IsRadio() const { return ButtonType == 2; }
  bool IsPush() const { return ButtonType == 0; }
  // What the look of a mode (0 normal, 1 pressed, 2 disabled) is drawn from.
  ButtonLook LookOf(int32_t mode) const;
  void RaiseAction();
  // Recognises a double click at the current tick and notes the tick.
  bool TakeClick();
  // Sets Caption (and, unless DoubleClickAction, value) from CaptionValue.
  void CaptionFromValue();
  // The hold-repeat rule, applied to each tick since the last evaluation.
  void EvaluateHold();
  void EndPress();

  int32_t mode_ = 0;
  int32_t doubleClickTime_ = 0;
  int32_t doubleClickCount_ = 0;
  bool pressed_ = false;
  int32_t holdEvaluatedTicks_ = 0;
  platform::Timer pressTimer_;
  ButtonLooks looks_;
};
