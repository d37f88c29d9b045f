// The synthesis plug-in's methods as the program calls them: typed entry
// points bound by their exact declaration texts, which the program holds as
// its own copies. Binding fails as a whole, before anything is called, when
// one text is not registered.
#pragma once

#include <array>
#include <cstdint>

#include "platform/PluginHost.h"

// A declared "boolean": zero is false, any other value true.
using OrvaneBoolean = PluginBoolean;

// Sixteen function pointers, one per declaration text, all null until bind fills them; calling one
// that is still null is undefined behaviour. ByRef parameters become pointers the plug-in writes
// through, so callers pass addresses of fields they own, such as &v.Counter for EnvCount, and
// those fields carry the state from sample to sample and from buffer to buffer.
struct OrvaneBinding {
  using Env_AttackFunction = float(float SR, float lev1, float attack, float InitAttack,
                                   void* OscState, uint64_t* EnvCount, float* amp2,
                                   OrvaneBoolean LFO_Tremolo, float LFO_Mod, float* tremAmp);
  using Env_SoftenStealFunction = float(float SR, float release, float releaseLev, void* OscState,
                                        uint64_t* EnvCount, int32_t* FStatus, uint64_t* FCounter,
                                        float* amp2, OrvaneBoolean LFO_Tremolo, float LFO_Mod,
                                        float* tremAmp, double* phase_OSC1, double* phase_OSC2,
                                        double* phase_OSC3);
  using Env_DecayFunction = float(float SR, float lev1, float decay, float sustain, void* OscState,
                                  uint64_t* EnvCount, OrvaneBoolean LFO_Tremolo, float LFO_Mod,
                                  float* tremAmp);
  using Env_ReleaseFunction = float(float SR, float release, float releaseLev, void* OscState,
                                    uint64_t* EnvCount, int32_t* FStatus, uint64_t* FCounter,
                                    float* amp2, OrvaneBoolean LFO_Tremolo, float LFO_Mod,
                                    float* tremAmp);
  using Filter_Env_AttackFunction = float(float SR, OrvaneBoolean inverse, float attack,
                                          float InitAttack, float c1, float minCutoff,
                                          int32_t* State, uint64_t* EnvCount, float* cut2,
                                          OrvaneBoolean LFO_Wah, float LFO_Mod, float maxWahCut,
                                          float* wahCut);
  using Filter_Env_DecayFunction = float(float SR, OrvaneBoolean inverse, float decay,
                                         float sustain, float c1, float minCutoff, int32_t* State,
                                         uint64_t* EnvCount, OrvaneBoolean LFO_Wah, float LFO_Mod,
                                         float maxWahCut, float* wahCut);
  using Filter_Env_ReleaseFunction = float(float SR, OrvaneBoolean inverse, float release,
                                           float releaseLev, float c1, float minCutoff,
                                           float baseCutoff, uint64_t* EnvCount, float* cut2,
                                           OrvaneBoolean LFO_Wah, float LFO_Mod, float maxWahCut,
                                           float* wahCut);
  using LP4_CalcFunction = void(float cutf, float reso, float* p, float* k, float* r);
  using LP4_ProcessFunction = float(float sample, float p, float k, float r, float sat, float wshp,
                                    float* y1, float* y2, float* y3, float* y4, float* oldx,
                                    float* oldy1, float* oldy2, float* oldy3);
  using ModulateFunction = double(double param, int32_t control, int32_t amount);
  using ModulateRingDepthFreqFunction = void(double* actualRdepth, double* actualRfreq,
                                             double Rdepth, double Rfreq, int32_t vel,
                                             int32_t wheel, int32_t after, int32_t SW13,
                                             int32_t SW14, int32_t SW15, int32_t SW16, int32_t SW17,
                                             int32_t SW18);
  using CleverBendFunction = double(int32_t BendValue, double BendCentMin, double BendCentMax);
  using PitchBendModulationFunction = void(void* OscState, int32_t PB_Release, double* Result1,
                                           double* Result2, double* Result3, int32_t BendValue,
                                           double Min1, double Min2, double Min3, double Max1,
                                           double Max2, double Max3);
  using WaveformGetSampleFunction = float(void* waveTrain, void* squareWave, float halfCycle,
                                          double SigPhase, int32_t SelectedWaveIndex,
                                          float SigLevel, float SubOscLevel, int32_t SubOscOctave);
  using Inner_Audio_LoopFunction =
      void(int32_t osc, int32_t NumSamples, float halfCycle,
           // amplitude envelope
           float* amp, float SR, float Amplitude, float attack, float InitAttack, float decay,
           float sustain, float softRelease, float release, float releaseLev, void* OscState,
           uint64_t* EnvCount, int32_t* FStatus, uint64_t* FCounter, float* amp2,
           OrvaneBoolean LFO_Tremolo, float LFO_Mod, float* tremAmp,
           // filter envelope
           float* cut, OrvaneBoolean inverse, float Fattack, float Fdecay, float Fsustain,
           float Frelease, float FreleaseLev, float c1, float minCutoff, float baseCutoff,
           float* cut2, OrvaneBoolean LFO_Wah, float maxWahCut, float* wahCut,
           // sources
           void* waveTrain, void* squareWave, int32_t Rmode, double Rdepth, double* Rphase,
           double* Rfreq, int32_t Wave1, float Lev1, float SubLev1, int32_t SubOct1, int32_t Wave2,
           float Lev2, float SubLev2, int32_t SubOct2, int32_t Wave3, float Lev3, float SubLev3,
           int32_t SubOct3,
           // filter and output
           void* audioBuffer, float reso, float* p, float* k, float* r, float sat, float wshp,
           float* y1, float* y2, float* y3, float* y4, float* oldx, float* oldy1, float* oldy2,
           float* oldy3, float* pan, float stereoPan,
           // oscillators
           double* phase1, double* phase2, double* phase3, double freq_OSC1, double freq_OSC2,
           double freq_OSC3, double* freq2_OSC1, double* freq2_OSC2, double* freq2_OSC3,
           double* freq3_OSC1, double* freq3_OSC2, double* freq3_OSC3, float bendFreq1,
           float bendFreq2, float bendFreq3, float glide1, float glide2, OrvaneBoolean MonoMode,
           // ring carrier rate target
           double actualRfreq);
  using ClearLimiterEntryFunction = void(int32_t osc);

