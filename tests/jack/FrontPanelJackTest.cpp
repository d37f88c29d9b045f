// The front panel heard through the fixture's JACK server (dummy driver,
// 48000 Hz): a program loaded into the panel, a held note on oscillator 1's
// square wave, then the cutoff slider, oscillator 1's transpose field and
// its level slider moved while the note sounds, each change heard in the
// recorded output. Then the same through the MIDI input: controllers
// played into the synthesizer's JACK MIDI port move the panel's controls,
// and the held note follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "../platform/AudioTestLoop.h"
#include "JackMidiPeer.h"
#include "JackRecorder.h"
#include "SignalAnalysis.h"
#include "WholeTake.h"
#include "allocation/EngineLed.h"
#include "app/App.h"
#include "main_window/RivurAvoruWindow.h"
#include "main_window/StopSoundSoft.h"
#include "midi/MyMidiPort.h"
#include "platform/AudioDevice.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/RealToInt.h"
#include "platform/Resources.h"
#include "platform/Slider.h"
#include "platform/SystemInfo.h"
#include "skin/MenuControls.h"
#include "skin/NiceButton.h"
#include "voice/CoreAudioModule.h"
#include "voice/VoiceObject.h"
#include "voice/VoiceVariables.h"

namespace {

using namespace std::chrono_literals;
using audio_test::Amplitude;
using audio_test::JackRecorder;
using audio_test::MedianAmplitude;
using audio_test::runEventLoopFor;
using audio_test::runEventLoopUntil;

constexpr double kRate = 48000.0;
constexpr int32_t kKey = 69;  // 440 Hz in equal temperament

class FrontPanelJack : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("HALVO_AUDIO")) oldAudio_ = old;
    unsetenv("HALVO_AUDIO");
    if (const char* old = std::getenv("HALVO_MIDI")) oldMidi_ = old;
    unsetenv("HALVO_MIDI");
    platform::AudioDevice::CloseDefault();
    platform::Resources::SetFolderForTesting(std::filesystem::path(HALVO_TEST_BINARY_DIR) /
                                             "Resources");
    app_ = std::make_unique<App>();
    App& a = *app_;
    a.DummyVersion = platform::kOsVersionLimit;
    a.Double_PI = 2.0 * std::numbers::pi;
    platform::Random::Shared().Seed(11);
    a.WhiteNoise = std::make_shared<platform::Random>();
    a.LoadWaveformFile();
    a.InitWaveArray();
    a.InitTuning();
    a.NoteOscillator.fill(-1);
    a.LowestKeyPressed = a.HighestKeyPressed = -1;
    a.MonophonicNote = a.MonophonicSecondKey = -1;
    allocation::SetEngineLedHook([] {});
    window_ = std::make_shared<RivurAvoruWindow>();
  }
  void TearDown() override {
    for (int n = 0; n < kVoiceCount; ++n) {
      Voice(n).SetStage(StageIdle);
      if (auto& voice = CoreAudioModule.Voice(n); voice && voice->soundPlaying) voice->Stop();
    }
    CoreAudioModule.Release();
    platform::AudioDevice::CloseDefault();
    allocation::SetEngineLedHook({});
    app_->RivurAvoru.reset();
    window_.reset();
    app_.reset();
    platform::setMessageBoxHook({});
    platform::Resources::SetFolderForTesting(std::nullopt);
    if (oldAudio_) setenv("HALVO_AUDIO", oldAudio_->c_str(), 1);
    unsetenv("HALVO_MIDI");
    if (oldMidi_) setenv("HALVO_MIDI", oldMidi_->c_str(), 1);
  }

  // What the main window's set-up does before its first program load: the
  // voices, the rate and the filter factors from the device, the voices'
  // own copies of the wave memory, the soft-click offsets.
  void SetUpVoices() {
    App& a = *app_;
    for (int n = 0; n < kVoiceCount; ++n) {
      CoreAudioModule.Voice(n) = std::make_shared<VoiceObject>(n);
    }
    a.SampleRate = CoreAudioModule.Voice0->SampleRate();
    a.Cutoff_Factor = 20000.0 / a.SampleRate;
    a.MaxWahCutoff = static_cast<float>(22000.0 / a.SampleRate);
    a.BaseCutoff = static_cast<float>(20.0 / a.SampleRate);
    for (int n = 0; n < kVoiceCount; ++n) {
      VoiceVars& v = Voice(n);
      v.CopyWaveMemory(*a.mWaveMemory);
      v.halfCycle = 255.5f;
      v.SampleRate1000 = static_cast<float>(a.SampleRate / 1000.0);
      v.PitchBendValue = 8192;
      v.BaseCutoff = a.BaseCutoff;
      v.maxWahCutoff = a.MaxWahCutoff;
    }
    W().Init_ADSR();
  }

  // A plain program: oscillator 1 alone, full level, on the waveform given,
  // the filter open without envelope, instant envelopes, no drift.
  ParamSet Program(int16_t waveform) const {
    ParamSet p{};
    const std::pair<int, int16_t> values[] = {
        {0, 8},      {1, 8},     {2, 8},     {3, waveform}, {9, -64},    {10, -64},  {11, -64},
        {12, -1270}, {13, -127}, {14, -127}, {15, -64},     {17, -1270}, {20, -1},   {21, 3},
        {23, -127},  {24, -127}, {29, -127}, {30, -127},    {31, -1270}, {32, -127}, {37, -127},
        {39, 0},     {42, -127}, {45, 2},    {46, 64},      {72, 2},     {73, 2},    {74, 2},
    };
    for (const auto& [index, value] : values) p[static_cast<size_t>(index)] = value;
    return p;
  }

  // The waveform number whose source is the computed square.
  int16_t SquareWaveform() const {
    for (int16_t n = 0; n < 88; ++n) {
      if (app_->GetWaveIndex(n) == -3) return n;
    }
    return -1;
  }

  std::vector<float> Record(JackRecorder& recorder, double seconds) {
    return audio_test::RecordWholeTake(recorder, *CoreAudioModule.Voice0->device, seconds, kRate);
  }

  // The recording's pitch is hz: far stronger there than a semitone either
  // side. (The square is read from a table, so its edges fall on whole
  // samples and the time between zero crossings jitters by one sample.)
  static void ExpectPitch(const std::vector<float>& x, double hz) {
    const double at = Amplitude(x, hz, kRate);
    EXPECT_GT(at, 0.01) << hz;
    for (double other : {hz * 0.944, hz * 1.059}) {
      EXPECT_GT(at, 10.0 * Amplitude(x, other, kRate)) << hz << " against " << other;
    }
  }

  // The MIDI set-up on the fixture's JACK server, and the main window open
  // to it: input is decoded on channel 1.
  void SetUpMidiInput() {
    platform::setMessageBoxHook([](const std::string& text) { ADD_FAILURE() << text; });
    setenv("HALVO_MIDI", "jack", 1);
    App& a = *app_;
    a.InitMIDI();
    ASSERT_TRUE(a.MIDI_OK);
    a.RivurAvoru = window_;
    a.MIDI_ON = true;
    a.port->CurrentChannel = 1;
  }

  RivurAvoruWindow& W() { return *window_; }
  platform::Slider& SliderNamed(const char* name) { return W().Find<platform::Slider>(name); }

  std::unique_ptr<App> app_;
  std::shared_ptr<RivurAvoruWindow> window_;
  std::optional<std::string> oldAudio_;
  std::optional<std::string> oldMidi_;
};

