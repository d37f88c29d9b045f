// A frozen copy of the plug-in's render path as it stood before it was tuned
// for speed: the inner loop with every envelope step, oscillator read, noise
// draw, filter step and limiter it runs, copied once and kept apart from the
// plug-in's sources. The golden render test compares the built plug-in with
// it sample for sample, in the same process, so the comparison does not
// depend on which variant of the maths library the processor selects.
//
// Never edit this copy to follow a change of the plug-in: its worth is that
// it does not move. A change of the plug-in's results is either a fault or a
// decision, and the test that compares against this copy must say so.
#pragma once

#include <cstdint>

namespace frozen_orvane {

using Boolean = uint8_t;

// The render state of the noise generator and of the output limiter: the
// plug-in keeps these for the life of the process; the copy keeps its own,
// which start at zero and can be reset.
void resetState();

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

}  // namespace frozen_orvane
