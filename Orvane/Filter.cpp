/*
 * Runs one sample through the ladder filter, recomputing its coefficients every call, then scales
 * it and limits it against this file's own four-voice table.
 */
#include "Filter.h"

#include "Limiter.h"

namespace {

// Lives for the whole process and starts at zero.
orvane::VoiceLimiter filterLimiter;

}  // namespace

float LP4_Filter_Mk1(int32_t osc, float sample, float amp, float cutf, float reso, float* p,
                     float* k, float* r, float sat, float wshp, float* y1, float* y2, float* y3,
                     float* y4, float* oldx, float* oldy1, float* oldy2, float* oldy3) {
  LP4_Calc(cutf, reso, p, k, r);
  const float s =
      LP4_Process(sample, *p, *k, *r, sat, wshp, y1, y2, y3, y4, oldx, oldy1, oldy2, oldy3);
  // The gain comes after the saturation or clamp, so the limiter stores the scaled sample; osc
  // must be 0..3, since apply indexes the table directly.
  return filterLimiter.apply(osc, s * amp);
}