  // The program's own copies of the declaration texts it binds, in the order
  // of the members below.
  static const std::array<const char*, 16> kDeclarations;

  // Binds every member; throws platform::PluginMethodNotFoundException (and
  // logs) naming the first text that is not registered.
  static OrvaneBinding bind(const platform::PluginHost& host);

  // Amplitude attack for one sample, returning the new amp; it receives the stage word as OscState
  // and the counter, amp2 and tremAmp as writable pointers.
  Env_AttackFunction* Env_Attack = nullptr;
  // The soften-steal fade; besides the amplitude state it also receives the filter stage, the
  // filter counter and all three oscillator phases by pointer, the only envelope function given
  // the phases.
  Env_SoftenStealFunction* Env_SoftenSteal = nullptr;
  // Decay toward sustain; unlike attack and release it gets no amp2 pointer, only tremAmp.
  Env_DecayFunction* Env_Decay = nullptr;
  // Release; it also receives the filter stage and counter by pointer, and QueueRender's filter
  // step reads that stage right after it in the same sample.
  Env_ReleaseFunction* Env_Release = nullptr;
  // Filter attack, returning the envelope cutoff; it writes the filter stage through State and
  // also writes cut2 and wahCut.
  Filter_Env_AttackFunction* Filter_Env_Attack = nullptr;
  // Filter decay toward the filter sustain; like amplitude decay it gets no cut2 pointer.
  Filter_Env_DecayFunction* Filter_Env_Decay = nullptr;
  // Filter release; among the three filter envelope functions it alone takes baseCutoff, and it
  // alone has no State pointer.
  Filter_Env_ReleaseFunction* Filter_Env_Release = nullptr;
  // Writes the filter coefficients p, k and r for a cutoff and resonance into floats the caller
  // owns.
  LP4_CalcFunction* LP4_Calc = nullptr;
  // Filters one sample with those coefficients; y1..y4, oldx and oldy1..oldy3 are the filter's
  // memory and must persist between calls.
  LP4_ProcessFunction* LP4_Process = nullptr;
  // One modulation-matrix cell; chaining calls, each result fed in as the next param, applies
  // several cells in turn.
  ModulateFunction* Modulate = nullptr;
  // Applies the six ring cells in one call and writes both results; the amounts arrive as
  // SW13..SW18.
  ModulateRingDepthFreqFunction* ModulateRingDepthFreq = nullptr;
  // Maps a bend value into the range between two cent limits; QueueRender calls it once per
  // oscillator per buffer.
  CleverBendFunction* CleverBend = nullptr;
  // Bend for all three oscillators at once, with results written through three pointers; it also
  // reads the stage word and the integer PB_Release.
  PitchBendModulationFunction* PitchBendModulation = nullptr;
  // One oscillator's sample from raw table addresses; SubOscOctave is int32_t while the voice
  // keeps SubOct as uint8_t, so the value widens at the call.
  WaveformGetSampleFunction* WaveformGetSample = nullptr;
  // A whole per-sample loop over NumSamples frames in one call; every ByRef state is a pointer, so
  // it carries over to the next buffer.
  Inner_Audio_LoopFunction* Inner_Audio_Loop = nullptr;
  // Clears one voice's entry in the output limiter; the immediate silencing
  // of the voices calls it for each voice it stops.
  ClearLimiterEntryFunction* ClearLimiterEntry = nullptr;
};
