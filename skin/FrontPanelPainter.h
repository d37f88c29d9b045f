// The main window's painted skin: the skin picture, a tick scale behind every
// slider, a bezel around each dot-matrix display with separators between the
// buttons around it, and the fixed frames around the panel's button groups.
#pragma once

namespace platform {
class Graphics;
class Window;
}  // namespace platform

void PaintFrontPanel(platform::Graphics& g, const platform::Window& window);
