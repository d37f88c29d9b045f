// Controls that carry a pop-up menu and the index of its ticked entry. They
// hold data only: the owning window fills the menu when the control opens,
// shows it when the control is clicked, and keeps MenuSelection on the value
// the control shows.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Canvas.h"
#include "platform/MenuItem.h"
#include "platform/TextField.h"

// A canvas with a menu (the LFO waveform selector).
class CanvasMenu : public platform::Canvas {
 public:
  // The root, never shown itself; its children are the entries.
  std::shared_ptr<platform::MenuItem> Menu;
  // The child the menu ticks.
  int32_t MenuSelection = 0;
};

// An oscillator's waveform field: which oscillator it belongs to (1 to 3;
// any other number leaves the field without effect on the sound).
class WaveControlField : public platform::TextField {
 public:
  int32_t OscillatorNumber = 0;
  int32_t MenuSelection = 0;
  std::shared_ptr<platform::MenuItem> Menu;
};

// A text field with a menu (the MIDI receive-channel field).
class MenuField : public platform::TextField {
 public:
  int32_t MenuSelection = 0;
  std::shared_ptr<platform::MenuItem> Menu;
};
