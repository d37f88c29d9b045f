/*
 * Works out the pitch state that the poly and mono paths both write into a voice. WriteTargetPitch
 * looks up the three transposed tuning rows first, then turns each row's hertz into a phase
 * increment through PitchIncrement with its own AnaFactor drift, and copies each row's bend
 * limits. JumpToTargetPitch then copies those targets into the glided and smoothed increments when
 * no glide is wanted. StartRelease starts the release of both envelopes from their current levels.
 */
#include "allocation/VoiceNote.h"

#include <cmath>
#include <string>

#include "app/App.h"
#include "platform/Exceptions.h"
#include "voice/CoreAudioModule.h"
#include "voice/VoiceObject.h"
#include "voice/VoiceVariables.h"

namespace allocation {
namespace {

// Key k's tuning row is k + 64.
constexpr int32_t kKeyRowOffset = 64;

// One oscillator's increment at a note start, with a fresh drift factor.
double Increment(App& app, const VoiceObject& voice, const std::array<double, kTuningColumns>& row,
                 float range, float detune) {
  // Column 0 of a tuning row is the key's frequency in hertz; columns 1 and 2 hold the bend
  // limits.
  return PitchIncrement(app, row[0], app.AnaFactor(), voice.MasterTune, range, detune);
}

}  // namespace

const std::array<double, kTuningColumns>& TuningRow(const App& app, int32_t key,
                                                    int32_t transpose) {
  // The sum is widened to 64 bits so that an extreme transpose cannot overflow before the range
  // check; key 0 with transpose -12 gives row 52.
  const int64_t row = int64_t{key} + transpose + kKeyRowOffset;
  if (row < 0 || row >= kTuningRows) {
    throw platform::OutOfBoundsException("tuning row " + std::to_string(row) +
                                         " is outside the table");
  }
  return app.TuningTable[static_cast<size_t>(row)];
}

// 1200 cents gives 2.0 and -100 cents about 0.9439, so 0 cents leaves the pitch unchanged.
double CentsRatio(float cents) { return std::pow(2.0, static_cast<double>(cents) / 1200.0); }

double PitchIncrement(const App& app, double hertz, double drift, float masterTune, float range,
                      float detune) {
  // With 440 Hz, drift 1, a 44100 Hz sample rate, no tune offsets and range 1, the increment is
  // about 0.0627 radians per sample.
  return drift * hertz * app.Double_PI / app.SampleRate * CentsRatio(masterTune) *
         static_cast<double>(range) * CentsRatio(detune);
}

VoiceObject& ExistingVoice(int32_t voice) {
  const auto& object = CoreAudioModule.Voice(voice);
  // A missing voice throws here, so callers never receive a null reference.
  if (!object) throw platform::NilObjectException("voice " + std::to_string(voice) + " is missing");
  return *object;
}

void WriteTargetPitch(App& app, const VoiceObject& voice, VoiceVars& vars, int32_t key) {
  // The rows first: a refused row leaves the voice as it was.
  const auto& row1 = TuningRow(app, key, voice.Transpose1);
  const auto& row2 = TuningRow(app, key, voice.Transpose2);
  const auto& row3 = TuningRow(app, key, voice.Transpose3);
  vars.freq_OSC1 = Increment(app, voice, row1, voice.Range1, voice.Detune1);
  vars.freq_OSC2 = Increment(app, voice, row2, voice.Range2, voice.Detune2);
  vars.freq_OSC3 = Increment(app, voice, row3, voice.Range3, voice.Detune3);
  // Each oscillator bends within the limits of its own transposed key.
  vars.PitchBendCentMin1 = row1[1];
  vars.PitchBendCentMax1 = row1[2];
  vars.PitchBendCentMin2 = row2[1];
  vars.PitchBendCentMax2 = row2[2];
  vars.PitchBendCentMin3 = row3[1];
  vars.PitchBendCentMax3 = row3[2];
}

void JumpToTargetPitch(VoiceVars& vars) {
  vars.freq2_OSC1 = vars.freq3_OSC1 = vars.freq_OSC1;
  vars.freq2_OSC2 = vars.freq3_OSC2 = vars.freq_OSC2;
  vars.freq2_OSC3 = vars.freq3_OSC3 = vars.freq_OSC3;
}

void StartRelease(VoiceVars& vars) {
  vars.FilterCounter = 0;
  vars.FilterStatus = StageRelease;
  // The release fades from the current gain and cutoff, so the sound does not jump; Counter
  // restarts the release timing.
  vars.ReleaseLevel = vars.amp;
  vars.FilterReleaseLevel = vars.cut;
  vars.Counter = 0;
  vars.SetStage(StageRelease);
}

}  // namespace allocation
