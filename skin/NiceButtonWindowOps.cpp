// The application object's window-wide switching of skin buttons: a window
// greys out all its buttons when it is deactivated and makes them live again
// when it is activated.
#include <QPointer>
#include <QWidget>

#include "app/App.h"
#include "platform/Window.h"
#include "skin/NiceButton.h"

namespace {

// While a widget's enabled state changes, Qt would hand its window the
// cursor of the widget the pointer last entered, when the widget has a
// cursor of its own (a button the pointer has crossed): a request to the X
// server for every such button, while the audio waits. Only the last
// change decides what the window shows; this one makes the others without.
class WithoutCursorUpdate {
 public:
  explicit WithoutCursorUpdate(QWidget& widget)
      : widget_(&widget), ownCursor_(widget.testAttribute(Qt::WA_SetCursor)) {
    if (ownCursor_) widget_->setAttribute(Qt::WA_SetCursor, false);
  }
  ~WithoutCursorUpdate() {
    if (ownCursor_ && widget_) widget_->setAttribute(Qt::WA_SetCursor, true);
  }
  WithoutCursorUpdate(const WithoutCursorUpdate&) = delete;
  WithoutCursorUpdate& operator=(const WithoutCursorUpdate&) = delete;

  bool OwnCursor() const { return ownCursor_; }

 private:
  QPointer<QWidget> widget_;
  bool ownCursor_;
};

template <class Action>
void ForEachNiceButton(platform::Window& w, Action action) {
  QPointer<QWidget> lastSwitchedWithCursor;
  // The count is read again at every step: an action may add or remove
  // controls.
  for (int i = 0; i < w.ControlCount(); ++i) {
    auto* button = dynamic_cast<NiceButton*>(&w.ControlAt(i));
    if (button == nullptr) continue;
    const bool wasEnabled = button->Enabled();
    const WithoutCursorUpdate quiet(button->Widget());
    action(*button);
    if (quiet.OwnCursor() && button->Enabled() != wasEnabled) {
      lastSwitchedWithCursor = &button->Widget();
    }
  }
  // The window's cursor as the last of those changes would have left it.
  if (lastSwitchedWithCursor) lastSwitchedWithCursor->setCursor(lastSwitchedWithCursor->cursor());
}

}  // namespace

void App::DisableAllNiceButtons(platform::Window& w) {
  ForEachNiceButton(w, [](NiceButton& button) { button.Disable(); });
}

void App::EnableAllNiceButtons(platform::Window& w) {
  ForEachNiceButton(w, [](NiceButton& button) { button.Enable(); });
}
