// The queue path's render of one voice buffer. It makes the same sound as
// the device path's inner loop, computed here sample by sample from the
// plug-in's per-sample methods, with the queue path's own differences: the
// bend follows the wheel in every stage, the soften-steal fade restarts the
// oscillators only (the ring phase and the smoothed cutoff go on), the ring
// carrier is a sine, and no limiter narrows the voice against the others.
#pragma once

#include <cstdint>

#include "voice/OrvaneBinding.h"

class VoiceVars;

// Renders `frames` interleaved stereo frames of the voice into `out` and
// leaves the rendering state in the voice's variables. The voice's tables
// and sources are checked first (NilObjectException, OutOfBoundsException).
void RenderQueueBuffer(VoiceVars& voice, const OrvaneBinding& orvane, float* out, int32_t frames);
