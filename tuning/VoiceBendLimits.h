// The tuning's link to the four voices' pitch-bend limits: which key each
// voice plays with which oscillator transposes, and the limits in cents it
// bends within. Voice v (0..3) is the voice object CoreAudioModule.Voice<v>
// together with the variable set V0<v>; oscillators are 1..3.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace tuning {

struct VoiceKey {
  // The key of the voice's current note (0 before its first note).
  int32_t midiNote = 0;
  // Transpose of oscillators 1..3 (index 0..2) in scale steps.
  std::array<int32_t, 3> transpose{};
};

inline constexpr int kVoices = 4;

// The key and transposes of voice v; nothing when its voice object does not
// exist (before the main window has created the voices).
std::optional<VoiceKey> ReadVoiceKey(int voice);

// Sets PitchBendCentMin<oscillator> and PitchBendCentMax<oscillator> of
// voice v's variable set.
void WriteVoiceBendLimits(int voice, int oscillator, double centMin, double centMax);

}  // namespace tuning
