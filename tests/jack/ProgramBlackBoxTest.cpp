// The program itself, as a user runs it: build/bin/HalvoCorvent started as a
// process on the fixture's JACK server (offscreen, JACK audio and MIDI,
// private configuration folders holding a prepared preferences file whose
// current program is a plain sine). A keyboard of the test's own plays into
// its MIDI input and a recorder listens to its output: the notes sound at
// their pitch, the volume controller is heard, a second launch (from
// another session) hands a program file over and ends, and SIGTERM ends
// the program cleanly with the whole memory written to the preferences
// file.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>
#include <signal.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../platform/AudioTestLoop.h"
#include "JackRecorder.h"
#include "PlainSineProgram.h"
#include "SignalAnalysis.h"
#include "app/App.h"
#include "platform/FolderItem.h"
#include "programs/ProgramText.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using audio_test::Amplitude;
using audio_test::JackRecorder;
using audio_test::runEventLoopFor;
using audio_test::runEventLoopUntil;

constexpr double kRate = 48000.0;  // the fixture's server
constexpr char kProgramOutput[] = "HalvoCorvent:out_1";
constexpr char kProgramMidiInput[] = "HalvoCorvent MIDI client:inport";
constexpr char kHeaderLine[] = "HALVO_SYNTH_PREFERENCES_V1.0 000 00105 -00026 12ET 01 ";

