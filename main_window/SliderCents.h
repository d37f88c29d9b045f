// The centred pitch sliders (the oscillators' fine tune, the master tune):
// a raw value v from -127 to 0 becomes cents, -100 at 0, 0 at -64 and +100
// at -127. The upper half has one step fewer than the lower, so it divides
// by 63 where the lower half divides by 64.
#pragma once

#include <cmath>
#include <cstdint>

namespace main_window {

// (|v| - 64) / 64 x 100 for v >= -64, (|v| - 64) / 63 x 100 below, in
// double precision and held as Single.
inline float CentredSliderCents(int32_t v) {
  const double distance = std::abs(static_cast<double>(v)) - 64.0;
  return static_cast<float>(v >= -64 ? distance / 64.0 * 100.0 : distance / 63.0 * 100.0);
}

}  // namespace main_window
