// The ring modulator: depth, rate, and the SLOW and FAST switches, which act
// as one selector of three states (off, slow, fast). The rate slider spans
// 0 to 160 Hz in slow mode and while the modulator is off, 120 to 4120 Hz
// in fast mode.
#include "app/App.h"
#include "main_window/RivurAvoruWindow.h"
#include "main_window/SliderTaper.h"
#include "main_window/VoiceWrites.h"
#include "platform/Slider.h"
#include "skin/NiceButton.h"

namespace {
constexpr int32_t kMode = 22;
constexpr int32_t kDepth = 23;
constexpr int32_t kRate = 24;
constexpr int32_t kModeOff = 0;
constexpr int32_t kModeSlow = 1;
constexpr int32_t kModeFast = 2;

// The ring rate of the slider value in the mode's range, as a phase
// increment in radians per sample.
double RingIncrement(int32_t sliderValue, int32_t mode) {
  const App& a = app();
  const double t = main_window::LogTaperLn(main_window::SliderX(sliderValue));
  const double hz = mode < kModeFast ? 160.0 * t : 4000.0 * t + 120.0;
  return hz * a.Double_PI / a.SampleRate;
}

// A switch of the selector: lit, it sets its own mode everywhere, unlights
// its twin and sets the rate for its range from the rate slider; unlit while
// its twin is unlit too, it switches the modulator off and leaves the rate.
void RingSwitch(RivurAvoruWindow& w, const NiceButton& own, NiceButton& twin, int32_t mode) {
  App& a = app();
  if (own.value) {
    a.Param[kMode] = static_cast<int16_t>(mode);
    a.RING_Mode = mode;
    main_window::ForEachVoice([&](VoiceVars& v) { v.RING_mode = mode; });
    twin.ForceStatus(false);
    const double increment = RingIncrement(w.RFreq_Slider().Value(), mode);
    main_window::ForEachVoice([&](VoiceVars& v) { v.RING_freq = increment; });
  } else if (!twin.value) {
    a.Param[kMode] = kModeOff;
    a.RING_Mode = kModeOff;
    main_window::ForEachVoice([&](VoiceVars& v) { v.RING_mode = kModeOff; });
  }
  w.ChangeModeDisplay(kMode);
}
}  // namespace

void RivurAvoruWindow::RDep_Slider_ValueChanged() {
  App& a = app();
  a.Param[kDepth] = static_cast<int16_t>(RDep_Slider().Value());
  ChangeModeDisplay(kDepth);
  a.RING_Depth =
      static_cast<float>(main_window::LogTaperLn(main_window::SliderX(RDep_Slider().Value())));
  main_window::ForEachVoice([&](VoiceVars& v) { v.RING_Depth = a.RING_Depth; });
}

void RivurAvoruWindow::RFreq_Slider_ValueChanged() {
  App& a = app();
  a.Param[kRate] = static_cast<int16_t>(RFreq_Slider().Value());
  ChangeModeDisplay(kRate);
  const double increment = RingIncrement(RFreq_Slider().Value(), a.RING_Mode);
  main_window::ForEachExistingVoice([&](VoiceVars& v) { v.RING_freq = increment; });
}

void RivurAvoruWindow::RING_Slow_Button_Action() {
  RingSwitch(*this, RING_Slow_Button(), RING_Fast_Button(), kModeSlow);
}

void RivurAvoruWindow::RING_Fast_Button_Action() {
  RingSwitch(*this, RING_Fast_Button(), RING_Slow_Button(), kModeFast);
}
