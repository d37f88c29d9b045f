// The pitch controls: footage, fine tune, master tune and transpose. Each
// keeps the settings every voice object reads at its next note-on, and
// moves the note each voice holds now at once: the first three rescale the
// increment by their own factor, the transpose rebuilds it from the new
// tuning row.
#include <algorithm>
#include <string>

#include "allocation/VoiceNote.h"
#include "app/App.h"
#include "main_window/RivurAvoruWindow.h"
#include "main_window/SliderCents.h"
#include "main_window/VoiceWrites.h"
#include "skin/NiceButton.h"
#include "voice/Orvane.h"
#include "voice/OscillatorVars.h"

namespace {

constexpr int32_t kMinTranspose = -12;
constexpr int32_t kMaxTranspose = 12;

bool IsOscillator(int32_t n) { return n >= 1 && n <= 3; }

// The glided and smoothed increments follow the target at once: a pitch
// control never glides.
void SetIncrement(OscillatorVars osc, double increment) {
  osc.freq = increment;
  osc.freq2 = increment;
  osc.freq3 = increment;
}

// The footage a multiplier stands for; 0 for one of no footage button.
int16_t FootageOf(float m) {
  if (m == 4.0f) return 2;
  if (m == 2.0f) return 4;
  if (m == 1.0f) return 8;
  if (m == 0.5f) return 16;
  if (m == 0.25f) return 32;
  return 0;
}

}  // namespace

void RivurAvoruWindow::ChangeRange(int32_t oscillator, float rangeMultiplier) {
  const int16_t footage = FootageOf(rangeMultiplier);
  if (!IsOscillator(oscillator)) return;
  app().Param[static_cast<std::size_t>(oscillator - 1)] = footage;
  ChangeModeDisplay(oscillator - 1);
  main_window::ForEachVoiceObject([&](VoiceObject& voice) {
    OscillatorPitch pitch = Oscillator(voice, oscillator);
    OscillatorVars osc = Oscillator(voice.Vars(), oscillator);
    SetIncrement(
        osc, osc.freq / static_cast<double>(pitch.Range) * static_cast<double>(rangeMultiplier));
    pitch.Range = rangeMultiplier;
  });
}

void RivurAvoruWindow::ChangeDetune(int32_t oscillator, int16_t sliderValue) {
  const float cents = main_window::CentredSliderCents(sliderValue);
  if (!IsOscillator(oscillator)) return;
  app().Param[static_cast<std::size_t>(8 + oscillator)] = sliderValue;
  ChangeModeDisplay(8 + oscillator);
  main_window::ForEachVoiceObject([&](VoiceObject& voice) {
    OscillatorPitch pitch = Oscillator(voice, oscillator);
    OscillatorVars osc = Oscillator(voice.Vars(), oscillator);
    SetIncrement(osc,
                 osc.freq / allocation::CentsRatio(pitch.Detune) * allocation::CentsRatio(cents));
    pitch.Detune = cents;
  });
}

void RivurAvoruWindow::ChangeMasterTune(float cents) {
  main_window::ForEachVoiceObject([&](VoiceObject& voice) {
    // All three oscillators divide by the old master tune before it changes.
    for (int32_t n = 1; n <= 3; ++n) {
      OscillatorVars osc = Oscillator(voice.Vars(), n);
      SetIncrement(
          osc, osc.freq / allocation::CentsRatio(voice.MasterTune) * allocation::CentsRatio(cents));
    }
    voice.MasterTune = cents;
  });
}

void RivurAvoruWindow::SetTranspose(int32_t oscillator) {
  if (!IsOscillator(oscillator)) return;
  NiceButton& field = Find<NiceButton>("OSC" + std::to_string(oscillator) + "_Transpose");
  // A file can bring any number; beyond -12..12 a key's row would leave the
  // tuning table. The field shows what is stored and played.
  const int32_t transpose = std::clamp(field.CaptionValue, kMinTranspose, kMaxTranspose);
  if (transpose != field.CaptionValue) {
    field.CaptionValue = transpose;
    field.Caption = std::to_string(transpose);
    field.ForceStatus(field.value);
  }
  App& a = app();
  a.Param[static_cast<std::size_t>(5 + oscillator)] = static_cast<int16_t>(transpose);
  ChangeModeDisplay(5 + oscillator);
  main_window::ForEachVoiceObject([&](VoiceObject& voice) {
    OscillatorPitch pitch = Oscillator(voice, oscillator);
    const auto& row = allocation::TuningRow(a, voice.MIDI_Note, transpose);
    // The note's drift is not kept, so the rebuilt pitch has none; the
    // master tune stays in, as in every other pitch of the voice.
    SetIncrement(
        Oscillator(voice.Vars(), oscillator),
        allocation::PitchIncrement(a, row[0], 1.0, voice.MasterTune, pitch.Range, pitch.Detune));
    pitch.Transpose = transpose;
  });
  a.RecalculateBendLimits(oscillator);
}

double RivurAvoruWindow::CleverBend(int32_t value, double downLimitCents, double upLimitCents) {
  return Orvane().CleverBend(value, downLimitCents, upLimitCents);
}
