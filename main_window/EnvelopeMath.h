// The envelope stage times, shared by the amplitude and the filter
// envelope's sliders.
#pragma once

#include <cmath>
#include <cstdint>

#include "main_window/SliderTaper.h"
#include "platform/RealToInt.h"

namespace main_window {

// A stage time in whole milliseconds from a -127..0 slider: Floor(x x 10000)
// plus the stage's soft-click offset, rounded to the nearest millisecond
// (halves away from zero, so the attack at 0 takes 2 ms).
inline int32_t EnvelopeTimeMs(int32_t sliderValue, float offset) {
  return platform::RoundToInt32(std::floor(SliderX(sliderValue) * 10000.0) +
                                static_cast<double>(offset));
}

}  // namespace main_window
