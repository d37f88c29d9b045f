/*
 * Switches the lamp's Backdrop between copies of its two pictures, with Status guarding each
 * switch so a repeated call returns before drawing.
 */
#include "skin/StatusLed.h"

#include "platform/Exceptions.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

void StatusLed::Show(const PictureRef& state) {
  if (Width() <= 0 || Height() <= 0) {
    throw platform::NilObjectException("no picture for the LED's look");
  }
  auto picture = std::make_shared<platform::Picture>(Width(), Height());
  picture->Graphics().DrawPicture(state.get(), 0, 0);
  SetBackdrop(picture);
}

void StatusLed::Event_Open() {
  Canvas::Event_Open();
  Show(OFF_Backdrop);
}

void StatusLed::SwitchLedOn() {
  // A negative Status blocks both switches; Status changes only after Show returns, so a throw
  // leaves it as it was.
  if (Status != 0) return;
  Show(ON_Backdrop);
  Status = 1;
}

void StatusLed::SwitchLedOff() {
  if (Status <= 0) return;
  Show(OFF_Backdrop);
  Status = 0;
}
