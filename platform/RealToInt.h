// Real numbers to integers, the one way the whole program does it: round to
// the nearest whole number, halves away from zero (31.5 gives 32, -31.5
// gives -32), and saturate at the target type's limits instead of wrapping.
// Not-a-number gives 0. A conversion that overflowed would be undefined
// behaviour in C++; here it only clamps.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {

inline std::int32_t RoundToInt32(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::round(value);
  if (rounded >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (rounded <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(rounded);
}

// The same rounding into an unsigned 64-bit counter: negative values give 0.
inline std::uint64_t RoundToUInt64(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::round(value);
  if (rounded <= 0.0) return 0;
  // 2^64 is the first double past the limit.
  if (rounded >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(rounded);
}

}  // namespace platform
