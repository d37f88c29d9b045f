// Scale expansion: the rows a tuning leaves at 0 repeat the tuning's own step
// pattern outwards, so keys beyond the given ones, the bend targets and the
// transposition targets all sound. Also the interval analysis that sorts the
// steps between neighbouring keys by size.
#include <array>
#include <cmath>

#include "app/App.h"
#include "platform/MessageBox.h"

namespace {

constexpr int32_t kExpanded = 0;
constexpr int32_t kNothingToExpand = 1;
constexpr int32_t kGap = 99;
// Expanded rows above this stay undefined: no oscillator plays above it.
constexpr double kMaxFrequency = 192000.0;
// Two steps closer than this (cents) count as the same size.
constexpr double kSameStepCents = 0.0061;

}  // namespace

int32_t App::ExpandScale(bool byRatios) {
  std::array<double, kTuningRows> frequency{};
  std::array<double, kTuningRows - 1> step{};

  int first = 0;
  while (first < kTuningRows && TuningTable[first][0] == 0.0) ++first;
  if (first == kTuningRows) return kNothingToExpand;

  int end = first;
  while (end + 1 < kTuningRows && TuningTable[end + 1][0] != 0.0) ++end;
  for (int r = end + 1; r < kTuningRows; ++r) {
    if (TuningTable[r][0] > 0.0) return kGap;
  }

  for (int r = first; r <= end; ++r) frequency[r] = TuningTable[r][0];
  const int length = end - first + 1;
  if (length == kTuningRows) return kNothingToExpand;

  if (byRatios) {
    for (int l = first; l <= end && l <= kTuningRows - 2; ++l) {
      step[l - first] = frequency[l + 1] / frequency[l];
    }
    // One defined row gives no step pattern.
    if (length == 1) return kExpanded;
    // The run's steps repeat endlessly: upwards from its first step,
    // downwards from its last.
    int h = 0;
    for (int k = end + 1; k < kTuningRows; ++k) {
      frequency[k] = frequency[k - 1] * step[h];
      if (++h > length - 2) h = 0;
    }
    int m = length - 2;
    for (int d = 1; d <= first; ++d) {
      frequency[first - d] = frequency[first - d + 1] / step[m];
      if (--m < 0) m = length - 2;
    }
  } else {
    // The run is one octave.
    for (int k = first - 1; k >= 0; --k) frequency[k] = frequency[k + length] / 2.0;
    for (int k = end + 1; k < kTuningRows; ++k) frequency[k] = frequency[k - length] * 2.0;
  }

  for (int r = 0; r < kTuningRows; ++r) {
    if (frequency[r] >= 0.0 && frequency[r] <= kMaxFrequency) TuningTable[r][0] = frequency[r];
  }
  return kExpanded;
}

void App::DetermineScalePattern() {
  if (ExpandScale(true) == kExpanded) CalculateCents();
  CustomTuning = true;
}

void App::DetermineIntervalsOld() {
  constexpr int kSteps = kKeyCount - 1;  // key k to key k + 1, k = 0..126
  constexpr int kCountColumn = 127;
  constexpr int kNextRow = 128;
  std::array<double, kSteps> step{};
  for (int k = 0; k < kSteps; ++k) {
    step[k] = FreqToCents(TuningTable[k + 1 + kFirstKeyRow][0], TuningTable[k + kFirstKeyRow][0]);
  }

  for (auto& row : Intervals) row.fill(0.0);
  Intervals[0][0] = step[0];
  Intervals[0][kCountColumn] = 1;
  Intervals[1][kCountColumn] = 1;
  Intervals[kNextRow][0] = 2;

  for (int k = 1; k < kSteps; ++k) {
    // Only sizes already found are candidates: an empty column holds 0 and
    // would otherwise take a step of 0 cents as its own size.
    const int sizes = static_cast<int>(Intervals[0][kCountColumn]);
    int found = -1;
    for (int n = 0; n < sizes; ++n) {
      if (std::abs(Intervals[0][n] - step[k]) <= kSameStepCents) {
        found = n;
        break;
      }
    }
    if (found >= 0) {
      const int p = static_cast<int>(Intervals[kNextRow][found]);
      Intervals[p][found] = k;
      Intervals[p][kCountColumn] += 1;
      Intervals[kNextRow][found] += 1;
    } else {
      const int n = sizes;
      Intervals[0][n] = step[k];
      Intervals[1][n] = k;
      Intervals[1][kCountColumn] += 1;
      Intervals[kNextRow][n] = 2;
      Intervals[0][kCountColumn] += 1;
    }
  }
  platform::MsgBox("done");
}
