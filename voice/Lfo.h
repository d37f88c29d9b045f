// A voice's low-frequency oscillator, computed once per rendered buffer.
#pragma once

#include <cstdint>

class VoiceVars;

// One cell of the modulation matrix: the plug-in's Modulate, or any function
// with its arithmetic.
using ModulateFunction = double(double param, int32_t control, int32_t amount);

// The LFO value for the coming buffer (-1..1; 0 while the delay runs), and
// the LFO advanced by one buffer of voice.NumSamples frames.
//
// The speed is LFO_Speed after the velocity, wheel and aftertouch cells
// (ModSW10..12), at most 20 Hz. After the delay, each cycle is four quarter
// periods of LFO_Period ms: sine, triangle, square, rising and falling saw,
// or a random level held for the cycle and drawn afresh when it wraps. A
// buffer's value uses the period stored at the previous buffer; the counter
// is then rescaled to the new period, so a change of speed keeps the LFO's
// place in its cycle.
//
// Throws platform::NilObjectException without a modulate function, or when
// a random cycle wraps and the voice has no generator; what was written
// before the fault stays written.
double LFO_Calc(VoiceVars& voice, ModulateFunction* modulate);

// The same for the render on the audio thread, which builds no exception:
// false where LFO_Calc throws (the voice then as LFO_Calc leaves it), else
// true with the LFO's value in `value`.
bool LFO_TryCalc(VoiceVars& voice, ModulateFunction* modulate, double& value) noexcept;
