// A two-state indicator lamp drawn from two pictures. It redraws only when
// its state changes, so switching it on for every note costs one comparison
// once it is lit.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Canvas.h"

namespace platform {
class Picture;
}

class StatusLed : public platform::Canvas {
 public:
  using PictureRef = std::shared_ptr<const platform::Picture>;

  // 0 off, 1 on.
  int32_t Status = 0;
  PictureRef ON_Backdrop;
  PictureRef OFF_Backdrop;

  // Shows the off picture; Status is left as it is.
  void Event_Open() override;
  // Only from Status 0: shows the on picture, then Status 1.
  void SwitchLedOn();
  // Only from a Status above 0: shows the off picture, then Status 0.
  void SwitchLedOff();

 private:
  // Draws the state picture at (0, 0), cut at the control's edges, into a
  // new picture of the control's size and makes it the Backdrop. Throws
  // NilObjectException, with nothing changed, when no picture can be made.
  void Show(const PictureRef& state);
};
