// How often the engine LED looks at the voices: five times a second, or once
// a second on a processor slower than 2000 MHz (an unknown speed, read as 0,
// counts as slow).
#pragma once

#include <cstdint>

namespace main_window {

inline constexpr int32_t kSlowLedPeriodMilliseconds = 1000;
inline constexpr int32_t kSlowProcessorBelowMegahertz = 2000;

// The LED timer's period for a processor speed in MHz, given the period the
// layout set: a speed below 2000 (exactly 2000 is not) gives 1000 ms,
// any other keeps the layout's.
int32_t LedPeriodForSpeed(int32_t megahertz, int32_t layoutPeriod);

}  // namespace main_window