// A MIDI keyboard: a JACK client whose output port sends what the test
// queues, at the start of the next cycle.
class JackKeyboard {
 public:
  JackKeyboard() {
    client_ = jack_client_open("halvo-test-keyboard", JackNoStartServer, nullptr);
    if (client_ == nullptr) return;
    port_ = jack_port_register(client_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    queue_ = jack_ringbuffer_create(16384);
    jack_set_process_callback(client_, &JackKeyboard::Process, this);
    ready_ = port_ != nullptr && queue_ != nullptr && jack_activate(client_) == 0;
  }
  ~JackKeyboard() {
    if (client_ != nullptr) {
      jack_deactivate(client_);
      jack_client_close(client_);
    }
    if (queue_ != nullptr) jack_ringbuffer_free(queue_);
  }
  JackKeyboard(const JackKeyboard&) = delete;
  JackKeyboard& operator=(const JackKeyboard&) = delete;

  bool Ready() const { return ready_; }
  std::string PortName() const { return jack_port_name(port_); }
  jack_client_t* Client() const { return client_; }
  void Send(uint8_t status, uint8_t data1, uint8_t data2) { Send({status, data1, data2}); }
  // One whole message of any length (a system-exclusive dump among them),
  // queued as its length and its bytes.
  void Send(const std::vector<uint8_t>& message) {
    if (message.size() > kLongestMessage) {
      ADD_FAILURE() << "a message longer than the keyboard sends";
      return;
    }
    const auto length = static_cast<uint16_t>(message.size());
    jack_ringbuffer_write(queue_, reinterpret_cast<const char*>(&length), sizeof length);
    jack_ringbuffer_write(queue_, reinterpret_cast<const char*>(message.data()), length);
  }

 private:
  static constexpr std::size_t kLongestMessage = 1024;

  static int Process(jack_nframes_t frames, void* self) {
    auto* k = static_cast<JackKeyboard*>(self);
    void* buffer = jack_port_get_buffer(k->port_, frames);
    jack_midi_clear_buffer(buffer);
    std::array<uint8_t, kLongestMessage> message{};
    uint16_t length = 0;
    while (jack_ringbuffer_read_space(k->queue_) >= sizeof length) {
      jack_ringbuffer_peek(k->queue_, reinterpret_cast<char*>(&length), sizeof length);
      if (jack_ringbuffer_read_space(k->queue_) < sizeof length + length) break;
      jack_ringbuffer_read_advance(k->queue_, sizeof length);
      jack_ringbuffer_read(k->queue_, reinterpret_cast<char*>(message.data()), length);
      jack_midi_event_write(buffer, 0, message.data(), length);
    }
    return 0;
  }

  jack_client_t* client_ = nullptr;
  jack_port_t* port_ = nullptr;
  jack_ringbuffer_t* queue_ = nullptr;
  bool ready_ = false;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// A MIDI Tuning Standard bulk dump (408 bytes, a good checksum) of equal
// temperament, but for one key given the word that leaves it without a pitch.
std::vector<uint8_t> BulkDumpWithoutKey(int silentKey) {
  std::vector<uint8_t> dump = {0xF0, 0x7E, 0x7F, 0x08, 0x01, 0x00};
  for (const char c : std::string("Hole in A       ")) dump.push_back(static_cast<uint8_t>(c));
  for (int key = 0; key < 128; ++key) {
    if (key == silentKey) {
      dump.insert(dump.end(), {0x7F, 0x7F, 0x7F});
    } else {
      dump.insert(dump.end(), {static_cast<uint8_t>(key), 0x00, 0x00});
    }
  }
  uint8_t sum = 0;
  for (std::size_t i = 1; i < dump.size(); ++i) sum ^= dump[i];
  dump.push_back(sum & 0x7F);
  dump.push_back(0xF7);
  return dump;
}

bool AllFinite(const std::vector<float>& x) {
  return std::all_of(x.begin(), x.end(), [](float v) { return std::isfinite(v); });
}

class ProgramBlackBox : public testing::Test {
 protected:
  ProgramBlackBox() {
    fs::remove_all(root_);
    for (const char* folder : {"config", "run", "run-later", "home", "documents"}) {
      fs::create_directories(root_ / folder);
    }
    fs::permissions(root_ / "run", fs::perms::owner_all);
    fs::permissions(root_ / "run-later", fs::perms::owner_all);
    PreparePreferences();
  }
  ~ProgramBlackBox() override {
    if (program_.state() != QProcess::NotRunning) {
      program_.kill();
      program_.waitForFinished(5000);
    }
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // The preferences the program finds: written with the program's own text
  // forms, its memory all the plain sine, program 0 named "Plain Sine".
  // `customHertz` makes the stored tuning the active custom one: equal
  // temperament with the given frequencies in place of some keys'.
  void PreparePreferences(const std::vector<std::pair<int, std::string>>& customHertz = {}) {
    App a;
    a.LoadWaveformFile();
    a.InitWaveArray();
    sineWaveform_ = audio_test::SineWaveform(a);
    a.InitTuning();
    a.InitProgramName = "<No name assigned>";
    sine_ = a.Param = audio_test::PlainSine(sineWaveform_);
    a.ProgramTableInit();
    a.ProgramNames[0] = "Plain Sine";
    const platform::FolderItem documents(root_ / "documents");
    a.LastLoadedProgramPath = a.LastLoadedBankPath = a.LastLoadedTuningPath = documents;
    a.LastSavedProgramPath = a.LastSavedBankPath = documents;
    a.ParamToTextAll();
    std::string header = kHeaderLine;
    if (!customHertz.empty()) {
      header.replace(header.find(" 12ET "), 6, " CUST ");
      auto equal = a.TuningTable;
      for (int r = 0; r < kTuningRows; ++r) equal[r][0] = a.EqualTemp[r];
      std::vector<std::string> fields;
      std::istringstream line(programs::FormatTuningLine(equal));
      for (std::string field; line >> field;) fields.push_back(field);
      for (const auto& [key, hertz] : customHertz) fields.at(key + kFirstKeyRow) = hertz;
      std::string tuning;
      for (const std::string& field : fields) tuning += field + " ";
      a.ProgramTextTable[programs::kTuningEntry] = tuning + "\n";
    }
    a.ProgramTextTable[programs::kHeaderEntry] = header + "\n";
    prepared_ = a.GetParamStringAll();
    std::ofstream(PreferencesFile(), std::ios::binary) << prepared_;
  }

  fs::path PreferencesFile() const { return root_ / "config" / "Halvo_Synth_Preferences.txt"; }

  QProcessEnvironment Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HALVO_AUDIO", "jack");
    env.insert("HALVO_MIDI", "jack");
    env.insert("JACK_NO_START_SERVER", "1");
    env.insert("HOME", QString::fromStdString((root_ / "home").string()));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString((root_ / "config").string()));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString((root_ / "run").string()));
    return env;
  }

  static QString ProgramPath() { return QString(HALVO_TEST_BINARY_DIR) + "/bin/HalvoCorvent"; }

