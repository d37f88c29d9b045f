// The active tuning table, its stash and 12-tone equal temperament.
#include <cmath>

#include "app/App.h"
#include "tuning/TuningMessages.h"
#include "tuning/TuningNumbers.h"

namespace {

constexpr char kEqualTempName[] = "12-tone Equal Temp.";
constexpr char kInverseName[] = "Inverse 12-tone ET";
// Row 133 is key 69, A at 440 Hz.
constexpr int kConcertARow = 133;

void InstallEqualTemperament(App& app) {
  for (int r = 0; r < kTuningRows; ++r) app.TuningTable[r][0] = app.EqualTemp[r];
}

}  // namespace

void App::InitTuning() {
  for (int r = 0; r < kTuningRows; ++r) {
    EqualTemp[r] = tuning::RoundFrequency(440.0 * std::pow(2.0, (r - kConcertARow) / 12.0));
    // The mirrored keyboard: key k sounds the pitch of key 127 - k.
    TuningTable[kTuningRows - 1 - r][0] = EqualTemp[r];
  }
  CalculateCents();
  TuningTableShadow = TuningTable;
  InstallEqualTemperament(*this);
  CalculateCents();
  CustomTuning = false;
  CustomTuningName = kInverseName;
  CurrentTuningName = kEqualTempName;
}

void App::EraseTuning() {
  for (auto& row : TuningTable) row.fill(0.0);
}

void App::Reset_12tET() {
  InstallEqualTemperament(*this);
  CalculateCents();
  CustomTuning = false;
  CurrentTuningName = kEqualTempName;
  tuning::ShowTuningMessage(*this, tuning::kTuningRow,
                            std::string(tuning::kTuningPrefix) + kEqualTempName);
}

void App::SwapTuning(bool toEqual, bool show) {
  if (toEqual) {
    TuningTableShadow = TuningTable;
    InstallEqualTemperament(*this);
    CalculateCents();
    CustomTuning = false;
    CurrentTuningName = kEqualTempName;
  } else {
    TuningTable = TuningTableShadow;
    // The cents follow the bend range in force now, not the one of the stash.
    CalculateCents();
    CustomTuning = true;
    CurrentTuningName = CustomTuningName;
  }
  if (show) {
    tuning::ShowTuningMessage(*this, tuning::kTuningRow, tuning::kTuningPrefix + CurrentTuningName);
  }
}
