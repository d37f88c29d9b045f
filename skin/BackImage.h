// The skin canvas that lies beneath every other control of a skinned window.
// When its window opens it is stretched over the window and paints the
// window's whole decoration once into a picture that becomes its Backdrop:
// the front panel (skin picture, slider scales, display bezel, panel frames)
// on the main window, the rear panel with its MIDI chart on the rear panel,
// and a blank picture on any other window.
#pragma once

#include "platform/Canvas.h"

class BackImage : public platform::Canvas {
 public:
  // Paints the decoration again, from the controls as they stand now.
  void RefreshBackdrop();

 protected:
  void DrawBackdrop();
};
