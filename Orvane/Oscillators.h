// One oscillator's sample from its phase: a stored single-cycle waveform or a
// computed source (sine, triangle, square, noise), plus an optional square
// sub-oscillator one or two octaves down. Inline because the inner loop reads
// three oscillators on every sample.
#pragma once

#include <cmath>
#include <cstdint>

#include "Common.h"
#include "Noise.h"
#include "Reciprocals.h"

namespace orvane {

// Waveform selectors below zero name the computed sources.
constexpr int32_t kSourceSine = -1;
constexpr int32_t kSourceTriangle = -2;
constexpr int32_t kSourceSquare = -3;
constexpr int32_t kSourceNoise = -4;

constexpr double kCycle = 6.283185307179586;  // one cycle of a phase, 2 pi
constexpr double kCyclesPerRadian = 1.0 / kCycle;

// Offset of a phase (already a 32-bit float) within a cycle of
// 2 * halfCycle + 1 samples, as a whole number in 64-bit. The constants are
// the decimal values written, not the exact pi and 2 pi.
//
// The tables are read without bounds checks, so an infinite or NaN phase,
// whose place in the cycle y is NaN, must not reach the integer conversion
// of the index: it reads offset 0. Any finite phase gives a y in
// [-0.5, 0.5] and an offset from 0 to 2 * halfCycle.
inline double cycleOffset(float halfCycle, float phase) {
  const double xd = cycleFraction(phase);
  const double y = xd - floorExact(xd + 0.5);
  return floorExactOrZero((2.0 * y + 1.0) * static_cast<double>(halfCycle));
}

// Sample index of a phase within a cycle, plus the base index of the cycle.
inline int32_t WaveSampleIndexFloat(float halfCycle, float phase, int32_t base) {
  return static_cast<int32_t>(static_cast<double>(base) + cycleOffset(halfCycle, phase));
}

// The phases of a sounding voice grow without bound. Rounded to 32 bits as
// they are, a table index would lose its resolution after a minute or so of
// a held note, so a phase is brought into one cycle, in 64-bit, before it is
// rounded for a lookup. Phases within [0, 2 pi) come back unchanged.
inline float phaseForLookup(double phase) {
  return static_cast<float>(phase - floorExact(phase * kCyclesPerRadian) * kCycle);
}

}  // namespace orvane

// Inlined into the inner loop so that the index computations of the three
// oscillators, each a long chain of dependent steps, can overlap.
[[gnu::always_inline]] inline float WaveformGetSample(void* waveTrain, void* squareWave,
                                                      float halfCycle, double SigPhase,
                                                      int32_t SelectedWaveIndex, float SigLevel,
                                                      float SubOscLevel, int32_t SubOscOctave) {
  const float* const wave = static_cast<const float*>(waveTrain);
  const float* const square = static_cast<const float*>(squareWave);
  float s;
  if (SelectedWaveIndex >= 0) {
    s = wave[orvane::WaveSampleIndexFloat(halfCycle, orvane::phaseForLookup(SigPhase),
                                          SelectedWaveIndex)];
  } else if (SelectedWaveIndex == orvane::kSourceSine) {
    s = static_cast<float>(std::sin(SigPhase));
  } else if (SelectedWaveIndex == orvane::kSourceTriangle) {
    // In phase with the sine; its peaks are +-pi/2, not +-1.
    const float sine = static_cast<float>(std::sin(SigPhase + 3.14159265));
    s = static_cast<float>(static_cast<double>(std::acos(sine)) - 1.5707964);
  } else if (SelectedWaveIndex == orvane::kSourceSquare) {
    s = square[orvane::WaveSampleIndexFloat(halfCycle, orvane::phaseForLookup(SigPhase), 0)];
  } else if (SelectedWaveIndex == orvane::kSourceNoise) {
    s = orvane::ranfGauss(1, -0.7f);
  } else {
    return 0.0f;
  }

  if (SubOscLevel > 0.0f) {
    // Brought into one cycle only after the division, so the square still
    // changes sign on every cycle of the oscillator.
    // The divisors in use are powers of two, for which multiplying by the
    // reciprocal is exact and much faster than a division.
    const double subPhase = SubOscOctave == 2   ? SigPhase * 0.5
                            : SubOscOctave == 4 ? SigPhase * 0.25
                                                : SigPhase / static_cast<double>(SubOscOctave);
    s = s +
        SubOscLevel *
            square[orvane::WaveSampleIndexFloat(halfCycle, orvane::phaseForLookup(subPhase), 0)];
  }

  if (SelectedWaveIndex >= 0) return s * SigLevel;
  const double factor = SelectedWaveIndex == orvane::kSourceNoise ? 0.7 : 0.8;
  return static_cast<float>(static_cast<double>(s * SigLevel) * factor);
}

int32_t WaveSampleIndex(float phase, int32_t index);

float WaveformBuild(void* waveTrain, void* squareWave, float halfCycle, int32_t Rmode,
                    double Rdepth, double Rphase, double Phase1, int32_t Wave1, float Lev1,
                    float SubLev1, int32_t SubOct1, double Phase2, int32_t Wave2, float Lev2,
                    float SubLev2, int32_t SubOct2, double Phase3, int32_t Wave3, float Lev3,
                    float SubLev3, int32_t SubOct3);
