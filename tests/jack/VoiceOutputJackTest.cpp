// The four voices on the fixture's JACK server (dummy driver, 48000 Hz, 256
// frames): voice 0 in its attack with oscillator 1 at 440 Hz is heard at
// 440 Hz on our output port, falls silent after its release, survives a
// main thread blocked for 100 ms with its late buffers counted, and the
// voices stop promptly. A chord played through the note entry sounds its
// three pitches and falls silent at the note-offs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "VoiceJackSupport.h"
#include "app/App.h"
#include "main_window/StopSoundSoft.h"
#include "platform/AudioDevice.h"
#include "platform/Random.h"
#include "platform/SystemInfo.h"
#include "voice/CoreAudioModule.h"
#include "voice/VoiceObject.h"
#include "voice/VoiceVariables.h"

namespace {

using namespace std::chrono_literals;
using audio_test::Amplitude;
using audio_test::Fundamental;
using audio_test::JackRecorder;
using audio_test::MedianAmplitude;
using audio_test::Rms;
using audio_test::runEventLoopFor;
using audio_test::runEventLoopUntil;

class VoiceOutputJack : public audio_test::VoiceJackTest {
 protected:
  // A note-on on an idle voice, as the allocation does it: oscillator 1
  // alone, a sine at `hz`.
  void NoteOn(VoiceVars& v, double hz) {
    v.WaveIndex1 = app_->GetWaveIndex(0);
    v.Level1 = 0.8f;
    v.Level2 = v.Level3 = 0.0f;
    const double increment = app_->Double_PI * hz / app_->SampleRate;
    v.freq_OSC1 = v.freq2_OSC1 = v.freq3_OSC1 = increment;
    v.Counter = 0;
    v.FilterCounter = 0;
    v.FilterStatus = 1;
    v.SetStage(StageAttack);
  }

  void NoteOff(VoiceVars& v) {
    v.ReleaseLevel = v.amp;
    v.FilterReleaseLevel = v.cut;
    v.Counter = 0;
    v.FilterCounter = 0;
    v.FilterStatus = 4;
    v.SetStage(StageRelease);
  }
};

TEST_F(VoiceOutputJack, VoiceZeroIsHeardAt440HzThenSilentAndSurvivesABlockedMainThread) {
  // The main window's set-up: four voices, the rate from voice 0, started.
  for (int n = 0; n < kVoiceCount; ++n) {
    CoreAudioModule.Voice(n) = std::make_shared<VoiceObject>(n);
  }
  auto& voice0 = *CoreAudioModule.Voice0;
  ASSERT_NE(voice0.device, nullptr);
  ASSERT_EQ(voice0.device->BackendKind(), platform::AudioBackendKind::Jack);
  app_->SampleRate = voice0.SampleRate();
  ASSERT_EQ(app_->SampleRate, 48000.0);
  EXPECT_EQ(V00.NumSamples, 256);
  for (int n = 0; n < kVoiceCount; ++n) {
    PrepareVoice(Voice(n));
    CoreAudioModule.Voice(n)->Start();
    ASSERT_TRUE(CoreAudioModule.Voice(n)->soundPlaying) << n;
  }
  const auto device = voice0.device;
  JackRecorder recorder(device->PortNames().at(0), 48000);
  ASSERT_TRUE(recorder.Ready());

  // Idle voices: silence.
  std::vector<float> idle = Record(recorder, 0.1);
  EXPECT_TRUE(std::all_of(idle.begin(), idle.end(), [](float s) { return s == 0.0f; }));

  // Voice 0 sounds; past its attack and decay, a second of it.
  NoteOn(V00, 440.0);
  runEventLoopFor(200ms);
  EXPECT_EQ(V00.Stage(), StageSustain);
  const std::vector<float> tone = RecordSounding(recorder, 1.0, *device);
  const double f = Fundamental(tone, 48000.0);
  EXPECT_NEAR(f, 440.0, 440.0 * 0.005);
  // Measured over tenths of a second (440 Hz and the probes below are whole
  // multiples of 10 Hz), so one lost stretch of the recording spoils little.
  const double a440 = MedianAmplitude(tone, 440.0, 48000.0);
  EXPECT_GT(a440, 0.1);
  // Far above what lies between the harmonics.
  for (double hz : {300.0, 610.0, 1000.0, 1530.0, 2500.0, 5000.0}) {
    EXPECT_GT(a440, 30.0 * MedianAmplitude(tone, hz, 48000.0)) << hz;
  }
  EXPECT_NEAR(Rms(tone), a440 / std::sqrt(2.0), 0.1 * a440);

  // After the release: silence.
  NoteOff(V00);
  EXPECT_TRUE(runEventLoopUntil([] { return V00.Stage() == StageIdle; }));
  runEventLoopFor(30ms);
  const std::vector<float> after = Record(recorder, 0.25);
  EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](float s) { return s == 0.0f; }));

  // The main thread blocked for 100 ms while voice 0 sounds: the device's
  // thread goes on, the buffers it could not have are counted as late.
  NoteOn(V00, 440.0);
  runEventLoopFor(150ms);
  const uint64_t cyclesBefore = device->Cycles();
  const uint64_t lateBefore = device->LateBuffers();
  std::this_thread::sleep_for(100ms);
  EXPECT_GT(device->Cycles(), cyclesBefore + 10);
  EXPECT_GT(device->LateBuffers(), lateBefore);
  EXPECT_EQ(device->LateBuffers(voice0.IOProcID()), device->LateBuffers());

  // Served again, it sounds again at its pitch.
  runEventLoopFor(50ms);
  const std::vector<float> recovered = RecordSounding(recorder, 0.25, *device);
  EXPECT_NEAR(Fundamental(recovered, 48000.0), 440.0, 440.0 * 0.005);
  EXPECT_GT(MedianAmplitude(recovered, 440.0, 48000.0, 2400), 0.1);

  // Stopping while the voice sounds returns promptly.
  const auto start = std::chrono::steady_clock::now();
  for (int n = 0; n < kVoiceCount; ++n) CoreAudioModule.Voice(n)->Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
  for (int n = 0; n < kVoiceCount; ++n) {
    EXPECT_FALSE(CoreAudioModule.Voice(n)->soundPlaying) << n;
    EXPECT_EQ(CoreAudioModule.Voice(n)->IOProcID(), 0u) << n;
  }
  const std::vector<float> stopped = Record(recorder, 0.1);
  EXPECT_TRUE(std::all_of(stopped.begin(), stopped.end(), [](float s) { return s == 0.0f; }));
}

