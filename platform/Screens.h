// The screens of the desktop, for placing windows.
#pragma once

#include <vector>

namespace platform {

struct ScreenRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The full geometry of every screen, the primary one first.
std::vector<ScreenRect> ScreenRects();

// Whether a window's content area at that place shares at least one pixel
// with some screen.
bool IsOnSomeScreen(int left, int top, int width, int height);

}  // namespace platform
