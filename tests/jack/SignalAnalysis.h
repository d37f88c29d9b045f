// Measures of a recorded signal that the audio tests judge by: the
// amplitude of one frequency, the fundamental, the RMS.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace audio_test {

// The magnitude of the recording's component at `hz` (Goertzel), scaled to
// the amplitude of a sine.
inline double Amplitude(const std::vector<float>& x, double hz, double rate) {
  const double w = 2.0 * std::numbers::pi * hz / rate;
  const double coeff = 2.0 * std::cos(w);
  double s1 = 0.0, s2 = 0.0;
  for (float v : x) {
    const double s0 = v + coeff * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
  return 2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(x.size());
}

// The fundamental from the median time between rising zero crossings
// (interpolated), robust against a lost buffer here and there.
inline double Fundamental(const std::vector<float>& x, double rate) {
  std::vector<double> crossings;
  for (std::size_t i = 1; i < x.size(); ++i) {
    if (x[i - 1] < 0.0f && x[i] >= 0.0f) {
      crossings.push_back(static_cast<double>(i - 1) + x[i - 1] / (x[i - 1] - x[i]));
    }
  }
  if (crossings.size() < 3) return 0.0;
  std::vector<double> periods;
  for (std::size_t i = 1; i < crossings.size(); ++i) {
    periods.push_back(crossings[i] - crossings[i - 1]);
  }
  std::nth_element(periods.begin(), periods.begin() + periods.size() / 2, periods.end());
  return rate / periods[periods.size() / 2];
}

// Amplitude() over consecutive windows of `window` samples, the median of
// them: a phase jump where the recording lost a few samples (a busy machine
// can make the recorder's own client late) spoils one window, not the whole
// measure.
inline double MedianAmplitude(const std::vector<float>& x, double hz, double rate,
                              std::size_t window = 4800) {
  std::vector<double> amplitudes;
  for (std::size_t start = 0; start + window <= x.size(); start += window) {
    const std::vector<float> part(x.begin() + static_cast<std::ptrdiff_t>(start),
                                  x.begin() + static_cast<std::ptrdiff_t>(start + window));
    amplitudes.push_back(Amplitude(part, hz, rate));
  }
  if (amplitudes.empty()) return Amplitude(x, hz, rate);
  std::nth_element(amplitudes.begin(), amplitudes.begin() + amplitudes.size() / 2,
                   amplitudes.end());
  return amplitudes[amplitudes.size() / 2];
}

inline double Rms(const std::vector<float>& x) {
  double sum = 0.0;
  for (float v : x) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / static_cast<double>(x.size()));
}

}  // namespace audio_test