  void Start() {
    program_.setProcessEnvironment(Environment());
    program_.setProcessChannelMode(QProcess::MergedChannels);
    program_.setStandardOutputFile(QString::fromStdString((root_ / "program.log").string()));
    program_.start(ProgramPath(), {});
    ASSERT_TRUE(program_.waitForStarted(10000));
  }

  std::string Log() const { return ReadFile(root_ / "program.log"); }

  // Starts the program and connects the keyboard to its MIDI input; gives
  // the recorder of its output, or nothing when that failed (a test
  // failure is recorded then).
  std::unique_ptr<JackRecorder> StartAndConnect(JackKeyboard& keyboard) {
    Start();
    // Started: its audio output and its MIDI input exist.
    const bool started = runEventLoopUntil(
        [&] {
          return PortExists(keyboard.Client(), kProgramOutput) &&
                 PortExists(keyboard.Client(), kProgramMidiInput);
        },
        30s);
    EXPECT_TRUE(started) << Log();
    if (!started) return nullptr;
    // Its ports exist before its client is active (and, when the server does
    // not run a client at first, the client is opened again): until then a
    // connection to them is refused.
    auto recorder = std::make_unique<JackRecorder>(kProgramOutput, static_cast<std::size_t>(kRate));
    const bool recording = runEventLoopUntil([&] { return recorder->Connect(); }, 30s);
    EXPECT_TRUE(recording) << Log();
    if (!recording) return nullptr;
    // The program connects every source it sees ("ALL SOURCES"); the
    // keyboard is connected here too, whichever comes first.
    jack_port_t* keys = jack_port_by_name(keyboard.Client(), keyboard.PortName().c_str());
    const bool connected = runEventLoopUntil(
        [&] {
          if (!jack_port_connected_to(keys, kProgramMidiInput)) {
            jack_connect(keyboard.Client(), keyboard.PortName().c_str(), kProgramMidiInput);
          }
          return jack_port_connected_to(keys, kProgramMidiInput) != 0;
        },
        10s);
    EXPECT_TRUE(connected);
    if (!connected) return nullptr;
    runEventLoopFor(500ms);
    EXPECT_TRUE(jack_port_connected_to(keys, kProgramMidiInput));
    return recorder;
  }

  // Asked to stop: the normal quit, which writes the whole memory.
  void QuitWithSigterm() {
    ::kill(static_cast<pid_t>(program_.processId()), SIGTERM);
    ASSERT_TRUE(program_.waitForFinished(20000)) << Log();
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit) << Log();
    EXPECT_EQ(program_.exitCode(), 0) << Log();
  }

  static bool PortExists(jack_client_t* client, const char* name) {
    return jack_port_by_name(client, name) != nullptr;
  }

  // A stretch of the program's output, some time after the last message.
  // The program renders on its main thread within each buffer period; on a
  // loaded machine a cycle can come late (the program then plays a buffer of
  // silence) or the server can miss one, which puts a click into the take.
  // Such a take is taken again, until it is whole and, when given, `heard`
  // holds for it; a program that is truly wrong still fails, since the
  // checks then run on the last take.
  std::vector<float> Listen(JackRecorder& recorder,
                            const std::function<bool(const std::vector<float>&)>& heard = {}) {
    runEventLoopFor(150ms);
    std::vector<float> samples;
    for (int attempt = 0; attempt < 20; ++attempt) {
      recorder.Arm(static_cast<std::size_t>(0.5 * kRate));
      EXPECT_TRUE(runEventLoopUntil([&] { return recorder.Full(); }, 10s));
      samples = recorder.Samples();
      if (recorder.Clean() && !HasDropout(samples) && (!heard || heard(samples))) break;
    }
    return samples;
  }

  // A run of silence (a late buffer's worth) between sounding samples.
  static bool HasDropout(const std::vector<float>& x) {
    constexpr std::size_t kGap = 64;
    bool sounded = false;
    std::size_t silent = 0;
    for (const float sample : x) {
      if (sample != 0.0f) {
        if (sounded && silent >= kGap) return true;
        sounded = true;
        silent = 0;
      } else {
        ++silent;
      }
    }
    return false;
  }

  static bool HasPitch(const std::vector<float>& x, double hz) {
    const double at = Amplitude(x, hz, kRate);
    return at > 0.02 && at > 10.0 * Amplitude(x, hz * 0.944, kRate) &&
           at > 10.0 * Amplitude(x, hz * 1.059, kRate);
  }

  // Strong at hz, far weaker a semitone either side.
  static void ExpectPitch(const std::vector<float>& x, double hz) {
    const double at = Amplitude(x, hz, kRate);
    EXPECT_GT(at, 0.02) << hz;
    for (double other : {hz * 0.944, hz * 1.059}) {
      EXPECT_GT(at, 10.0 * Amplitude(x, other, kRate)) << hz << " against " << other;
    }
  }

  const fs::path root_ =
      fs::temp_directory_path() / ("halvo-blackbox-" + std::to_string(::getpid()));
  QProcess program_;
  ParamSet sine_{};
  int16_t sineWaveform_ = -1;
  std::string prepared_;
};

