/*
 * Maps an oscillator number or a modulation-amount number to the voice's numbered fields with one
 * switch per function. Each function returns references, so writes land in the voice itself, and a
 * number outside its range throws OutOfBoundsException before any field is touched.
 */
#include "voice/OscillatorVars.h"

#include <string>

#include "platform/Exceptions.h"
#include "voice/VoicePitchSettings.h"
#include "voice/VoiceVariables.h"

namespace {

// Marked noreturn so the switches below may end after their default case without a return.
[[noreturn]] void NoOscillator(int32_t n) {
  throw platform::OutOfBoundsException("no oscillator " + std::to_string(n));
}

}  // namespace

// The struct holds references into v, so it must not outlive v; n = 2 binds freq_OSC2, Level2 and
// the other fields ending in 2.
OscillatorVars Oscillator(VoiceVars& v, int32_t n) {
  switch (n) {
    case 1:
      return {v.freq_OSC1,        v.freq2_OSC1, v.freq3_OSC1, v.Level1,
              v.CurrentWaveform1, v.WaveIndex1, v.SubLev1,    v.SubOct1};
    case 2:
      return {v.freq_OSC2,        v.freq2_OSC2, v.freq3_OSC2, v.Level2,
              v.CurrentWaveform2, v.WaveIndex2, v.SubLev2,    v.SubOct2};
    case 3:
      return {v.freq_OSC3,        v.freq2_OSC3, v.freq3_OSC3, v.Level3,
              v.CurrentWaveform3, v.WaveIndex3, v.SubLev3,    v.SubOct3};
    default:
      NoOscillator(n);
  }
}

OscillatorPitch Oscillator(VoicePitchSettings& s, int32_t n) {
  switch (n) {
    case 1:
      return {s.Range1, s.Detune1, s.Transpose1};
    case 2:
      return {s.Range2, s.Detune2, s.Transpose2};
    case 3:
      return {s.Range3, s.Detune3, s.Transpose3};
    default:
      NoOscillator(n);
  }
}

// Any k outside 1..18, zero and negatives included, reaches the default and throws.
int32_t& ModAmount(VoiceVars& v, int32_t k) {
  switch (k) {
    case 1:
      return v.ModSW1;
    case 2:
      return v.ModSW2;
    case 3:
      return v.ModSW3;
    case 4:
      return v.ModSW4;
    case 5:
      return v.ModSW5;
    case 6:
      return v.ModSW6;
    case 7:
      return v.ModSW7;
    case 8:
      return v.ModSW8;
    case 9:
      return v.ModSW9;
    case 10:
      return v.ModSW10;
    case 11:
      return v.ModSW11;
    case 12:
      return v.ModSW12;
    case 13:
      return v.ModSW13;
    case 14:
      return v.ModSW14;
    case 15:
      return v.ModSW15;
    case 16:
      return v.ModSW16;
    case 17:
      return v.ModSW17;
    case 18:
      return v.ModSW18;
    default:
      throw platform::OutOfBoundsException("no modulation amount " + std::to_string(k));
  }
}
