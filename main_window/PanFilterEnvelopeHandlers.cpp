// The pan slider and the filter envelope. The envelope runs between the
// master cutoff of the cutoff slider and a lower cutoff that the amount
// slider derives from it; the sustain slider places its sustain level
// between the two.
#include "app/App.h"
#include "main_window/EnvelopeMath.h"
#include "main_window/FilterFormulas.h"
#include "main_window/RivurAvoruWindow.h"
#include "main_window/SliderTaper.h"
#include "main_window/VoiceWrites.h"
#include "platform/Slider.h"
#include "skin/NiceButton.h"

namespace {
constexpr int32_t kInverted = 34;
constexpr int32_t kAttack = 35;
constexpr int32_t kDecay = 36;
constexpr int32_t kSustain = 37;
constexpr int32_t kRelease = 38;
constexpr int32_t kAmount = 39;
constexpr int32_t kPan = 46;
}  // namespace

void RivurAvoruWindow::PanSlider_ValueChanged() {
  app().Param[kPan] = static_cast<int16_t>(PanSlider().Value());
  ChangeModeDisplay(kPan);
  SetPan();
}

void RivurAvoruWindow::FA1_Slider_ValueChanged() {
  App& a = app();
  a.Param[kAttack] = static_cast<int16_t>(FA1_Slider().Value());
  ChangeModeDisplay(kAttack);
  const int32_t ms = main_window::EnvelopeTimeMs(FA1_Slider().Value(), a.SoftClickAttack);
  main_window::ForEachExistingVoice([&](VoiceVars& v) { v.FilterAttack = ms; });
}

void RivurAvoruWindow::FD1_Slider_ValueChanged() {
  App& a = app();
  a.Param[kDecay] = static_cast<int16_t>(FD1_Slider().Value());
  ChangeModeDisplay(kDecay);
  const int32_t ms = main_window::EnvelopeTimeMs(FD1_Slider().Value(), a.SoftClickDecay);
  main_window::ForEachExistingVoice([&](VoiceVars& v) { v.FilterDecay = ms; });
}

// Before the cutoff slider has set a master cutoff there is none to take a
// fraction of, and the sustain level is 0, as the amount slider gives then.
void RivurAvoruWindow::FS1_Slider_ValueChanged() {
  App& a = app();
  a.Param[kSustain] = static_cast<int16_t>(FS1_Slider().Value());
  ChangeModeDisplay(kSustain);
  const double s = main_window::SliderX(FS1_Slider().Value());
  const float sustain = main_window::FilterSustainOf(s, MasterCutoff, a.MinCutoff);
  main_window::ForEachExistingVoice([&](VoiceVars& v) { v.FilterSustain = sustain; });
}

void RivurAvoruWindow::FR1_Slider_ValueChanged() {
  App& a = app();
  a.Param[kRelease] = static_cast<int16_t>(FR1_Slider().Value());
  ChangeModeDisplay(kRelease);
  const int32_t ms = main_window::EnvelopeTimeMs(FR1_Slider().Value(), a.SoftClickRelease);
  main_window::ForEachExistingVoice([&](VoiceVars& v) { v.FilterRelease = ms; });
}

// The amount moves the envelope's lower cutoff, and with it the sustain
// level. While the master cutoff is not above the lowest cutoff the envelope
// has no room, and the sustain level is 0.
void RivurAvoruWindow::FAMT1_Slider_ValueChanged() {
  App& a = app();
  a.Param[kAmount] = static_cast<int16_t>(FAMT1_Slider().Value());
  ChangeModeDisplay(kAmount);
  const double amount = main_window::SliderX(FAMT1_Slider().Value());
  a.MinCutoff = main_window::MinCutoffOf(amount, MasterCutoff, a.BaseCutoff);
  float sustain = 0.0f;
  if (a.BaseCutoff < MasterCutoff) {
    const double s = main_window::SliderX(FS1_Slider().Value());
    sustain = main_window::FilterSustainOf(s, MasterCutoff, a.MinCutoff);
  }
  main_window::ForEachExistingVoice([&](VoiceVars& v) {
    v.FilterSustain = sustain;
    v.MinCutoff = a.MinCutoff;
  });
}

// Turning the envelope over starts each voice's filter from rest, so the
// ladder does not ring from state built up the other way.
void RivurAvoruWindow::ADSR_Dir_Button_Action() {
  App& a = app();
  const bool inverted = ADSR_Dir_Button().value;
  a.Param[kInverted] = inverted ? 1 : 0;
  ChangeModeDisplay(kInverted);
  for (int n = 0; n < kVoiceCount; ++n) {
    if (!CoreAudioModule.Voice(n)) continue;
    a.LoPass_ResetFilter(n);
    Voice(n).FADSR_Inv = inverted;
  }
}
