// Control arithmetic: modulation-matrix cells, pitch-bend ratios, and the
// per-sample phase, glide and frequency updates of the oscillators. All in
// 64-bit unless a step says otherwise.
#pragma once

#include <cstdint>

#include "Common.h"

// One cell of the modulation matrix: a controller value 0..127 and a signed
// amount -64..63 scale a parameter.
double Modulate(double param, int32_t control, int32_t amount);

void ModulateRingDepthFreq(double* actualRdepth, double* actualRfreq, double Rdepth, double Rfreq,
                           int32_t vel, int32_t wheel, int32_t after, int32_t SW13, int32_t SW14,
                           int32_t SW15, int32_t SW16, int32_t SW17, int32_t SW18);

// A 14-bit bend value as a frequency ratio between two limits in cents.
double CleverBend(int32_t BendValue, double BendCentMin, double BendCentMax);

void PitchBendModulation(void* OscState, int32_t PB_Release, double* Result1, double* Result2,
                         double* Result3, int32_t BendValue, double Min1, double Min2, double Min3,
                         double Max1, double Max2, double Max3);

double ConvergeDouble(double target, double source);

void OSC_Update(double* phase, double freq, double* freq2, double* freq3, float bendFreq,
                float glide1, float glide2, Boolean MonoMode);

void OSC_Update_All(double* phase1, double* phase2, double* phase3, double freq_OSC1,
                    double freq_OSC2, double freq_OSC3, double* freq2_OSC1, double* freq2_OSC2,
                    double* freq2_OSC3, double* freq3_OSC1, double* freq3_OSC2, double* freq3_OSC3,
                    float bendFreq1, float bendFreq2, float bendFreq3, float glide1, float glide2,
                    Boolean MonoMode);
