// Divisions by constants on the per-sample path, done as products by the
// reciprocal wherever that gives the quotient's own bits. A 64-bit division
// takes several times as long as a product, and these sit on the long
// dependent chains of every sample. Each form here was checked against the
// division for every one of the 2^32 inputs it can be given (the plug-in's
// tests keep that check); an input where the product differs keeps the
// division.
#pragma once

#include <bit>
#include <cstdint>

namespace orvane {

inline constexpr double kIndexCycle = 6.2831854;  // as written, not 2 pi
inline constexpr double kPerIndexCycle = 1.0 / kIndexCycle;

// The one float phase for which the rounded product and the rounded quotient
// differ (-0.000108326..., bits 0xb8e32d2a).
inline constexpr uint32_t kPhaseWhereProductDiffers = 0xb8e32d2au;

// (phase + 3.1415927) / 6.2831854, in 64-bit from the 32-bit phase, rounded
// to 32-bit. The 64-bit quotient and product differ for many phases (about
// one in 23), but round to the same float at every phase but the one above.
inline float cycleFraction(float phase) {
  const double shifted = static_cast<double>(phase) + 3.1415927;
  if (std::bit_cast<uint32_t>(phase) == kPhaseWhereProductDiffers) [[unlikely]]
    return static_cast<float>(shifted / kIndexCycle);
  return static_cast<float>(shifted * kPerIndexCycle);
}

// -1/6 in two parts: a head of 29 significant bits, whose product with any
// float is exact in 64-bit, and the nearest double to the rest.
inline constexpr double kMinusSixthHead = -0x1.5555555p-3;
inline constexpr double kMinusSixthTail = -0x1.5555555555555p-33;

// x / -6 in 64-bit, for a float x. A product by -1/6 rounded to one double
// differs from the quotient for about a third of all floats. With the
// reciprocal in two parts the exact sum is off by far less than the
// quotient's distance from a rounding boundary (a float over 6 is either
// exact in 64-bit or at least a sixth of a unit in the last place away from
// the nearest midpoint), so it rounds to the quotient for every float.
inline double dividedByMinusSix(float x) {
  const double d = x;
  return d * kMinusSixthHead + d * kMinusSixthTail;
}

}  // namespace orvane
