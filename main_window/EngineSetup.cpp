// Settings of the engine that no single control owns: the envelopes' soft
// click offsets, the filter's sample-rate factors, and the swap between the
// custom tuning and equal temperament.
#include "app/App.h"
#include "display/HalvoDisplay.h"
#include "main_window/DisplayRows.h"
#include "main_window/FilterFormulas.h"
#include "main_window/RivurAvoruWindow.h"
#include "main_window/SliderTaper.h"
#include "main_window/VoiceWrites.h"
#include "platform/Slider.h"

namespace {

// Milliseconds added to every attack, decay and release time: an envelope
// that starts or stops at once would click.
constexpr float kSoftClickAttack = 1.5f;
constexpr float kSoftClickDecay = 0.0f;
constexpr float kSoftClickRelease = 6.0f;

}  // namespace

void RivurAvoruWindow::Init_ADSR() {
  App& a = app();
  a.SoftClickAttack = kSoftClickAttack;
  a.SoftClickDecay = kSoftClickDecay;
  a.SoftClickRelease = kSoftClickRelease;
  main_window::ForEachExistingVoice([&](VoiceVars& v) {
    v.SoftClickAttack = a.SoftClickAttack;
    v.SoftClickRelease = a.SoftClickRelease;
  });
}

void RivurAvoruWindow::SwapInternalTuning() {
  App& a = app();
  a.SwapTuning(a.CustomTuning, true);
  main_window::ClearMessageRow(Display(), a.STORE_Status);
}

void RivurAvoruWindow::FilterFactorsRefresh() {
  App& a = app();
  if (!(a.SampleRate > 0.0)) return;
  a.Cutoff_Factor = 20000.0 / a.SampleRate;
  a.MaxWahCutoff = static_cast<float>(22000.0 / a.SampleRate);
  a.BaseCutoff = static_cast<float>(20.0 / a.SampleRate);
  a.Resonance = main_window::LogTaper10(main_window::SliderX(ResoSlider().Value()));
  MasterCutoff = main_window::MasterCutoffOf(CutoffSlider().Value(), a.Cutoff_Factor, a.BaseCutoff);
  a.MinCutoff = main_window::MinCutoffOf(main_window::SliderX(FAMT1_Slider().Value()), MasterCutoff,
                                         a.BaseCutoff);
  const float sustain = main_window::FilterSustainOf(main_window::SliderX(FS1_Slider().Value()),
                                                     MasterCutoff, a.MinCutoff);
  main_window::ForEachExistingVoice([&](VoiceVars& v) {
    v.MasterCutoff = MasterCutoff;
    v.FilterSustain = sustain;
    v.Reso = static_cast<float>(a.Resonance);
    v.MinCutoff = a.MinCutoff;
    v.BaseCutoff = a.BaseCutoff;
    v.maxWahCutoff = a.MaxWahCutoff;
  });
}
