// The logo on the front panel: shows the hand while the pointer is over it,
// and a double click puts the pan back to the middle (64).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/Canvas.h"

class PelLogo : public platform::Canvas {
 public:
  // Tick of the last mouse-down on the logo.
  int32_t clickTicks = 0;
  // The double-click interval in ticks, read when the logo opens.
  int32_t DoubleClickTime() const { return doubleClickTime_; }

  // Every click is taken (answers True); a click within the double-click
  // time of the previous one sets the main window's "PanSlider" to 64.
  std::optional<bool> Event_MouseDown(int x, int y) override;
  void Event_Open() override;
  void Event_MouseEnter() override;
  void Event_MouseExit() override;

 private:
  int32_t doubleClickTime_ = 0;
};
