// The filter's cutoffs from the panel, shared by the cutoff, filter-amount
// and filter-sustain controls. Cutoffs are fractions of the sample rate.
#pragma once

#include <cstdint>

#include "main_window/SliderTaper.h"

namespace main_window {

// The master cutoff of a cutoff-slider value: the log taper of |v| / 127
// spread over cutoffFactor above baseCutoff, held as Single.
inline float MasterCutoffOf(int32_t cutoffValue, double cutoffFactor, float baseCutoff) {
  return static_cast<float>(LogTaper10(SliderX(cutoffValue)) * cutoffFactor +
                            static_cast<double>(baseCutoff));
}

// Where the filter envelope starts and ends: (1 - amount) of the master
// cutoff, never below baseCutoff. amount is |v| / 127 of the amount slider.
inline float MinCutoffOf(double amount, float masterCutoff, float baseCutoff) {
  const auto minCutoff = static_cast<float>((1.0 - amount) * static_cast<double>(masterCutoff));
  return minCutoff < baseCutoff ? baseCutoff : minCutoff;
}

// The filter envelope's sustain level as a fraction of the master cutoff:
// the point sustain (0..1) of the way from minCutoff up to masterCutoff.
// The difference is taken in single precision. While no master cutoff has
// been computed yet (not above 0) it is 0, not a division by 0.
inline float FilterSustainOf(double sustain, float masterCutoff, float minCutoff) {
  if (!(masterCutoff > 0.0f)) return 0.0f;
  const float span = masterCutoff - minCutoff;
  const double m = masterCutoff;
  return static_cast<float>(sustain * static_cast<double>(span) / m +
                            static_cast<double>(minCutoff) / m);
}

}  // namespace main_window
