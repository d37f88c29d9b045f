/*
 * Reads a voice's note and oscillator transposes from its voice object, and writes its three pairs
 * of bend limits into its variable set.
 */
#include "tuning/VoiceBendLimits.h"

#include "voice/CoreAudioModule.h"
#include "voice/VoiceObject.h"
#include "voice/VoiceVariables.h"

namespace tuning {

std::optional<VoiceKey> ReadVoiceKey(int voice) {
  // Out-of-range voices give nothing here rather than reaching CoreAudioModule.Voice, which throws
  // for them.
  if (voice < 0 || voice >= kVoices) return std::nullopt;
  const auto& object = CoreAudioModule.Voice(voice);
  if (!object) return std::nullopt;
  return VoiceKey{object->MIDI_Note, {object->Transpose1, object->Transpose2, object->Transpose3}};
}

void WriteVoiceBendLimits(int voice, int oscillator, double centMin, double centMax) {
  if (voice < 0 || voice >= kVoices) return;
  VoiceVars& vars = Voice(voice);
  // An oscillator outside 1..3 changes nothing.
  switch (oscillator) {
    case 1:
      vars.PitchBendCentMin1 = centMin;
      vars.PitchBendCentMax1 = centMax;
      break;
    case 2:
      vars.PitchBendCentMin2 = centMin;
      vars.PitchBendCentMax2 = centMax;
      break;
    case 3:
      vars.PitchBendCentMin3 = centMin;
      vars.PitchBendCentMax3 = centMax;
      break;
    default:
      break;
  }
}

}  // namespace tuning
