/*
 * Turns phases into table offsets and mixes three oscillator samples, with optional ring
 * modulation, using the inline helpers of the header.
 */
#include "Oscillators.h"

#include <cmath>

// Byte offset of a phase's sample in a 512-sample cycle starting at `index`.
int32_t WaveSampleIndex(float phase, int32_t index) {
  // The offset runs from 0 to 511. Unlike WaveformGetSample, this path does not pass the phase
  // through phaseForLookup first.
  const double offset = orvane::cycleOffset(255.5f, phase);
  // Times four for the bytes of one 32-bit float sample.
  return static_cast<int32_t>((offset + static_cast<double>(index)) * 4.0);
}

float WaveformBuild(void* waveTrain, void* squareWave, float halfCycle, int32_t Rmode,
                    double Rdepth, double Rphase, double Phase1, int32_t Wave1, float Lev1,
                    float SubLev1, int32_t SubOct1, double Phase2, int32_t Wave2, float Lev2,
                    float SubLev2, int32_t SubOct2, double Phase3, int32_t Wave3, float Lev3,
                    float SubLev3, int32_t SubOct3) {
  // In this order: it decides which oscillator gets which noise value.
  const float s1 =
      WaveformGetSample(waveTrain, squareWave, halfCycle, Phase1, Wave1, Lev1, SubLev1, SubOct1);
  const float s2 =
      WaveformGetSample(waveTrain, squareWave, halfCycle, Phase2, Wave2, Lev2, SubLev2, SubOct2);
  const float s3 =
      WaveformGetSample(waveTrain, squareWave, halfCycle, Phase3, Wave3, Lev3, SubLev3, SubOct3);
  // Float addition is not associative, so this grouping fixes the rounding of the sum.
  float s = s3 + (s1 + s2);
  if (Rmode > 0 && Rdepth > 0.0) {
    // The cosine is rounded to float before being widened, which sets its precision.
    const double c = static_cast<float>(std::cos(Rphase));
    const double sd = s;
    // The result blends the dry sum with the sum scaled by the cosine. At Rdepth 1 it is s times
    // cos(Rphase); at 0.5 it is half dry and half modulated.
    s = static_cast<float>((1.0 - Rdepth) * sd + c * (sd * Rdepth));
  }
  return s;
}