TEST_F(VoiceOutputJack, AChordPlayedThroughTheNoteEntryIsHeardThenFallsSilent) {
  StartVoicesForNotes(0.5f);
  JackRecorder recorder(CoreAudioModule.Voice0->device->PortNames().at(0), 48000);
  ASSERT_TRUE(recorder.Ready());

  // C4, E4 and G4 through the note entry, as MIDI input hands them over.
  const int32_t keys[] = {60, 64, 67};
  for (int32_t key : keys) app_->Allocate_Osc(0x90, key, 100);
  EXPECT_EQ(app_->VOICE_FIFO, (std::vector<int32_t>{0, 1, 2}));
  runEventLoopFor(200ms);
  const std::vector<float> chord = RecordSounding(recorder, 1.0, *CoreAudioModule.Voice0->device);
  double weakest = 1e9;
  for (int32_t key : keys) {
    const double hz = 440.0 * std::pow(2.0, (key - 69) / 12.0);
    weakest = std::min(weakest, Amplitude(chord, hz, 48000.0));
  }
  EXPECT_GT(weakest, 0.02);
  // Far above what lies between and around the three pitches.
  for (double hz : {200.0, 290.0, 360.0, 450.0, 700.0}) {
    EXPECT_GT(weakest, 10.0 * Amplitude(chord, hz, 48000.0)) << hz;
  }

  // The note-offs release the three voices; then there is silence.
  for (int32_t key : keys) app_->DeallocateOsc(key);
  EXPECT_TRUE(runEventLoopUntil([] {
    return V00.Stage() == StageIdle && V01.Stage() == StageIdle && V02.Stage() == StageIdle;
  }));
  runEventLoopFor(30ms);
  const std::vector<float> after = Record(recorder, 0.25);
  EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](float s) { return s == 0.0f; }));
  main_window::StopSoundSoft();
}

}  // namespace