TEST_F(FrontPanelJack, CutoffTransposeAndLevelMovedOnTheFrontPanelAreHeard) {
  SetUpVoices();
  ASSERT_EQ(app_->SampleRate, kRate);
  const int16_t square = SquareWaveform();
  ASSERT_GE(square, 0);
  app_->Param = app_->ProgramTable[0] = Program(square);
  W().ParameterPass();
  for (int n = 0; n < kVoiceCount; ++n) {
    CoreAudioModule.Voice(n)->Start();
    ASSERT_TRUE(CoreAudioModule.Voice(n)->soundPlaying) << n;
  }
  JackRecorder recorder(CoreAudioModule.Voice0->device->PortNames().at(0), 48000);
  ASSERT_TRUE(recorder.Ready());

  app_->Allocate_Osc(0x90, kKey, 100);
  runEventLoopFor(100ms);
  const std::vector<float> open = Record(recorder, 0.5);
  const double openFundamental = MedianAmplitude(open, 440.0, kRate);
  ASSERT_GT(openFundamental, 0.05);
  ExpectPitch(open, 440.0);
  // A square's fifth harmonic is a fifth of its fundamental.
  const double openFifth = MedianAmplitude(open, 2200.0, kRate);
  EXPECT_GT(openFifth, 0.1 * openFundamental);

  // The cutoff slider down to about 935 Hz: the fifth harmonic fades far
  // more than the fundamental.
  SliderNamed("CutoffSlider").SetValue(-254);
  runEventLoopFor(50ms);
  const std::vector<float> closed = Record(recorder, 0.5);
  const double closedFundamental = MedianAmplitude(closed, 440.0, kRate);
  EXPECT_GT(closedFundamental, 0.2 * openFundamental);
  EXPECT_LT(MedianAmplitude(closed, 2200.0, kRate) / closedFundamental,
            0.25 * openFifth / openFundamental);

  // Open again, and oscillator 1 an octave up on its transpose field: the
  // held note moves to 880 Hz at once.
  SliderNamed("CutoffSlider").SetValue(-1270);
  NiceButton& transpose = W().OSC1_Transpose();
  transpose.CaptionValue = 12;
  transpose.Caption = "12";
  transpose.OutsidePress();
  runEventLoopFor(50ms);
  const std::vector<float> octave = Record(recorder, 0.5);
  ExpectPitch(octave, 880.0);
  const double fullLevel = MedianAmplitude(octave, 880.0, kRate);
  EXPECT_LT(MedianAmplitude(octave, 440.0, kRate), 0.05 * fullLevel);

  // The level slider to -635, a taper of 0.22: the note sounds on, much
  // softer.
  SliderNamed("OSC1_Level_Slider").SetValue(-635);
  runEventLoopFor(50ms);
  const std::vector<float> softer = Record(recorder, 0.5);
  ExpectPitch(softer, 880.0);
  const double ratio = MedianAmplitude(softer, 880.0, kRate) / fullLevel;
  EXPECT_GT(ratio, 0.08);
  EXPECT_LT(ratio, 0.35);

  app_->DeallocateOsc(kKey);
  main_window::StopSoundSoft();
}

