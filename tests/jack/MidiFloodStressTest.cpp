// The whole synthesizer (the program's own application object, started the
// way its entry starts it, on JACK audio and MIDI with private configuration
// folders) under a seeded flood of MIDI from a keyboard on the fixture's JACK
// server: notes, controllers, program changes, pitch bend and the bend range
// at their ends, aftertouch, tuning dumps and octave messages that the
// program accepts (keys left without a pitch among them), other
// system-exclusive messages and garbage, hundreds a second, while the front
// panel is driven hard. Throughout, the output stays finite. Afterwards all
// notes off silences every voice; the known program and equal temperament
// selected again, a note sounds at its pitch and at the level it had before
// the flood; and the preferences file written at the quit is valid.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTimer>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../platform/AudioTestLoop.h"
#include "../support/ScopedEnv.h"
#include "JackMidiPeer.h"
#include "JackRecorder.h"
#include "MidiFlood.h"
#include "OutputWatch.h"
#include "PanelDriver.h"
#include "PlainSineProgram.h"
#include "SignalAnalysis.h"
#include "WholeTake.h"
#include "app/App.h"
#include "app/FileTypes.h"
#include "app/ProgramEntry.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/AudioDevice.h"
#include "platform/FileDialogs.h"
#include "platform/MenuItem.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/ShowUrl.h"
#include "platform/SystemLog.h"
#include "platform/TextFile.h"
#include "programs/BankLoading.h"
#include "programs/FactoryPresetText.h"
#include "programs/ProgramText.h"
#include "skin/SkinPictures.h"
#include "tuning/TuningMessages.h"
#include "voice/CoreAudioModule.h"
#include "voice/Orvane.h"
#include "voice/VoiceObject.h"
#include "voice/VoiceVariables.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using audio_test::Amplitude;
using audio_test::JackMidiPeer;
using audio_test::JackRecorder;
using audio_test::runEventLoopFor;
using audio_test::runEventLoopUntil;
using Bytes = JackMidiPeer::Bytes;

constexpr double kRate = 48000.0;
constexpr char kProgramOutput[] = "HalvoCorvent:out_1";
constexpr char kProgramOutputRight[] = "HalvoCorvent:out_2";
constexpr char kProgramMidiInput[] = "HalvoCorvent MIDI client:inport";
constexpr char kHeaderLine[] = "HALVO_SYNTH_PREFERENCES_V1.0 000 00105 -00026 12ET 01 ";
constexpr auto kFlood = 15s;

