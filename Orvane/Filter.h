// The voice filter: a four-pole transistor-ladder low-pass (four one-pole
// sections from the bilinear transform, inverted feedback from the last one
// for resonance, a tuning polynomial for the pole and a cubic soft clip on
// the last section), followed by a soft saturator or a hard limit to
// [-1, 1]. Inline because the inner loop runs both steps on every sample.
#pragma once

#include <cmath>

#include "Common.h"
#include "Reciprocals.h"

// Coefficients from the cutoff (a fraction of the sample rate) and the
// resonance. The resonance gain is scaled by e^((1 - p) * 1.386249), taken
// from its [2/2] Pade approximation.
inline void LP4_Calc(float cutf, float reso, float* p, float* k, float* r) {
  const float f = cutf + cutf;
  const double fd = f;
  *p = static_cast<float>(fd * (fd * -0.8 + 1.8));
  *k = *p + *p - 1.0f;
  const float t = static_cast<float>((1.0 - static_cast<double>(*p)) * 1.386249);
  const float t2 = t * t + 12.0f;
  const double six_t = 6.0 * static_cast<double>(t);
  *r = static_cast<float>(static_cast<double>(reso) * (six_t + t2) / (t2 - six_t));
}

// One sample through the ladder and the output stage. The state keeps the
// unsaturated output of the last section.
inline float LP4_Process(float sample, float p, float k, float r, float sat, float wshp, float* y1,
                         float* y2, float* y3, float* y4, float* oldx, float* oldy1, float* oldy2,
                         float* oldy3) {
  const float x = sample - r * *y4;
  *y1 = x * p + p * *oldx - k * *y1;
  *y2 = *y1 * p + p * *oldy1 - k * *y2;
  *y3 = *y2 * p + p * *oldy2 - k * *y3;
  const float w = *y3 * p + p * *oldy3 - k * *y4;
  const float cube = w * (w * w);
  *y4 = static_cast<float>(static_cast<double>(w) + orvane::dividedByMinusSix(cube));
  // The tiny offset on the remembered values keeps a silent voice's
  // recursion out of denormal numbers, which are slow.
  *oldx = x;
  *oldy1 = *y1 + 1e-24f;
  *oldy2 = *y2 + 1e-24f;
  *oldy3 = *y3 + 1e-24f;

  const float s = *y4;
  if (sat > 0.0f && wshp > 0.0f) {
    const float ceiling = (wshp + 1.0f) * 0.5f;
    float m = std::fabs(s) * (sat + 1.0f);
    if (m > 1.0f) {
      m = ceiling;
    } else if (m > wshp) {
      const float q = (m - wshp) / (1.0f - wshp);
      const double qd = q;
      m = static_cast<float>(static_cast<double>(wshp) +
                             static_cast<double>(m - wshp) / (qd * qd + 1.0));
    }
    const float out = (1.0f / ceiling) * m;
    return s < 0.0f ? -out : out;
  }
  if (s < -1.0f) return -1.0f;
  if (s > 1.0f) return 1.0f;
  return s;
}

// LP4_Calc and LP4_Process for one sample, then the gain and a four-voice
// limiter of its own (a table separate from the inner loop's).
float LP4_Filter_Mk1(int32_t osc, float sample, float amp, float cutf, float reso, float* p,
                     float* k, float* r, float sat, float wshp, float* y1, float* y2, float* y3,
                     float* y4, float* oldx, float* oldy1, float* oldy2, float* oldy3);
