// The per-sample render of one voice's buffer, the frame writer, and the
// clearing of a voice's entry in the output limiter.
#pragma once

#include <cstdint>

#include "Common.h"

void Inner_Audio_Loop(
    int32_t osc, int32_t NumSamples, float halfCycle,
    // amplitude envelope
    float* amp, float SR, float Amplitude, float attack, float InitAttack, float decay,
    float sustain, float softRelease, float release, float releaseLev, void* OscState,
    uint64_t* EnvCount, int32_t* FStatus, uint64_t* FCounter, float* amp2, Boolean LFO_Tremolo,
    float LFO_Mod, float* tremAmp,
    // filter envelope
    float* cut, Boolean inverse, float Fattack, float Fdecay, float Fsustain, float Frelease,
    float FreleaseLev, float c1, float minCutoff, float baseCutoff, float* cut2, Boolean LFO_Wah,
    float maxWahCut, float* wahCut,
    // sources
    void* waveTrain, void* squareWave, int32_t Rmode, double Rdepth, double* Rphase, double* Rfreq,
    int32_t Wave1, float Lev1, float SubLev1, int32_t SubOct1, int32_t Wave2, float Lev2,
    float SubLev2, int32_t SubOct2, int32_t Wave3, float Lev3, float SubLev3, int32_t SubOct3,
    // filter and output
    void* audioBuffer, float reso, float* p, float* k, float* r, float sat, float wshp, float* y1,
    float* y2, float* y3, float* y4, float* oldx, float* oldy1, float* oldy2, float* oldy3,
    float* pan, float stereoPan,
    // oscillators
    double* phase1, double* phase2, double* phase3, double freq_OSC1, double freq_OSC2,
    double freq_OSC3, double* freq2_OSC1, double* freq2_OSC2, double* freq2_OSC3,
    double* freq3_OSC1, double* freq3_OSC2, double* freq3_OSC3, float bendFreq1, float bendFreq2,
    float bendFreq3, float glide1, float glide2, Boolean MonoMode,
    // ring carrier rate target
    double actualRfreq);

// Writes one interleaved stereo frame at float index *dataStart (linear pan
// law: left 1 - pan, right pan), advances the index and smooths the pan.
void PopulateAudioBuffer(void* audioBuffer, int32_t* dataStart, float sample, float* pan,
                         float stereoPan);

// Forgets voice `osc`'s last sample in the inner loop's limiter. A voice that
// is silenced from outside, without a release, would otherwise keep its last
// sample there and go on narrowing the other voices' headroom. Voice numbers
// outside 0..3 are ignored.
void ClearLimiterEntry(int32_t osc);