class MidiFloodStress : public testing::Test {
 protected:
  MidiFloodStress() {
    fs::remove_all(root_);
    fs::create_directories(root_ / "config");
    fs::create_directories(root_ / "run");
    fs::permissions(root_ / "run", fs::perms::owner_all);
    PreparePreferences();
    platform::Resources::SetFolderForTesting(fs::path(HALVO_TEST_BINARY_DIR) / "Resources");
    platform::AudioDevice::CloseDefault();
    platform::setMessageBoxHook([this](const std::string& text) { messages_.push_back(text); });
    platform::setFileDialogHook([](platform::FileDialogKind, const platform::FileDialogRequest&) {
      return std::optional<fs::path>();
    });
    platform::setShowUrlHook([](const std::string&) {});
  }
  ~MidiFloodStress() override {
    app_.reset();
    CoreAudioModule.Release();
    platform::AudioDevice::CloseDefault();
    ReleaseFingerPointer();
    platform::Resources::SetFolderForTesting(std::nullopt);
    platform::setMessageBoxHook({});
    platform::setFileDialogHook({});
    platform::setShowUrlHook({});
    platform::MenuItem::SetPopUpHook({});
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // The preferences the synthesizer finds: the factory presets, with the
  // plain sine as program 0, which is the current program.
  void PreparePreferences() {
    App a;
    a.LoadWaveformFile();
    a.InitWaveArray();
    a.InitTuning();
    sine_ = audio_test::PlainSine(audio_test::SineWaveform(a));
    a.InitProgramName = "<No name assigned>";
    a.Param = sine_;
    a.ProgramTableInit();
    a.InitPresetString();
    programs::ReadBankPrograms(a, a.PresetString, kFactoryPresetCount);
    a.ProgramTable[0] = sine_;
    a.ProgramNames[0] = "Plain Sine";
    a.ParamToTextAll();
    a.ProgramTextTable[programs::kHeaderEntry] = std::string(kHeaderLine) + "\n";
    std::ofstream(PreferencesFile(), std::ios::binary) << a.GetParamStringAll();
  }

  fs::path PreferencesFile() const { return root_ / "config" / "Halvo_Synth_Preferences.txt"; }

  // The program's entry, in this process.
  void StartSynthesizer() {
    ASSERT_TRUE(BindPluginAtEntry([] { Orvane(); }));
    FileTypes::Register();
    app_ = NewAppInstance();
    app_->Launch({});
    ASSERT_TRUE(app_->RivurAvoru);
    ASSERT_TRUE(CoreAudioModule.Voice0 && CoreAudioModule.Voice0->device);
    ASSERT_EQ(CoreAudioModule.Voice0->device->BackendKind(), platform::AudioBackendKind::Jack);
  }

  void Send(JackMidiPeer& keyboard, std::vector<Bytes> events) {
    ASSERT_TRUE(runEventLoopUntil([&] { return keyboard.Sent(); }, 5s));
    ASSERT_TRUE(keyboard.Send(std::move(events)));
  }

  std::vector<float> Record(JackRecorder& recorder, double seconds) {
    return audio_test::RecordWholeTake(recorder, *CoreAudioModule.Voice0->device, seconds, kRate);
  }

  static int Sounding() {
    int n = 0;
    for (int v = 0; v < kVoiceCount; ++v) n += Voice(v).Stage() != StageIdle;
    return n;
  }

  // A4 alone on the current program: its pitch is 440 Hz; answers its level
  // (the RMS, which a drift of a few cents leaves alone).
  double PlayA4(JackMidiPeer& keyboard, JackRecorder& recorder) {
    Send(keyboard, {{0x90, 69, 100}});
    EXPECT_TRUE(runEventLoopUntil([] { return Sounding() == 1; }, 5s));
    runEventLoopFor(100ms);
    const std::vector<float> a4 = Record(recorder, 0.5);
    const double at = Amplitude(a4, 440.0, kRate);
    EXPECT_GT(at, 0.02);
    for (double other : {440.0 * 0.944, 440.0 * 1.059}) {
      EXPECT_GT(at, 10.0 * Amplitude(a4, other, kRate)) << "against " << other;
    }
    EXPECT_NEAR(audio_test::Fundamental(a4, kRate), 440.0, 2.0);
    const double level = audio_test::Rms(a4);
    Send(keyboard, {{0x80, 69, 0}});
    EXPECT_TRUE(runEventLoopUntil([] { return Sounding() == 0; }, 5s));
    return level;
  }

  const fs::path root_ = fs::temp_directory_path() / ("halvo-flood-" + std::to_string(::getpid()));
  const ScopedEnv config_{"XDG_CONFIG_HOME", (root_ / "config").string()};
  const ScopedEnv runtime_{"XDG_RUNTIME_DIR", (root_ / "run").string()};
  const ScopedEnv audio_{"HALVO_AUDIO", "jack"};
  const ScopedEnv midi_{"HALVO_MIDI", "jack"};
  ParamSet sine_{};
  std::vector<std::string> messages_;
  std::unique_ptr<App> app_;
};

TEST_F(MidiFloodStress, AfterAFloodWhileThePanelIsDrivenTheSynthesizerStillPlaysTrue) {
  platform::LogCapture log;
  StartSynthesizer();
  App& a = *app_;
  RivurAvoruWindow& window = *a.RivurAvoru;
  ASSERT_EQ(a.CurrentProgram, 0);
  ASSERT_EQ(a.Param, sine_);

  JackMidiPeer keyboard("halvo-test-flood");
  ASSERT_TRUE(keyboard.Ready());
  ASSERT_TRUE(keyboard.Connect(keyboard.Out(), kProgramMidiInput));
  JackRecorder recorder(kProgramOutput, static_cast<std::size_t>(kRate));
  ASSERT_TRUE(recorder.Ready());
  // The new ports make the synthesizer rebuild its source list, which
  // reconnects its input; let that pass.
  runEventLoopFor(1000ms);
  jack_port_t* keys = jack_port_by_name(keyboard.Client(), keyboard.Out().c_str());
  ASSERT_TRUE(runEventLoopUntil([&] { return jack_port_connected_to(keys, kProgramMidiInput); }));

  const double before = PlayA4(keyboard, recorder);

  // The flood, a batch every JACK cycle, and the panel driven meanwhile;
  // the output listened to all along.
  audio_test::OutputWatch output(kProgramOutput, kProgramOutputRight);
  ASSERT_TRUE(output.Ready());
  tuning::TuningMessageCapture tunings;
  audio_test::MidiFlood flood(20261214);
  uint64_t floodEvents = 0;
  QTimer floodTimer;
  QObject::connect(&floodTimer, &QTimer::timeout, [&] {
    if (!keyboard.Sent()) return;
    std::vector<Bytes> batch = flood.Batch(8);
    floodEvents += batch.size();
    keyboard.Send(std::move(batch));
  });
  audio_test::PanelDriver driver(a, window, 20261214);
  QTimer gestures;
  QObject::connect(&gestures, &QTimer::timeout, [&driver] { driver.Step(); });
  floodTimer.start(2);
  gestures.start(10);
  runEventLoopFor(std::chrono::duration_cast<std::chrono::milliseconds>(kFlood));
  floodTimer.stop();
  gestures.stop();
  EXPECT_GT(floodEvents, 1000u);
  EXPECT_GT(driver.Done().drags, 10u);

  // Program 0 chosen from the keyboard: once it is the current program,
  // everything the flood sent before it has been handled.
  if (a.CurrentProgram == 0) driver.Press("PROG_UP_Button");
  ASSERT_NE(a.CurrentProgram, 0);
  Send(keyboard, {{0xC0, 0}});
  ASSERT_TRUE(runEventLoopUntil([&] { return a.CurrentProgram == 0; }, 30s));
  EXPECT_EQ(a.Param, sine_);
  EXPECT_EQ(output.NonFiniteSamples(), 0u);

  // The corners were reached: bends at both ends, the bend range at its
  // ends, and tuning messages that the program took for good ones.
  const audio_test::MidiFlood::Counts& sent = flood.Sent();
  EXPECT_GT(sent.bendsDown, 0u);
  EXPECT_GT(sent.bendsUp, 0u);
  EXPECT_GT(sent.bendRangeEnds, 0u);
  EXPECT_GT(sent.dumpsWithHoles, 0u);
  EXPECT_GT(sent.splitDumps, 0u);
  int goodDumps = 0, octaves = 0;
  for (const tuning::TuningMessage& m : tunings.messages()) {
    if (m.text == tuning::kSysExOctave) {
      ++octaves;
    } else if (m.text.starts_with(tuning::kSysExTuningPrefix)) {
      ++goodDumps;
    }
  }
  EXPECT_GT(goodDumps, 0);
  EXPECT_GT(octaves, 0);

  // The performance controls at rest: bend centred, no wheel, no pressure,
  // no global transpose.
  Send(keyboard, {{0xE0, 0x00, 0x40}, {0xB0, 1, 0}, {0xD0, 0}, {0xB0, 32, 64}});
  // Four notes, then all notes off: every voice falls silent at once.
  Send(keyboard, {{0x90, 57, 100}, {0x90, 61, 100}, {0x90, 64, 100}, {0x90, 69, 100}});
  ASSERT_TRUE(runEventLoopUntil([] { return Sounding() == kVoiceCount; }, 5s));
  Send(keyboard, {{0xB0, 123, 0}});
  ASSERT_TRUE(runEventLoopUntil([] { return Sounding() == 0; }, 5s));
  runEventLoopFor(50ms);
  recorder.Arm(static_cast<std::size_t>(0.3 * kRate));
  ASSERT_TRUE(runEventLoopUntil([&] { return recorder.Full(); }, 10s));
  EXPECT_EQ(audio_test::Rms(recorder.Samples()), 0.0);

  // Equal temperament, as the panel's swap button gives it.
  if (a.CustomTuning) driver.Press("SwapTuning_Button");
  ASSERT_FALSE(a.CustomTuning);
  const double after = PlayA4(keyboard, recorder);
  EXPECT_GT(after, 0.8 * before);
  EXPECT_LT(after, 1.25 * before);

  // The quit writes the preferences: a valid file, program 0 current and
  // unchanged, equal temperament, channel 1.
  a.Quit(0);
  const std::string written = platform::ReadTextFile(platform::FolderItem(PreferencesFile()));
  EXPECT_TRUE(programs::IsPreferencesText(written, programs::CountFields(a.DefaultPreferences)));
  std::vector<std::string> lines = platform::SplitLines(written);
  if (!lines.empty() && lines.back().empty()) lines.pop_back();  // after the last line end
  ASSERT_EQ(lines.size(), 265u);
  EXPECT_EQ(lines[0].rfind("HALVO_SYNTH_PREFERENCES_V1.0 000 ", 0), 0u) << lines[0];
  EXPECT_TRUE(lines[0].ends_with(" 12ET 01 ")) << lines[0];
  EXPECT_EQ(lines[programs::NameEntry(0)], "Plain Sine");
  EXPECT_EQ(lines[programs::ValuesEntry(0)], programs::FormatValuesLine(sine_));

  // Nothing escaped a handler, and nothing asked the user anything.
  for (const std::string& line : log.lines()) {
    EXPECT_EQ(line.find("Error Code HC-"), std::string::npos) << line;
  }
  EXPECT_TRUE(messages_.empty()) << messages_.front();
}

}  // namespace
