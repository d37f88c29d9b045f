// Two small stacked arrow buttons: the upper raises Up, the lower Down, again
// and again while held. They never take the keyboard focus.
#pragma once

#include <functional>

#include "platform/Control.h"

class QToolButton;

namespace platform {

class UpDownArrows : public Control {
 public:
  UpDownArrows();

  std::function<void()> Up;
  std::function<void()> Down;
  std::function<void()> MouseEnter;
  std::function<void()> MouseExit;
  virtual void Event_Up() {
    if (Up) Up();
  }
  virtual void Event_Down() {
    if (Down) Down();
  }
  virtual void Event_MouseEnter() {
    if (MouseEnter) MouseEnter();
  }
  virtual void Event_MouseExit() {
    if (MouseExit) MouseExit();
  }

  QToolButton& UpButton() const { return *up_; }
  QToolButton& DownButton() const { return *down_; }

 protected:
  void BoundsChanged() override;

 private:
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace platform
