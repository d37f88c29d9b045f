// What the poly and mono paths write alike when a voice takes a note or lets
// it go: the pitch of its three oscillators, their bend limits, and the
// start of the release.
#pragma once

#include <cstdint>

class App;
class VoiceObject;
class VoiceVars;

namespace allocation {

// Voice n's object; NilObjectException when the voice has not been created.
VoiceObject& ExistingVoice(int32_t voice);

// The key's target increments (radians per sample) of the voice's three
// oscillators, each with its own fresh drift factor, drawn in oscillator
// order, and their bend limits from the transposed key's tuning row. The
// voice object gives the footage, fine tune, transpose and master tune.
void WriteTargetPitch(App& app, const VoiceObject& voice, VoiceVars& vars, int32_t key);

// Glided and smoothed increments := the targets: the pitch jumps.
void JumpToTargetPitch(VoiceVars& vars);

// Starts the release of both envelopes from where they stand now.
void StartRelease(VoiceVars& vars);

}  // namespace allocation
