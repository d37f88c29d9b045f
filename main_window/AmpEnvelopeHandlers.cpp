// The amplitude envelope. The three stage times carry their soft-click
// offsets, so no stage starts or ends with a click.
#include "app/App.h"
#include "main_window/EnvelopeMath.h"
#include "main_window/RivurAvoruWindow.h"
#include "main_window/SliderTaper.h"
#include "main_window/VoiceWrites.h"
#include "platform/Slider.h"

namespace {
// Indices into the program's parameter array for the four envelope stages; each handler writes its
// slider's raw value at its index and then refreshes the mode display for that same index.
constexpr int32_t kAttack = 40;
constexpr int32_t kDecay = 41;
constexpr int32_t kSustain = 42;
constexpr int32_t kRelease = 43;
}  // namespace

// The program keeps the raw slider value, while each existing voice gets the milliseconds that
// EnvelopeTimeMs derives from that value and the attack's soft-click offset, so the raw and
// converted forms are set in the same call.
void RivurAvoruWindow::A1_Slider_ValueChanged() {
  App& a = app();
  a.Param[kAttack] = static_cast<int16_t>(A1_Slider().Value());
  ChangeModeDisplay(kAttack);
  const int32_t ms = main_window::EnvelopeTimeMs(A1_Slider().Value(), a.SoftClickAttack);
  main_window::ForEachExistingVoice([&](VoiceVars& v) { v.Attack = ms; });
}

void RivurAvoruWindow::D1_Slider_ValueChanged() {
  App& a = app();
  a.Param[kDecay] = static_cast<int16_t>(D1_Slider().Value());
  ChangeModeDisplay(kDecay);
  const int32_t ms = main_window::EnvelopeTimeMs(D1_Slider().Value(), a.SoftClickDecay);
  main_window::ForEachExistingVoice([&](VoiceVars& v) { v.Decay = ms; });
}

void RivurAvoruWindow::S1_Slider_ValueChanged() {
  App& a = app();
  a.Param[kSustain] = static_cast<int16_t>(S1_Slider().Value());
  ChangeModeDisplay(kSustain);
  // Sustain is a level rather than a time, so it takes no soft-click offset; SliderX turns the
  // slider value into the float level that each voice holds.
  const auto level = static_cast<float>(main_window::SliderX(S1_Slider().Value()));
  main_window::ForEachExistingVoice([&](VoiceVars& v) { v.Sustain = level; });
}

void RivurAvoruWindow::R1_Slider_ValueChanged() {
  App& a = app();
  a.Param[kRelease] = static_cast<int16_t>(R1_Slider().Value());
  ChangeModeDisplay(kRelease);
  const int32_t ms = main_window::EnvelopeTimeMs(R1_Slider().Value(), a.SoftClickRelease);
  main_window::ForEachExistingVoice([&](VoiceVars& v) { v.Release = ms; });
}
