// Shared set-up of the tuning tests: one application object on the heap for
// each test, the voices' bend limits cleared, display messages captured.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include "app/App.h"
#include "programs/FileDialogPort.h"
#include "tuning/MessageBoxPort.h"
#include "tuning/TuningMessages.h"
#include "tuning/VoiceBendLimits.h"

class TuningTest : public ::testing::Test {
 protected:
  TuningTest() { tuning::VoiceBendLimitTable() = {}; }
  ~TuningTest() override {
    tuning::VoiceBendLimitTable() = {};
    SetFileDialogPort({});
    tuning::SetMessageBoxPort({});
  }

  // Column 0 of key k's row.
  double Key(int key) const { return a_.TuningTable[key + 64][0]; }
  // Exact 12-tone equal temperament of a row, A = 440 Hz at row 133.
  static double Exact(int row) { return 440.0 * std::pow(2.0, (row - 133) / 12.0); }

  std::unique_ptr<App> object_ = std::make_unique<App>();
  App& a_ = *object_;
  tuning::TuningMessageCapture messages_;
};

using Messages = std::vector<tuning::TuningMessage>;

namespace tuning {
inline void PrintTo(const TuningMessage& message, std::ostream* out) {
  *out << "{row " << message.row << ", \"" << message.text << "\"}";
}
}  // namespace tuning
