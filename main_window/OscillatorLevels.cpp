// Oscillator levels, sub-oscillators, the modulation matrix and pan: values
// that go from one control into the voices without touching the pitch.
#include <cstddef>

#include "app/App.h"
#include "main_window/RivurAvoruWindow.h"
#include "main_window/SliderTaper.h"
#include "main_window/VoiceWrites.h"
#include "platform/Slider.h"
#include "voice/OscillatorVars.h"

namespace {

// The number of modulation amount cells; UpdateModSwitch accepts cells 1..18, whose values land at
// Param indices 48..65.
constexpr int32_t kModAmountCount = 18;

bool IsOscillator(int32_t n) { return n >= 1 && n <= 3; }

// Any number other than 1 or 2 maps to OSC3_Level; ChangeLevel checks IsOscillator first, so only
// 3 reaches the default.
float& WindowLevel(RivurAvoruWindow& window, int32_t oscillator) {
  switch (oscillator) {
    case 1:
      return window.OSC1_Level;
    case 2:
      return window.OSC2_Level;
    default:
      return window.OSC3_Level;
  }
}

// Narrows the value to int16_t before storing it, so all parameters share the 16-bit range.
void StoreParam(int32_t index, int32_t value) {
  app().Param[static_cast<std::size_t>(index)] = static_cast<int16_t>(value);
}

}  // namespace

// Levels for oscillators 1..3 go to Param[12..14]; the tapered value is written both to the
// window's level field and to each existing voice.
void RivurAvoruWindow::ChangeLevel(int16_t oscillator, int16_t sliderValue) {
  if (!IsOscillator(oscillator)) return;
  StoreParam(11 + oscillator, sliderValue);
  ChangeModeDisplay(11 + oscillator);
  // A third of the taper: three oscillators at full level sum to 1.
  float& level = WindowLevel(*this, oscillator);
  level = main_window::OscillatorLevelOf(sliderValue);
  main_window::ForEachExistingVoice([&](VoiceVars& v) { Oscillator(v, oscillator).Level = level; });
}

void RivurAvoruWindow::UpdateSubOscillator(int32_t oscillator, int32_t level) {
  if (!IsOscillator(oscillator)) return;
  // Divides by 127.0, so level 127 gives a sub level of 1.0 and 64 gives about 0.504;
  // Param[69..71] keeps the raw level.
  const auto subLevel = static_cast<float>(level / 127.0);
  StoreParam(68 + oscillator, level);
  ChangeModeDisplay(68 + oscillator);
  main_window::ForEachVoice([&](VoiceVars& v) { Oscillator(v, oscillator).SubLev = subLevel; });
}

// The octave divisor, 2 or 4 from the panel, is stored at Param[72..74] and written to every voice
// as uint8_t.
void RivurAvoruWindow::UpdateSubOscillatorOctave(int32_t oscillator, int32_t octave) {
  if (!IsOscillator(oscillator)) return;
  StoreParam(71 + oscillator, octave);
  ChangeModeDisplay(71 + oscillator);
  main_window::ForEachVoice(
      [&](VoiceVars& v) { Oscillator(v, oscillator).SubOct = static_cast<uint8_t>(octave); });
}

void RivurAvoruWindow::UpdateModSwitch(uint8_t cell, int32_t amount) {
  if (cell < 1 || cell > kModAmountCount) return;
  StoreParam(47 + cell, amount);
  ChangeModeDisplay(47 + cell);
  main_window::ForEachVoice([&](VoiceVars& v) { ModAmount(v, cell) = amount; });
}

// Each existing voice gets the pan slider's value divided by 127.0, so 127 gives 1.0; no parameter
// is stored here.
void RivurAvoruWindow::SetPan() {
  main_window::ForEachExistingVoice(
      [&](VoiceVars& v) { v.pan = static_cast<float>(PanSlider().Value() / 127.0); });
}
