/*
 * Places the target window at the source's top-left before showing it, then hides the source.
 */
#include "main_window/WindowExchange.h"

#include "platform/Window.h"

namespace main_window {

void TurnTo(platform::Window& from, platform::Window& to) {
  to.SetTop(from.Top());
  to.SetLeft(from.Left());
  to.Show();
  from.Hide();
}

}  // namespace main_window
