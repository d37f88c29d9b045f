// A push button with a caption. The default button is pressed by Return, the
// cancel button by Escape (one button may be both).
#pragma once

#include <functional>
#include <string>

#include "platform/Control.h"

class QPushButton;

namespace platform {

class PushButton : public Control {
 public:
  PushButton();

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  bool Default() const { return default_; }
  void SetDefault(bool on);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool on) { cancel_ = on; }

  // Raised by a click or the button's key.
  std::function<void()> Action;
  virtual void Event_Action() {
    if (Action) Action();
  }

  // Raises Action from code: the handler runs now and its exceptions reach
  // the caller.
  void Push() { Event_Action(); }
  // Presses the button as the user would (from the event loop: guarded).
  void Click();

 private:
  QPushButton* button_;
  bool default_ = false;
  bool cancel_ = false;
};

}  // namespace platform
