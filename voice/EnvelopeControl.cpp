/*
 * Reads only the voice's stage and sustain fields; a sustain stage scales the input, and every
 * other stage returns the resting value.
 */
#include "voice/EnvelopeControl.h"

#include "voice/VoiceVariables.h"

float ADSR_Calc(const VoiceVars& voice, float level) {
  if (voice.Stage() == StageSustain) return level * voice.Sustain;
  return 0.0f;
}

float FilterADSR_Calc(const VoiceVars& voice, float cutoff, bool inverse) {
  if (voice.FilterStatus == StageSustain) return cutoff * voice.FilterSustain;
  return inverse ? cutoff : voice.MinCutoff;
}
