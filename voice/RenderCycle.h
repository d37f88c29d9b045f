// One voice's render cycle. The audio device's thread asks for a buffer
// (CallbackWrapper); a sounding voice leaves its render with the device's
// cycle, which runs it as the main thread's work (platform/RemoteCall.h): on
// the audio thread itself, under the engine lock, whenever no handler of
// the program runs (the main thread waits for events, or does Qt's own work
// between two handlers; platform/EngineLock.h); or, where the main thread is
// never seen parked in its wait (an event loop without glib), posted to the
// main thread. Either way no other work of the program runs meanwhile. MainThreadOscillator
// then computes the voice's control values once for the buffer (bend,
// modulation matrix, LFO, pan, amplitude and cutoff targets, the held
// envelope values, ring depth and rate) and the plug-in's inner loop renders
// it sample by sample, updating the voice's variables in place.
#pragma once

#include <cstdint>

#include "voice/OrvaneBinding.h"

class VoiceVars;
namespace platform {
struct AudioIOBuffer;
}

// The values one buffer works with, named after the plug-in arguments they
// feed. They live for one buffer only; everything that lasts is a voice
// variable.
struct BufferControls {
  // LFO_Depth after its three matrix cells, at most 1.
  float lfoDepth = 0.0f;
  // 1 + LFO_Level x lfoDepth.
  float LFO_Mod = 1.0f;
  // Target phase increments: glided increment x bend ratio (x LFO_Mod with
  // vibrato on).
  float bendFreq1 = 0.0f;
  float bendFreq2 = 0.0f;
  float bendFreq3 = 0.0f;
  // Pan target: pan, or moved by the LFO and kept in 0..1 with auto-pan on.
  double stereoPan = 0.0;
  // MasterAmp after its three matrix cells, at most 1.
  double Amplitude = 0.0;
  // Target of the output gain; set here only when the stage holds its
  // envelope (idle, sustain), otherwise the inner loop sets it.
  float tremAmp = 0.0f;
  double actualRdepth = 0.0;
  double actualRfreq = 0.0;
};

// The LFO, amplitude, cutoff, held-envelope and ring values of one buffer
// (everything but the bend ratios, which the two output paths compute each
// in their own way). Writes LFO_Level, the LFO's counters, Cutoff, and amp,
// cut and WahCut where their envelopes hold. Throws
// platform::NilObjectException when the plug-in is not bound, or where
// LFO_Calc does.
BufferControls ComputeBufferControls(VoiceVars& voice, const OrvaneBinding& orvane);

// The device path's whole cycle for one buffer of `frames` frames at `out`
// (interleaved stereo, 2 x frames floats): the bend ratios, the control
// values and the inner loop. A frame count that differs from NumSamples
// (the device changed its period) becomes the new NumSamples, so the plug-in
// never writes past the buffer and the LFO advances by what was rendered.
// Never throws: a fault ends the cycle, writes the HC-3 line and returns 0.
// Nothing on the way allocates, a fault included, as it mostly runs on the
// audio thread.
int32_t MainThreadOscillator(VoiceVars& voice, const OrvaneBinding& orvane, float* out, int frames);
// The same with the program's plug-in (loaded on first use).
int32_t MainThreadOscillator(VoiceVars& voice, float* out, int frames);

// The device callback of one voice, on the device's thread: an idle voice
// (stage word 0) returns 0 at once and leaves its zeroed buffer silent; a
// sounding voice has its buffer rendered with the cycle's other voices as
// the main thread's work (see above), which the cycle waits for at most
// until its deadline. Never throws: a fault writes the HC-4 line and
// returns 0.
int32_t CallbackWrapper(VoiceVars& voice, const platform::AudioIOBuffer& io);
