// Real numbers to whole pixels: to nearest, halves away from zero,
// saturating at the Int32 limits.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

inline int32_t RoundToInt32(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::round(value);
  if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(rounded);
}
