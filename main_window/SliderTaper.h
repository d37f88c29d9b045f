// The panel's slider tapers. A slider's raw value v (negative on the
// vertical sliders) becomes x = |v| / 127, and the logarithmic taper
// 1 - log10(11 - x) runs from 0 at x = 1 to 1 at x = 10.
//
// Two ways of taking the logarithm are in use and they are kept apart on
// purpose: some controls compute log10 directly, others ln(a) / ln(10). The
// two can differ in the last bit of a Double, and stored engine values must
// not change with the form a control happens to use.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace main_window {

// |v| / 127 in double precision.
inline double SliderX(int32_t v) { return std::abs(static_cast<double>(v)) / 127.0; }

// 1 - log10(11 - x), with log10 itself.
inline double LogTaper10(double x) { return 1.0 - std::log10(11.0 - x); }

// 1 - log10(11 - x), with log10(a) computed as ln(a) / ln(10).
inline double LogTaperLn(double x) { return 1.0 - std::log(11.0 - x) / std::log(10.0); }

// An oscillator's level from its level slider's raw value: a third of the
// log10 taper, so three oscillators at full level sum to 1; held as Single.
inline float OscillatorLevelOf(int32_t v) {
  return static_cast<float>(LogTaper10(SliderX(v)) / 3.0);
}

}  // namespace main_window
