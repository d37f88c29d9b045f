/*
 * Sends each tuning message to the app's display and, while a capture exists, also records it in
 * the newest capture.
 */
#include "tuning/TuningMessages.h"

#include "app/App.h"
#include "main_window/RivurAvoruWindow.h"

namespace tuning {

namespace {
TuningMessageCapture* activeCapture = nullptr;
}  // namespace

// Captures form a stack through previous_, so nested ones must end in the reverse order of their
// creation.
TuningMessageCapture::TuningMessageCapture() : previous_(activeCapture) { activeCapture = this; }

TuningMessageCapture::~TuningMessageCapture() { activeCapture = previous_; }

void ShowTuningMessage(App& app, int32_t row, const std::string& text) {
  if (activeCapture != nullptr) activeCapture->messages_.push_back({row, text});
  app.ShowDisplayMessage(row, text);
}

void ShowTuningMessageWhenVisible(App& app, int32_t row, const std::string& text) {
  if (app.RivurAvoru && app.RivurAvoru->Visible()) ShowTuningMessage(app, row, text);
}

}  // namespace tuning
