#include <cmath>

#include "app/App.h"
#include "platform/Window.h"

void App::CenterWindow(platform::Window& window, int32_t dx, int32_t dy) {
  // In floating point and rounded down, so a window larger than the screen
  // by an odd amount lies one more pixel up or left (-5 gives -3).
  const double screenWidth = ScreenWidth();
  const double screenHeight = ScreenHeight();
  window.SetTop(static_cast<int>(std::floor((screenHeight - window.Height()) / 2)) + dy);
  window.SetLeft(static_cast<int>(std::floor((screenWidth - window.Width()) / 2)) + dx);
}
