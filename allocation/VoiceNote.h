// What the poly and mono paths write alike when a voice takes a note or lets
// it go: the pitch of its three oscillators, their bend limits, and the
// start of the release.
#pragma once

#include <cstdint>

#include "app/AppState.h"

class App;
class VoiceObject;
class VoiceVars;

namespace allocation {

// The tuning row of a key transposed by a number of rows (key + transpose +
// 64). Keys 0..127 with transposes of -12..12 stay well inside the table;
// a row outside it throws platform::OutOfBoundsException instead of being
// read.
const std::array<double, kTuningColumns>& TuningRow(const App& app, int32_t key, int32_t transpose);

// The frequency factor of a pitch offset in cents held as Single. Every
// cents factor of the pitch goes through here, so dividing an old factor
// out cancels exactly what was multiplied in.
double CentsRatio(float cents);

// An oscillator's phase increment in radians per sample: drift x hertz x 2pi
// / sample rate x master tune x footage x fine tune, multiplied left to
// right, so it is the same to the last bit wherever it is computed.
double PitchIncrement(const App& app, double hertz, double drift, float masterTune, float range,
                      float detune);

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
