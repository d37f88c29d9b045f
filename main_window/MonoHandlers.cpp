// The monophonic section: portamento, mono, legato and key priority. The
// voice allocation reads the application's settings at each note; the mono
// switch and the portamento also set the voices' glide weights.
#include <cmath>

#include "app/App.h"
#include "main_window/RivurAvoruWindow.h"
#include "main_window/VoiceWrites.h"
#include "platform/Slider.h"
#include "skin/NiceButton.h"

namespace {
constexpr int32_t kMono = 18;
constexpr int32_t kLegato = 19;
constexpr int32_t kPortamento = 20;
constexpr int32_t kKeyPriority = 21;
constexpr int32_t kLowestKey = 1;
constexpr int32_t kHighestKey = 2;
constexpr int32_t kLastKey = 3;
// The glide weights poly mode leaves in the voices; they glide only in mono
// mode, and the next portamento move or switch to mono replaces them.
constexpr float kPolyGlide1 = 0.001f;
constexpr float kPolyGlide2 = 0.999f;

void WriteGlide() {
  const App& a = app();
  main_window::ForEachVoice([&](VoiceVars& v) { v.Glide1 = a.Glide1; });
  main_window::ForEachVoice([&](VoiceVars& v) { v.Glide2 = a.Glide2; });
}

// A key-priority button: lit, it unlights the other two (their handlers do
// not run); lit or not, its own code becomes the priority.
void KeyPriority(RivurAvoruWindow& w, const NiceButton& own, NiceButton& other1, NiceButton& other2,
                 int32_t code) {
  if (own.value) {
    other1.ForceStatus(false);
    other2.ForceStatus(false);
  }
  App& a = app();
  a.MonoKeyMode = code;
  a.Param[kKeyPriority] = static_cast<int16_t>(code);
  w.ChangeModeDisplay(kKeyPriority);
}
}  // namespace

void RivurAvoruWindow::Porta_Slider_ValueChanged() {
  App& a = app();
  a.Param[kPortamento] = static_cast<int16_t>(Porta_Slider().Value());
  ChangeModeDisplay(kPortamento);
  const int32_t v = Porta_Slider().Value();
  a.Portamento = static_cast<float>(1.0 / std::abs(static_cast<double>(v)));
  a.Glide1 = a.Portamento;
  a.Glide2 = static_cast<float>(1.0 - static_cast<double>(a.Portamento));
  WriteGlide();
}

// Every switch between poly and mono silences the voices first, so no note
// carries over from one mode into the other. Voices 1 and 2 join voice 0's
// pitch, since the three play the one mono key together.
void RivurAvoruWindow::MONO_Button_Action() {
  StopSoundSoft();
  App& a = app();
  if (MONO_Button().value) {
    a.Param[kMono] = 1;
    a.MonoMode = true;
    a.Glide1 = a.Portamento;
    a.Glide2 = static_cast<float>(1.0 - static_cast<double>(a.Portamento));
    for (VoiceVars* follower : {&V01, &V02}) {
      follower->freq_OSC1 = V00.freq_OSC1;
      follower->freq2_OSC1 = V00.freq2_OSC1;
      follower->freq_OSC2 = V00.freq_OSC2;
      follower->freq2_OSC2 = V00.freq2_OSC2;
      follower->freq_OSC3 = V00.freq_OSC3;
      follower->freq2_OSC3 = V00.freq2_OSC3;
    }
  } else {
    a.Param[kMono] = 0;
    a.MonoMode = false;
    a.Glide1 = kPolyGlide1;
    a.Glide2 = kPolyGlide2;
  }
  ChangeModeDisplay(kMono);
  main_window::ForEachVoice([&](VoiceVars& v) { v.monoMode = a.MonoMode; });
  WriteGlide();
}

void RivurAvoruWindow::LEGATO_Button_Action() {
  App& a = app();
  a.Param[kLegato] = LEGATO_Button().value ? 1 : 0;
  ChangeModeDisplay(kLegato);
  a.Legato = LEGATO_Button().value;
}

void RivurAvoruWindow::Key_Low_Button_Action() {
  KeyPriority(*this, Key_Low_Button(), Key_High_Button(), Key_Last_Button(), kLowestKey);
}

void RivurAvoruWindow::Key_High_Button_Action() {
  KeyPriority(*this, Key_High_Button(), Key_Low_Button(), Key_Last_Button(), kHighestKey);
}

void RivurAvoruWindow::Key_Last_Button_Action() {
  KeyPriority(*this, Key_Last_Button(), Key_Low_Button(), Key_High_Button(), kLastKey);
}
