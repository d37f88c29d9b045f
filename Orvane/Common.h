// Small pieces shared by every signal-processing file of the plug-in: the
// argument types of the registered methods, access to a voice's stage word,
// the envelope time base and an exact floor without a library call.
//
// Arithmetic widths matter throughout the plug-in: a step written with
// float operands is done in 32-bit, a step written with double operands in
// 64-bit, and each result is rounded to the width of the variable that keeps
// it. Keep literals' suffixes as they are when editing.
#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>

#include "../platform/PluginSdk.h"
#include "../voice/VoiceStage.h"

using Boolean = PluginBoolean;

// A voice's stage word, the 32-bit integer that OscState points at, holds
// one of the program's stage codes.

namespace orvane {

// The audio device's thread reads the stage word while the methods write it
// on the main thread, so every access is a relaxed atomic one.
static_assert(std::atomic_ref<int32_t>::is_always_lock_free);

inline int32_t loadStage(void* OscState) {
  return std::atomic_ref<int32_t>(*static_cast<int32_t*>(OscState)).load(std::memory_order_relaxed);
}

inline void storeStage(void* OscState, int32_t stage) {
  std::atomic_ref<int32_t>(*static_cast<int32_t*>(OscState))
      .store(stage, std::memory_order_relaxed);
}

// Elapsed time of an envelope stage in milliseconds: the sample counter as a
// float, over the samples per millisecond, in 32-bit.
inline float elapsedMs(uint64_t counter, float SR) { return static_cast<float>(counter) / SR; }

// One step of the one-pole smoothing toward a target, in 64-bit.
inline double smoothToward(double target, double x) { return target * 0.001 + x * 0.999; }

// From 2^52 on every double is a whole number.
inline constexpr double kExactFloorLimit = 4503599627370496.0;

// floor() without a call into the maths library, which would cost more than
// the rest of an index computation. Exact wherever a truncation to a 64-bit
// integer is exact; larger magnitudes, infinities and NaN go to std::floor.
inline double floorExact(double x) {
  if (!(std::fabs(x) < kExactFloorLimit)) return std::floor(x);
  const double truncated = static_cast<double>(static_cast<int64_t>(x));
  return truncated > x ? truncated - 1.0 : truncated;
}

// floorExact, but 0 for an infinity or NaN, caught on the path that such
// values take anyway: a finite value pays nothing for it. Written out rather
// than calling floorExact: that form compiles to a different inner loop.
inline double floorExactOrZero(double x) {
  if (!(std::fabs(x) < kExactFloorLimit)) return std::isfinite(x) ? std::floor(x) : 0.0;
  const double truncated = static_cast<double>(static_cast<int64_t>(x));
  return truncated > x ? truncated - 1.0 : truncated;
}

// A value the voice engine handed over, or 0 (where a fresh voice starts)
// when it is infinite or NaN. Such a value would never leave the voice's
// state again: a NaN phase gives NaN samples, a NaN filter state silences the
// voice for good.
template <typename T>
inline T finiteOrZero(T x) {
  return std::isfinite(x) ? x : T{0};
}

}  // namespace orvane
