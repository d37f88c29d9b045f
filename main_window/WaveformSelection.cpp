// The oscillators' waveform selection: one place records a new waveform in
// the window, the edit buffer, the four voices and the oscillator's field.
#include "main_window/WaveformSelection.h"

#include <algorithm>
#include <string>

#include "app/App.h"
#include "main_window/RivurAvoruWindow.h"
#include "main_window/VoiceWrites.h"
#include "platform/NumberFormat.h"
#include "skin/MenuControls.h"
#include "voice/OscillatorVars.h"

namespace main_window {

// Widened to 64 bits so currentWaveform + step cannot overflow before the clamp; 95 becomes 87 and
// -3 becomes 0.
int32_t ClampWaveform(int64_t n) {
  return static_cast<int32_t>(std::clamp<int64_t>(n, kFirstWaveform, kLastWaveform));
}

// Clamping first keeps the name lookup inside the table even for a stray number from a file.
std::string WaveFieldText(const App& app, int32_t w) {
  const int32_t shown = ClampWaveform(w);
  return platform::FormatTwoDigits(int64_t{shown} + 1) + ": " +
         app.WaveformName[static_cast<std::size_t>(shown)];
}

}  // namespace main_window

namespace {

// Any oscillator other than 1 or 2 maps to the third; every caller checks 1..3 first.
int32_t& WindowWaveform(RivurAvoruWindow& window, int32_t oscillator) {
  switch (oscillator) {
    case 1:
      return window.CurrentWaveform1;
    case 2:
      return window.CurrentWaveform2;
    default:
      return window.CurrentWaveform3;
  }
}

}  // namespace

void RivurAvoruWindow::UpdateCurrentWaveform(int32_t currentWaveform, int32_t step,
                                             int32_t oscillator) {
  if (oscillator < 1 || oscillator > 3) return;
  // Everything below gets the same number, also when a file held one that
  // is no waveform.
  const int32_t w = main_window::ClampWaveform(int64_t{currentWaveform} + step);
  App& a = app();
  WindowWaveform(*this, oscillator) = w;
  // Looked up once from the clamped number and written into every voice set below, whether or not
  // its voice object exists.
  const int32_t waveIndex = a.GetWaveIndex(w);
  // Param slots 3, 4 and 5 hold the waveforms of oscillators 1, 2 and 3, and ChangeModeDisplay is
  // given the same slot.
  a.Param[static_cast<std::size_t>(2 + oscillator)] = static_cast<int16_t>(w);
  ChangeModeDisplay(2 + oscillator);
  main_window::ForEachVoice([&](VoiceVars& v) { Oscillator(v, oscillator).CurrentWaveform = w; });
  main_window::ForEachVoice([&](VoiceVars& v) { Oscillator(v, oscillator).WaveIndex = waveIndex; });
  // Found by name, as "OSC2_WaveName" for oscillator 2; its menu selection and text follow the new
  // number.
  auto& field = Find<WaveControlField>("OSC" + std::to_string(oscillator) + "_WaveName");
  field.MenuSelection = w;
  field.SetText(main_window::WaveFieldText(a, w));
  if (Visible()) field.Refresh(true);
}

void RivurAvoruWindow::IncreaseWaveform(int32_t oscillator) {
  if (oscillator < 1 || oscillator > 3) return;
  const int32_t current = WindowWaveform(*this, oscillator);
  // At 87 the step restarts at 0 with step 0 instead of clamping at 87, which gives the
  // wrap-around; DecreaseWaveform mirrors this at 0.
  if (current < main_window::kLastWaveform) {
    UpdateCurrentWaveform(current, 1, oscillator);
  } else {
    UpdateCurrentWaveform(main_window::kFirstWaveform, 0, oscillator);
  }
}

void RivurAvoruWindow::DecreaseWaveform(int32_t oscillator) {
  if (oscillator < 1 || oscillator > 3) return;
  const int32_t current = WindowWaveform(*this, oscillator);
  if (current > main_window::kFirstWaveform) {
    UpdateCurrentWaveform(current, -1, oscillator);
  } else {
    UpdateCurrentWaveform(main_window::kLastWaveform, 0, oscillator);
  }
}
