// The output limiter shared by the four voices: a table of each voice's last
// written sample. A voice's sample is kept within the headroom that the other
// three voices' last samples leave below 1, so the sum of the four outputs
// stays near -1..1. The voices render one after another on one thread, so
// the table needs no lock.
#pragma once

#include <cmath>
#include <cstdint>

namespace orvane {

struct VoiceLimiter {
  float sampleOsc[4] = {0.0f, 0.0f, 0.0f, 0.0f};

  // The headroom that the other voices leave: 1 - |their sum|, the sum taken
  // in 32-bit from 0 in the order of the voice numbers.
  float headroom(int32_t osc) const {
    float sum = 0.0f;
    for (int32_t n = 0; n < 4; ++n)
      if (n != osc) sum += sampleOsc[n];
    return 1.0f - std::fabs(sum);
  }

  // Limits v to the headroom h; with no headroom left the voice is silent.
  // A NaN headroom passes v unchanged. A NaN sample is written as silence:
  // it would otherwise go out and, kept in the table, take every other
  // voice's headroom with it.
  static float limit(float v, float h) {
    if (!(std::fabs(v) <= h) && h > 0.0f) return v > 0.0f ? h : v < 0.0f ? -h : 0.0f;
    if (h <= 0.0f) return 0.0f;
    return v;
  }

  float apply(int32_t osc, float v) {
    const float limited = limit(v, headroom(osc));
    sampleOsc[osc] = limited;
    return limited;
  }
};

}  // namespace orvane
