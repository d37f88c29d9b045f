// Cents between frequencies, the cents columns of the tuning table and the
// voices' pitch-bend limits: a full bend reaches the key a set number of
// scale steps away, whatever interval that is in the active tuning.
#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "tuning/VoiceBendLimits.h"

namespace {

// Stands for an infinite interval (one of the two keys has no pitch).
constexpr double kInfiniteCents = 9999999.0;
constexpr int kMaxBendSteps = 64;

// The bend limit from a key of frequency `from` to the key of frequency
// `to`. A key without a pitch has no interval to anything: that half of the
// bend leaves the pitch where it is. FreqToCents's infinite-interval mark
// would ask for a ratio of 2^8333, which no phase increment survives.
double BendLimitCents(const App& app, double to, double from) {
  const auto pitched = [](double hertz) { return hertz > 0.0 && std::isfinite(hertz); };
  if (!pitched(to) || !pitched(from)) return 0.0;
  return app.FreqToCents(to, from);
}

}  // namespace

double App::FreqToCents(double a, double b) const {
  if (a < 0.0 || b < 0.0) return 0.0;
  if (a == 0.0 && b == 0.0) return 0.0;
  const double cents = 1200.0 * (std::log(a) - std::log(b)) / std::log(2.0);
  if (std::isinf(cents)) return b < a ? kInfiniteCents : -kInfiniteCents;
  return cents;
}

void App::CalculateCents() {
  for (int key = 0; key < kKeyCount; ++key) {
    const int r = key + kFirstKeyRow;
    const double f = TuningTable[r][0];
    for (int j = 0; j < 3; ++j) {
      const int c = std::clamp(PitchBendRange[j], 0, kMaxBendSteps);
      TuningTable[r][2 * j + 1] = BendLimitCents(*this, TuningTable[r - c][0], f);
      TuningTable[r][2 * j + 2] = BendLimitCents(*this, TuningTable[r + c][0], f);
    }
  }
  RecalculateBendLimits(1);
  RecalculateBendLimits(2);
  RecalculateBendLimits(3);
}

void App::RecalculateBendLimits(int32_t oscillator) {
  if (oscillator < 1 || oscillator > 3) return;
  for (int voice = 0; voice < tuning::kVoices; ++voice) {
    const auto key = tuning::ReadVoiceKey(voice);
    if (!key) continue;
    const int row = key->midiNote + key->transpose[oscillator - 1] + kFirstKeyRow;
    // Keys 0..127 transposed by at most 12 steps stay well inside the table;
    // a voice outside it keeps its limits rather than read past the table.
    if (row < 0 || row >= kTuningRows) continue;
    // Every oscillator bends within the limits of the first bend range.
    tuning::WriteVoiceBendLimits(voice, oscillator, TuningTable[row][1], TuningTable[row][2]);
  }
}
