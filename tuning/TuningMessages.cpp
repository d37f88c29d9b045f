#include "tuning/TuningMessages.h"

#include "app/App.h"

namespace tuning {

namespace {
TuningMessageCapture* activeCapture = nullptr;
}  // namespace

TuningMessageCapture::TuningMessageCapture() : previous_(activeCapture) { activeCapture = this; }

TuningMessageCapture::~TuningMessageCapture() { activeCapture = previous_; }

void ShowTuningMessage(App& app, int32_t row, const std::string& text) {
  if (activeCapture != nullptr) activeCapture->messages_.push_back({row, text});
  app.ShowDisplayMessage(row, text);
}

}  // namespace tuning
