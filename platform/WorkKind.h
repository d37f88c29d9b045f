// What a piece of the program's work on the main thread answers: the kind of
// event that the platform dispatched to it. The engine lock tells its holds
// apart by it, so that a measurement can say which kind of handler kept the
// audio thread waiting.
#pragma once

#include <cstdint>

namespace platform {

enum class WorkKind : uint8_t {
  Other,       // no kind given, or the main thread outside its event loops
  Activation,  // a window gained or lost the front
  Crossing,    // the pointer entered or left a window or a control
  Mouse,       // a press, a drag or a release
  Paint,       // a window's or a control's paint
  Timer,       // a timer's action
  Key,         // a key typed into a field
  Focus,       // a field or canvas gained or lost the keyboard focus
  Control,     // a slider, pop-up, button, arrows or field changed by the user
  Menu,        // a menu command, or the menus enabled before one
  Window,      // a window closed by the system
  Document,    // the launch events and documents handed over
  MidiInput,   // MIDI that arrived
  MidiSetup,   // a change of the MIDI set-up, or the connections it asks for
  Render,      // a render posted to the main thread
  AudioQueue,  // an audio queue's played buffers
  Signal,      // a termination request from the system
  Count
};

// A short lower-case name, for reports.
constexpr const char* WorkKindName(WorkKind kind) {
  constexpr const char* kNames[] = {
      "other",      "activation",  "pointer crossing", "mouse",       "paint",        "timer",
      "key",        "focus",       "control",          "menu",        "window close", "document",
      "MIDI input", "MIDI set-up", "posted render",    "audio queue", "signal"};
  static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<int>(WorkKind::Count));
  return static_cast<int>(kind) < static_cast<int>(WorkKind::Count) ? kNames[static_cast<int>(kind)]
                                                                    : "other";
}

}  // namespace platform
