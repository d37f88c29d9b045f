// The envelope values of the stages that hold still, given once per buffer.
// While a segment moves (attack, decay, release, the soften-steal fade) the
// plug-in computes the envelopes sample by sample; in the held stages it
// leaves them alone and the render cycle takes these values for the whole
// buffer. Both functions only compute: they change no counter, no stage and
// no other variable of the voice.
#pragma once

class VoiceVars;

// The amplitude envelope for the voice's current stage and the modulated
// level x: x * Sustain in StageSustain, 0 in StageIdle. The render cycle asks
// only in those two stages; any other stage word also gives 0 (silence).
float ADSR_Calc(const VoiceVars& voice, float level);

// The filter envelope for the voice's FilterStatus and the modulated cutoff
// c1: in sustain (3) c1 * FilterSustain in both modes; at rest (0) the
// envelope's starting point, MinCutoff in normal mode and c1 when inverse.
// The render cycle asks only in stages 0 and 3; any other stage also gives
// the resting value.
float FilterADSR_Calc(const VoiceVars& voice, float cutoff, bool inverse);