TEST_F(ProgramBlackBox, PlaysHearsItsControllerHandsOverAndSavesAtSigterm) {
  ASSERT_GE(sineWaveform_, 0);
  JackKeyboard keyboard;
  ASSERT_TRUE(keyboard.Ready()) << "no JACK server";
  const std::unique_ptr<JackRecorder> output = StartAndConnect(keyboard);
  ASSERT_TRUE(output);
  JackRecorder& recorder = *output;
  jack_port_t* keys = jack_port_by_name(keyboard.Client(), keyboard.PortName().c_str());

  // Silent until a key is played.
  EXPECT_LT(audio_test::Rms(Listen(
                recorder, [](const std::vector<float>& x) { return audio_test::Rms(x) < 1e-4; })),
            1e-4);

  // A4 on channel 1, the receive channel: 440 Hz in equal temperament.
  keyboard.Send(0x90, 69, 100);
  const std::vector<float> a4 =
      Listen(recorder, [](const std::vector<float>& x) { return HasPitch(x, 440.0); });
  ExpectPitch(a4, 440.0);
  keyboard.Send(0x80, 69, 0);
  // E5, alone after the release.
  runEventLoopFor(300ms);
  keyboard.Send(0x90, 76, 100);
  const std::vector<float> e5 =
      Listen(recorder, [](const std::vector<float>& x) { return HasPitch(x, 659.255); });
  ExpectPitch(e5, 659.255);
  EXPECT_LT(Amplitude(e5, 440.0, kRate), 0.1 * Amplitude(e5, 659.255, kRate))
      << "keyboard connected: " << jack_port_connected_to(keys, kProgramMidiInput);

  // The volume controller turned down: the held note gets much quieter.
  const double loud = Amplitude(e5, 659.255, kRate);
  keyboard.Send(0xB0, 7, 20);
  const std::vector<float> quiet = Listen(recorder, [loud](const std::vector<float>& x) {
    const double level = Amplitude(x, 659.255, kRate);
    return level < 0.5 * loud && level > 0.01 * loud;
  });
  EXPECT_LT(Amplitude(quiet, 659.255, kRate), 0.5 * loud);
  EXPECT_GT(Amplitude(quiet, 659.255, kRate), 0.01 * loud);
  keyboard.Send(0x80, 76, 0);

  // A second launch over the same preferences, even from another session
  // (its own runtime folder), hands its program file over and ends; the
  // running program loads it into the current slot.
  const fs::path handed = root_ / "documents" / "handed.hsp";
  std::ofstream(handed) << programs::kProgramFileHeader << "\nHanded Over\n"
                        << programs::FormatValuesLine(sine_) << "\n";
  QProcess second;
  QProcessEnvironment otherSession = Environment();
  otherSession.insert("XDG_RUNTIME_DIR", QString::fromStdString((root_ / "run-later").string()));
  second.setProcessEnvironment(otherSession);
  second.start(ProgramPath(), {QString::fromStdString(handed.string())});
  ASSERT_TRUE(second.waitForFinished(20000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(program_.state(), QProcess::Running);
  runEventLoopFor(500ms);

  QuitWithSigterm();

  const std::vector<std::string> written = Lines(ReadFile(PreferencesFile()));
  const std::vector<std::string> before = Lines(prepared_);
  ASSERT_EQ(written.size(), 265u);
  // Program 000, equal temperament, channel 01; the window's position is the
  // window system's to keep (offscreen, a window wider than its screen is
  // shifted by its simulated frame).
  EXPECT_EQ(written[0].rfind("HALVO_SYNTH_PREFERENCES_V1.0 000 ", 0), 0u) << written[0];
  EXPECT_TRUE(written[0].ends_with(" 12ET 01 ")) << written[0];
  EXPECT_EQ(written[programs::kTuningEntry], before[programs::kTuningEntry]);
  // Program 0 is the handed-over file; every other program as it was.
  EXPECT_EQ(written[programs::NameEntry(0)], "Handed Over");
  EXPECT_EQ(written[programs::ValuesEntry(0)], programs::FormatValuesLine(sine_));
  for (int p = 1; p < 128; ++p) {
    EXPECT_EQ(written[programs::NameEntry(p)], before[programs::NameEntry(p)]) << p;
    EXPECT_EQ(written[programs::ValuesEntry(p)], before[programs::ValuesEntry(p)]) << p;
  }
}

// Messages that once drove the render outside its tables: a key left
// without a pitch by a tuning dump, the widest bend range, that key played
// and bent fully down. The program plays on (the key is silent, its
// neighbours sound) and quits with its memory saved.
TEST_F(ProgramBlackBox, AKeyWithoutAPitchBentFullyDownPlaysOnAndQuitsCleanly) {
  JackKeyboard keyboard;
  ASSERT_TRUE(keyboard.Ready()) << "no JACK server";
  const std::unique_ptr<JackRecorder> recorder = StartAndConnect(keyboard);
  ASSERT_TRUE(recorder);

  keyboard.Send(0xC0, 13, 0);
  keyboard.Send(BulkDumpWithoutKey(69));
  keyboard.Send(0xB0, 23, 127);
  keyboard.Send(0x90, 69, 100);
  keyboard.Send(0xE0, 0, 0);
  const std::vector<float> bent = Listen(*recorder);
  EXPECT_TRUE(AllFinite(bent));
  ASSERT_EQ(program_.state(), QProcess::Running) << Log();

  keyboard.Send(0xE0, 0, 64);
  keyboard.Send(0x80, 69, 0);
  keyboard.Send(0x90, 72, 100);
  const std::vector<float> c5 =
      Listen(*recorder, [](const std::vector<float>& x) { return HasPitch(x, 523.251); });
  EXPECT_TRUE(AllFinite(c5));
  ExpectPitch(c5, 523.251);
  keyboard.Send(0x80, 72, 0);

  QuitWithSigterm();
  EXPECT_EQ(Lines(ReadFile(PreferencesFile())).size(), 265u);
}

// A stored frequency far beyond any tuning's (a file edited by hand): the key
// plays without harm to the rest, and the frequency is kept within what a
// tuning file may give.
TEST_F(ProgramBlackBox, AHugeStoredFrequencyPlaysOnAndQuitsCleanly) {
  PreparePreferences({{69, "1e308"}});
  JackKeyboard keyboard;
  ASSERT_TRUE(keyboard.Ready()) << "no JACK server";
  const std::unique_ptr<JackRecorder> recorder = StartAndConnect(keyboard);
  ASSERT_TRUE(recorder);

  keyboard.Send(0x90, 69, 100);
  EXPECT_TRUE(AllFinite(Listen(*recorder)));
  ASSERT_EQ(program_.state(), QProcess::Running) << Log();
  keyboard.Send(0x80, 69, 0);
  keyboard.Send(0x90, 72, 100);
  const std::vector<float> c5 =
      Listen(*recorder, [](const std::vector<float>& x) { return HasPitch(x, 523.251); });
  ExpectPitch(c5, 523.251);
  keyboard.Send(0x80, 72, 0);

  QuitWithSigterm();
  const std::vector<std::string> written = Lines(ReadFile(PreferencesFile()));
  ASSERT_EQ(written.size(), 265u);
  std::istringstream tuning(written[programs::kTuningEntry]);
  std::vector<double> hertz;
  for (double value; tuning >> value;) hertz.push_back(value);
  ASSERT_EQ(hertz.size(), 256u);
  EXPECT_TRUE(std::isfinite(hertz[69 + kFirstKeyRow]));
  EXPECT_LE(hertz[69 + kFirstKeyRow], 192000.0);
}

}  // namespace
