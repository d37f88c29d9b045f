// Shared set-up of the tuning tests: one application object on the heap for
// each test, no voices and their bend limits cleared, display messages
// captured, no dialog or message-box answer left behind.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

#include "app/App.h"
#include "platform/AudioDevice.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "tuning/TuningMessages.h"
#include "tuning/VoiceBendLimits.h"
#include "voice/CoreAudioModule.h"
#include "voice/VoiceObject.h"
#include "voice/VoiceVariables.h"

class TuningTest : public ::testing::Test {
 protected:
  TuningTest() { ClearVoices(); }
  ~TuningTest() override {
    ClearVoices();
    platform::setFileDialogHook({});
    platform::setMessageBoxHook({});
  }

  // No voice objects, and no bend limits in the voices' variables.
  static void ClearVoices() {
    CoreAudioModule.Release();
    platform::AudioDevice::CloseDefault();
    for (int v = 0; v < 4; ++v) {
      VoiceVars& vars = Voice(v);
      vars.PitchBendCentMin1 = vars.PitchBendCentMin2 = vars.PitchBendCentMin3 = 0.0;
      vars.PitchBendCentMax1 = vars.PitchBendCentMax2 = vars.PitchBendCentMax3 = 0.0;
    }
  }
  // Voice v's object, playing key with the oscillators' transposes; it
  // outputs nowhere.
  static void PlaceVoice(int v, int32_t key, std::array<int32_t, 3> transpose) {
    setenv("HALVO_AUDIO", "none", 1);
    auto voice = std::make_shared<VoiceObject>(v);
    voice->MIDI_Note = key;
    voice->Transpose1 = transpose[0];
    voice->Transpose2 = transpose[1];
    voice->Transpose3 = transpose[2];
    CoreAudioModule.Voice(v) = std::move(voice);
  }
  // The bend limits of voice v's oscillators 1..3, down and up.
  static std::array<double, 3> CentMin(int v) {
    const VoiceVars& vars = Voice(v);
    return {vars.PitchBendCentMin1, vars.PitchBendCentMin2, vars.PitchBendCentMin3};
  }
  static std::array<double, 3> CentMax(int v) {
    const VoiceVars& vars = Voice(v);
    return {vars.PitchBendCentMax1, vars.PitchBendCentMax2, vars.PitchBendCentMax3};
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
