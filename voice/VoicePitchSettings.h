// The pitch settings a voice object keeps for itself: the key it plays and
// each oscillator's footage, fine tune and transpose, with the master tune.
// Voice allocation and the panel's oscillator methods read and write them;
// the voice's own rendering never does.
#pragma once

#include <cstdint>

struct VoicePitchSettings {
  // The key being played, global transpose already applied.
  int32_t MIDI_Note = 0;
  // Footage factors (0.25 for 32' .. 4 for 2'). They start at 8' (1.0), not
  // 0, because a footage change divides the increments by the old factor.
  float Range1 = 1.0f;
  float Range2 = 1.0f;
  float Range3 = 1.0f;
  // Fine tune in cents, -100..100.
  float Detune1 = 0.0f;
  float Detune2 = 0.0f;
  float Detune3 = 0.0f;
  // Transpose in tuning-table rows, -12..12.
  int32_t Transpose1 = 0;
  int32_t Transpose2 = 0;
  int32_t Transpose3 = 0;
  // Cents, -100..100, common to the three oscillators.
  float MasterTune = 0.0f;
};
