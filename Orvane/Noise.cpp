#include "Noise.h"

#include <cmath>
#include <cstdlib>

namespace orvane {
namespace {

float spare = 0.0f;  // the second value of the last pair, not yet returned
int32_t pass = 0;    // 1 while `spare` holds a value

}  // namespace

float ranfGauss(int32_t mean, float scale) {
  float g;
  if (pass == 1) {
    g = spare;
  } else {
    float u, v, w;
    do {
      const float r1 = static_cast<float>(std::rand());
      const float r2 = static_cast<float>(std::rand());
      u = r1 * 0x1p-31f * 2.0f - 1.0f;
      v = r2 * 0x1p-31f * 2.0f - 1.0f;
      w = u * u + v * v;
    } while (!(w > 0.0f && w < 1.0f));
    const double wd = w;
    const float f = static_cast<float>(std::sqrt(-2.0 * std::log(wd) / wd));
    spare = f * v;
    g = f * u;
  }
  pass = pass == 0 ? 1 : 0;
  return g * scale + static_cast<float>(mean);
}

}  // namespace orvane
