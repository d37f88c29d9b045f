// The monophonic section: portamento time, legato, key priority, and mono
// and poly mode. Each compares first and does nothing when the setting is
// already there, so a repeated value runs no handler.
#include "app/App.h"
#include "midi/ControllerActions.h"
#include "midi/ControllerGroups.h"
#include "platform/Slider.h"

namespace midi {
namespace {
constexpr int32_t kLowestKey = 1;
constexpr int32_t kHighestKey = 2;
constexpr int32_t kLastKey = 3;
}  // namespace

// Set only when the slider is elsewhere: the one slider case that compares.
void PortamentoTime(int32_t, int32_t value) {
  double d = static_cast<double>(value) / 127.0;
  d = d * 9999.0;
  d = d + 1.0;
  const int32_t n = Nearest(-d);
  platform::Slider& slider = SliderNamed("Porta_Slider");
  if (slider.Value() != n) slider.SetValue(n);
}

// Switched in poly mode as well.
void LegatoSwitch(int32_t, int32_t value) {
  PressSwitch("LEGATO_Button", SwitchOn(value), [] { return app().Legato; });
}

void MonoKeyPriority(int32_t, int32_t value) {
  const int32_t k = Nearest(static_cast<double>(value) / 127.0 * 2.0 + 1.0);
  const int32_t mode = app().MonoKeyMode;
  if (k == kLowestKey && mode != kLowestKey) {
    Press("Key_Low_Button", true);
  } else if (k == kHighestKey && mode != kHighestKey) {
    Press("Key_High_Button", true);
  } else if (k == kLastKey && mode != kLastKey) {
    Press("Key_Last_Button", true);
  }
}

// The channel mode messages: the value means nothing. A change of mode
// silences every voice (the MONO switch's handler does); no change leaves
// the notes sounding.
void MonophonicMode(int32_t, int32_t) {
  if (!app().MonoMode) Press("MONO_Button", true);
}

void PolyphonicMode(int32_t, int32_t) {
  if (app().MonoMode) Press("MONO_Button", false);
}

}  // namespace midi
