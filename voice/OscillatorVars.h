// One oscillator's share of a voice, by oscillator number: its variables in
// the voice's set and its pitch settings in the voice object. Code that acts
// on "oscillator n" goes through these instead of choosing among the
// numbered fields itself.
#pragma once

#include <cstdint>

class VoiceVars;
struct VoicePitchSettings;

struct OscillatorVars {
  double& freq;   // freq_OSCn: the target increment
  double& freq2;  // freq2_OSCn: the glided increment
  double& freq3;  // freq3_OSCn: the applied increment
  float& Level;
  int32_t& CurrentWaveform;
  int32_t& WaveIndex;
  float& SubLev;
  uint8_t& SubOct;
};

struct OscillatorPitch {
  float& Range;
  float& Detune;
  int32_t& Transpose;
};

// Oscillator n (1..3) of a voice set or of a voice object's pitch settings;
// platform::OutOfBoundsException for any other n.
OscillatorVars Oscillator(VoiceVars& vars, int32_t n);
OscillatorPitch Oscillator(VoicePitchSettings& settings, int32_t n);

// Modulation amount k (1..18, ModSW1..ModSW18) of a voice set;
// platform::OutOfBoundsException for any other k.
int32_t& ModAmount(VoiceVars& vars, int32_t k);