TEST_F(FrontPanelJack, ControllersPlayedIntoTheMidiInputMoveThePanelAndAreHeard) {
  SetUpVoices();
  ASSERT_EQ(app_->SampleRate, kRate);
  const int16_t square = SquareWaveform();
  ASSERT_GE(square, 0);
  // The controller value that selects the square for oscillator 1.
  int waveValue = -1;
  for (int v = 0; v < 128 && waveValue < 0; ++v) {
    if (platform::RoundToInt32(v / 127.0 * 87.0) == square) waveValue = v;
  }
  ASSERT_GE(waveValue, 0);
  app_->Param = app_->ProgramTable[0] = Program(0);  // oscillator 1 on the sine
  W().ParameterPass();
  SetUpMidiInput();
  for (int n = 0; n < kVoiceCount; ++n) CoreAudioModule.Voice(n)->Start();
  JackRecorder recorder(CoreAudioModule.Voice0->device->PortNames().at(0), 48000);
  ASSERT_TRUE(recorder.Ready());
  // A keyboard on the synthesizer's input port.
  audio_test::JackMidiPeer keyboard;
  ASSERT_TRUE(keyboard.Ready());
  const std::string thru = app_->RivurAvoru_Thru->Address();
  ASSERT_TRUE(keyboard.Connect(keyboard.Out(), thru.substr(0, thru.find(':') + 1) + "inport"));
  // The keyboard's arrival is a set-up change, which cuts what sounds: the
  // first note waits until the synthesizer has listed it.
  ASSERT_TRUE(runEventLoopUntil(
      [&] {
        const auto& sources = app_->MIDI_Sources_Array;
        return std::find(sources.begin(), sources.end(), keyboard.Out()) != sources.end();
      },
      2s));
  const auto send = [&keyboard](std::vector<uint8_t> message) {
    ASSERT_TRUE(runEventLoopUntil([&] { return keyboard.Sent(); }, 2s));
    ASSERT_TRUE(keyboard.Send({std::move(message)}));
  };
  const auto play = [&send](uint8_t controller, uint8_t value) { send({0xB0, controller, value}); };

  send({0x90, kKey, 100});
  ASSERT_TRUE(runEventLoopUntil([] { return Voice(0).Stage() != StageIdle; }, 2s));
  runEventLoopFor(100ms);
  const std::vector<float> sine = Record(recorder, 0.5);
  const double sineFundamental = Amplitude(sine, 440.0, kRate);
  ASSERT_GT(sineFundamental, 0.05);
  EXPECT_LT(Amplitude(sine, 1320.0, kRate), 0.05 * sineFundamental);

  // Oscillator 1's waveform controller: the field shows the square, and
  // its third harmonic, a third of the fundamental, is heard.
  play(102, static_cast<uint8_t>(waveValue));
  ASSERT_TRUE(runEventLoopUntil([&] { return W().CurrentWaveform1 == square; }, 2s));
  EXPECT_EQ(app_->Param[3], square);
  EXPECT_EQ(W().OSC1_WaveName().Text().substr(0, 4),
            (square < 9 ? "0" : "") + std::to_string(square + 1) + ": ");
  runEventLoopFor(50ms);
  const std::vector<float> squared = Record(recorder, 0.5);
  const double fundamental = Amplitude(squared, 440.0, kRate);
  const double fifth = Amplitude(squared, 2200.0, kRate);
  ExpectPitch(squared, 440.0);
  EXPECT_GT(Amplitude(squared, 1320.0, kRate), 0.2 * fundamental);
  EXPECT_GT(fifth, 0.1 * fundamental);

  // The cutoff controller at 14 puts the slider at -253, about 930 Hz: the
  // fifth harmonic fades far more than the fundamental.
  play(77, 14);
  ASSERT_TRUE(runEventLoopUntil([&] { return SliderNamed("CutoffSlider").Value() == -253; }, 2s));
  EXPECT_EQ(app_->Param[31], -253);
  runEventLoopFor(50ms);
  const std::vector<float> closed = Record(recorder, 0.5);
  const double closedFundamental = Amplitude(closed, 440.0, kRate);
  EXPECT_GT(closedFundamental, 0.2 * fundamental);
  EXPECT_LT(Amplitude(closed, 2200.0, kRate) / closedFundamental, 0.25 * fifth / fundamental);

  // The master volume controller at 0: the note is held, and silent.
  play(7, 0);
  ASSERT_TRUE(runEventLoopUntil([&] { return SliderNamed("Volume_Slider").Value() == -127; }, 2s));
  EXPECT_EQ(app_->Param[17], -127);
  runEventLoopFor(50ms);
  const std::vector<float> silent = Record(recorder, 0.5);
  EXPECT_NE(Voice(0).Stage(), StageIdle);
  EXPECT_LT(Amplitude(silent, 440.0, kRate), 0.01 * closedFundamental);

  send({0x80, kKey, 0});
  runEventLoopFor(50ms);
  main_window::StopSoundSoft();
}

}  // namespace
