// The filter section: cutoff, resonance and saturation. Each slider stores
// its raw value, lets the display mark the program as edited, and writes
// the engine value into every voice that exists.
#include <cmath>

#include "app/App.h"
#include "main_window/FilterFormulas.h"
#include "main_window/RivurAvoruWindow.h"
#include "main_window/SliderTaper.h"
#include "main_window/VoiceWrites.h"
#include "platform/Slider.h"

namespace {
constexpr int32_t kCutoff = 31;
constexpr int32_t kResonance = 32;
constexpr int32_t kSaturation = 33;
}  // namespace

// The master cutoff runs from 20 Hz to 20,020 Hz on a log taper. The filter
// envelope's lower cutoff and sustain level are fractions of it, so they
// follow it here from the amount and sustain sliders as they stand.
void RivurAvoruWindow::CutoffSlider_ValueChanged() {
  App& a = app();
  a.Param[kCutoff] = static_cast<int16_t>(CutoffSlider().Value());
  ChangeModeDisplay(kCutoff);
  MasterCutoff = main_window::MasterCutoffOf(CutoffSlider().Value(), a.Cutoff_Factor, a.BaseCutoff);
  const double amount = main_window::SliderX(FAMT1_Slider().Value());
  a.MinCutoff = main_window::MinCutoffOf(amount, MasterCutoff, a.BaseCutoff);
  const double s = main_window::SliderX(FS1_Slider().Value());
  const float sustain = main_window::FilterSustainOf(s, MasterCutoff, a.MinCutoff);
  main_window::ForEachExistingVoice([&](VoiceVars& v) {
    v.MasterCutoff = MasterCutoff;
    v.MinCutoff = a.MinCutoff;
    v.FilterSustain = sustain;
  });
}

void RivurAvoruWindow::CutoffSlider_Open() {}

void RivurAvoruWindow::ResoSlider_ValueChanged() {
  App& a = app();
  a.Param[kResonance] = static_cast<int16_t>(ResoSlider().Value());
  ChangeModeDisplay(kResonance);
  a.Resonance = main_window::LogTaper10(main_window::SliderX(ResoSlider().Value()));
  a.Q_Factor = 2.0 * std::pow(10.0, 0.05 * a.Resonance);
  const auto reso = static_cast<float>(a.Resonance);
  main_window::ForEachExistingVoice([&](VoiceVars& v) { v.Reso = reso; });
}

void RivurAvoruWindow::Sat_Slider_ValueChanged() {
  App& a = app();
  a.Param[kSaturation] = static_cast<int16_t>(Sat_Slider().Value());
  ChangeModeDisplay(kSaturation);
  a.Saturation = 2.0 * main_window::SliderX(Sat_Slider().Value());
  const auto sat = static_cast<float>(a.Saturation);
  main_window::ForEachExistingVoice([&](VoiceVars& v) { v.sat = sat; });
}
