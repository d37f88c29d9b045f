// The application object's window-wide switching of skin buttons: a window
// greys out all its buttons when it is deactivated and makes them live again
// when it is activated.
#include "app/App.h"
#include "platform/Window.h"
#include "skin/NiceButton.h"

namespace {

template <class Action>
void ForEachNiceButton(platform::Window& w, Action action) {
  // The count is read again at every step: an action may add or remove
  // controls.
  for (int i = 0; i < w.ControlCount(); ++i) {
    if (auto* button = dynamic_cast<NiceButton*>(&w.ControlAt(i))) action(*button);
  }
}

}  // namespace

void App::DisableAllNiceButtons(platform::Window& w) {
  ForEachNiceButton(w, [](NiceButton& button) { button.Disable(); });
}

void App::EnableAllNiceButtons(platform::Window& w) {
  ForEachNiceButton(w, [](NiceButton& button) { button.Enable(); });
}
