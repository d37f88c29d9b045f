/*
 * Keeps one world per fuzzing process (an offscreen Qt application, a temporary folder, the
 * application state, its main window and four voice objects) and offers the checks each input's
 * outcome must pass. World::Get builds the world on first use; StartProcess and StartUpState must
 * run before the window exists, and the constructor then takes a snapshot of the state and display
 * text. Reset puts both back after each input, quieting the voices first. PlayAndRender plays
 * fixed chords under fixed bends and renders every voice through its audio callback. Any failed
 * property ends the process through Fail, with a message describing what broke.
 */
#include "fuzz/FuzzWorld.h"

#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <utility>

#include "display/DisplayText.h"
#include "display/HalvoDisplay.h"
#include "main_window/RivurAvoruWindow.h"
#include "main_window/StopSoundSoft.h"
#include "midi/MyMidiPort.h"
#include "platform/AudioDevice.h"
#include "platform/FileDialogs.h"
#include "platform/MenuItem.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/SystemInfo.h"
#include "platform/SystemLog.h"
#include "programs/ParameterTable.h"
#include "programs/ProgramText.h"
#include "programs/ReceiveChannel.h"
#include "voice/CoreAudioModule.h"
#include "voice/OscillatorVars.h"
#include "voice/RenderCycle.h"
#include "voice/VoiceObject.h"
#include "voice/VoiceVariables.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

// The largest cents magnitude CheckTable accepts in any tuning column.
constexpr double kInfiniteCents = 9999999.0;
// The name new programs get, set as InitProgramName.
constexpr char kEmptySlotName[] = "<No name assigned>";

// Qt keeps a reference to argc for the application's life.
int qtArgc = 1;
// The argument vector also has to outlive the application, and Qt takes it as char*, so the name
// is a writable array.
char qtProgramName[] = "halvo-fuzz";
char* qtArgv[] = {qtProgramName, nullptr};

// A byte that would break a line-per-item file.
bool HasControlCharacter(std::string_view text) {
  // Bytes 0 to 31 and 127 count; bytes from 0x80 up pass, so UTF-8 names are allowed.
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

// A byte the display turns into a space; the ellipsis (1F hex) is its own
// glyph.
bool HasDisplayControl(std::string_view text) {
  // Only bytes below 0x1F count, so the ellipsis byte and 0x7F pass here.
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x1F;
  });
}

// Uses the display's own decoder, so overlong forms, surrogates and truncated sequences count as
// invalid here too.
bool ValidUtf8(std::string_view text) {
  const auto characters = DecodeDisplayText(text);
  return std::none_of(characters.begin(), characters.end(),
                      [](const DisplayCharacter& c) { return c.code == kInvalidCharacter; });
}

// Column 0 of each row is a frequency in hertz and the other columns are cents; a maxHertz of zero
// or less turns off the upper frequency limit.
void CheckTable(const TuningRowArray& table, double maxHertz, std::string_view which) {
  for (int r = 0; r < kTuningRows; ++r) {
    const double hertz = table[r][0];
    Check(std::isfinite(hertz) && hertz >= 0.0, std::string(which) +
                                                    ": a frequency is not a "
                                                    "finite number of 0 or more");
    if (maxHertz > 0.0) {
      Check(hertz <= maxHertz, std::string(which) + ": a frequency above the limit");
    }
    for (int c = 1; c < kTuningColumns; ++c) {
      const double cents = table[r][c];
      Check(std::isfinite(cents) && std::abs(cents) <= kInfiniteCents,
            std::string(which) + ": a cents value outside the infinite-interval mark");
    }
  }
}

// --- Playing ---------------------------------------------------------------

// Short buffers, as a low-latency device asks for them: a fault shows in the
// first buffer after the note or the bend that causes it.
constexpr int kRenderFrames = 256;
// Each step renders two buffers of 256 frames per voice, 512 frames in all.
constexpr int kBuffersPerStep = 2;
// The noise generators start from this seed on each input; voice v's own generator gets kSeed + v.
constexpr uint64_t kSeed = 20100601;
constexpr int32_t kNoteOn = 0x90;
constexpr int32_t kVelocity = 100;
constexpr int16_t kBendCentre = 8192;
// The centre, then the lowest and highest values of the 14-bit bend range that CheckVoices
// requires.
constexpr std::array<int16_t, 3> kBends = {kBendCentre, 0, 16383};
// Four keys a chord, one for each voice, from the lowest key to the highest;
// 69 is the tuning's reference key.
constexpr std::array<std::array<int32_t, kVoiceCount>, 2> kChords = {{
    {0, 36, 69, 96},
    {21, 60, 108, 127},
}};

// Where the playing stands, for the message when something fails.
struct Step {
  // A string literal naming the step; only the pointer is kept.
  const char* what;
  // The bend in force during the step.
  int16_t bend;
};

// Names the step and what decides the voice's pitch: its key, its first
// oscillator's target increment and bend limits.
std::string Describe(const Step& step, int voice) {
  const VoiceVars& v = Voice(voice);
  const auto& object = CoreAudioModule.Voice(voice);
  return "voice " + std::to_string(voice) + " (key " +
         std::to_string(object ? object->MIDI_Note : -1) + "), " + step.what + ", bend " +
         std::to_string(step.bend) + " (increment " + std::to_string(v.freq_OSC1) +
         ", bend limits " + std::to_string(v.PitchBendCentMin1) + " / " +
         std::to_string(v.PitchBendCentMax1) + " cents)";
}

// What a bend message on the receive channel does.
void SetBend(App& app, int16_t value) {
  // The application's bend and every voice's copy are set together, so the render sees the same
  // value in all four voices.
  app.PitchBendValue = value;
  for (int v = 0; v < kVoiceCount; ++v) Voice(v).PitchBendValue = value;
}

// The values a render carries from one buffer into the next.
bool RenderStateFinite(const VoiceVars& v) {
  // Phases, increments, bend factors, levels, filter states and other values that carry from one
  // buffer into the next; a non-finite one would spoil every later buffer.
  const double values[] = {v.phase_OSC1,
                           v.phase_OSC2,
                           v.phase_OSC3,
                           v.freq_OSC1,
                           v.freq_OSC2,
                           v.freq_OSC3,
                           v.freq2_OSC1,
                           v.freq2_OSC2,
                           v.freq2_OSC3,
                           v.freq3_OSC1,
                           v.freq3_OSC2,
                           v.freq3_OSC3,
                           v.PitchBendMod1,
                           v.PitchBendMod2,
                           v.PitchBendMod3,
                           v.Level1,
                           v.Level2,
                           v.Level3,
                           v.amp,
                           v.amp2,
                           v.Cutoff,
                           v.cut,
                           v.cut2,
                           v.WahCut,
                           v.y1,
                           v.y2,
                           v.y3,
                           v.y4,
                           v.oldx,
                           v.oldy1,
                           v.oldy2,
                           v.oldy3,
                           v.pan2,
                           v.LFO_Level,
                           v.RING_Phase,
                           v.RING_freq2};
  return std::all_of(std::begin(values), std::end(values),
                     [](double value) { return std::isfinite(value); });
}

// Each voice's next buffers, rendered as the audio device has them rendered:
// through the voice's callback, which renders a sounding voice on this (the
// main) thread and leaves an idle one silent.
void RenderVoices(App& app, const Step& step) {
  // Two samples per frame, shared across calls and refilled with zeros before each voice, so
  // nothing from the previous voice's render can count against this one.
  static std::vector<float> buffer(2 * kRenderFrames);
  for (int b = 0; b < kBuffersPerStep; ++b) {
    for (int v = 0; v < kVoiceCount; ++v) {
      std::fill(buffer.begin(), buffer.end(), 0.0f);
      const platform::AudioIOBuffer io{buffer.data(), kRenderFrames, app.SampleRate, nullptr,
                                       std::chrono::steady_clock::now() + std::chrono::seconds(1)};
      platform::LogCapture log;
      CallbackWrapper(Voice(v), io);
      // Any line the capture reports after the callback fails the input, and Fail stops at the
      // first one.
      for (const std::string& line : log.lines()) {
        Fail(Describe(step, v) + ": the render failed: " + line);
      }
      // The message is made only when it is needed: most inputs never fail.
      if (!std::all_of(buffer.begin(), buffer.end(), [](float s) { return std::isfinite(s); })) {
        Fail(Describe(step, v) + ": a sample is not a finite number");
      }
      if (!RenderStateFinite(Voice(v))) {
        Fail(Describe(step, v) + ": a value the render carries is not a finite number");
      }
    }
  }
}

// Only the world renders. A voice left on the device would have the
// device's clock thread ask the main thread for its buffers, which never
// arrive (nothing runs the event loop): each ask leaves a call and an event
// behind, and the allocations that no input frees have libFuzzer run its leak
// check after every input.
void TakeVoicesOffTheDevice() {
  // Only voices that are playing get stopped; a missing object is skipped.
  for (int v = 0; v < kVoiceCount; ++v) {
    const auto& voice = CoreAudioModule.Voice(v);
    if (voice && voice->soundPlaying) voice->Stop();
  }
}

void PlayKey(App& app, int32_t key, int32_t velocity) {
  try {
    if (velocity > 0) {
      // Velocity above zero presses the key with a note-on status byte; zero releases it.
      app.Allocate_Osc(kNoteOn, key, velocity);
    } else {
      app.DeallocateOsc(key);
    }
  } catch (const std::exception& e) {
    // An exception from either call fails the input, naming the key and the direction.
    Fail("key " + std::to_string(key) + (velocity > 0 ? " on" : " off") + " failed: " + e.what());
  }
}

}  // namespace

// Prints the property and aborts, so the fuzzer records the input as a crash; the flush comes
// first so the message is out before the process dies.
void Fail(std::string_view what) {
  std::fprintf(stderr, "\n*** fuzz property failed: %.*s\n", static_cast<int>(what.size()),
               what.data());
  std::fflush(stderr);
  std::abort();
}

// Runs its setup once per process, as a static initialiser, and returns the same folder on every
// call.
const fs::path& StartProcess() {
  static const fs::path folder = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("HALVO_AUDIO", "none", 1);
    // Never destroyed: the windows of the world outlive every static, and
    // Qt's clean-up at exit would then meet a GUI already half torn down.
    static QApplication* const qtApp = new QApplication(qtArgc, qtArgv);
    (void)qtApp;
    // A window closing must not end the application, since nothing here runs the event loop to
    // restart it.
    QApplication::setQuitOnLastWindowClosed(false);
    // The hooks answer every pop-up menu with no choice, every file dialog with no path and every
    // message box with nothing, so no input ever waits on a person.
    platform::MenuItem::SetPopUpHook(
        [](const platform::MenuItem&, QPoint) { return std::shared_ptr<platform::MenuItem>(); });
    platform::setFileDialogHook([](platform::FileDialogKind, const platform::FileDialogRequest&) {
      return std::optional<fs::path>();
    });
    platform::setMessageBoxHook([](const std::string&) {});

    std::string pattern = (fs::temp_directory_path() / "halvo-fuzz-XXXXXX").string();
    // mkdtemp fills in the X characters in place, hence the writable buffer.
    if (::mkdtemp(pattern.data()) == nullptr) Fail("no temporary folder");
    const fs::path made = pattern;
    // Configuration lookups that follow XDG_CONFIG_HOME land in this folder rather than the user's
    // own.
    fs::create_directories(made / "config");
    ::setenv("XDG_CONFIG_HOME", (made / "config").c_str(), 1);
    // The folder goes with the process when it ends normally.
    static fs::path removeAtExit;
    // A static holds the path because atexit takes only a captureless function.
    removeAtExit = made;
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(removeAtExit, ignored);
    });
    return made;
  }();
  return folder;
}

void StartUpState(App& app) {
  // The shared generator starts from the same seed in every process.
  platform::Random::Shared().Seed(kSeed);
  app.DummyVersion = platform::kOsVersionLimit;
  // Built once per process and shared: nothing writes the wave memory after
  // its build (each voice plays a copy of its own).
  static const auto wave = [&app] {
    app.LoadWaveformFile();
    return std::make_pair(app.mWaveMemory, app.WaveformName);
  }();
  app.mWaveMemory = wave.first;
  app.WaveformName = wave.second;
  // The samples' texts only serve the build; an input never needs them.
  app.WaveMemoryString = {};
  app.InitWaveArray();
  app.WhiteNoise = std::make_shared<platform::Random>();
  app.Double_PI = 6.283185307179586;
  app.SampleRate = 44100.0;
  // A program slot holds this name until one is given.
  app.InitProgramName = kEmptySlotName;
  app.InitTuning();
  app.PitchBendRange[0] = 2;
  app.CalculateCents();
  app.NoteOscillator.fill(-1);
  app.LowestKeyPressed = app.HighestKeyPressed = -1;
  app.MonophonicNote = app.MonophonicSecondKey = -1;
  const platform::FolderItem here = platform::FolderItem::ApplicationFolder();
  app.LastSavedBankPath = app.LastSavedProgramPath = here;
  app.LastLoadedProgramPath = app.LastLoadedBankPath = here;
  app.LastLoadedTuningPath = here;
  app.LastSavedBankFileName = "My Halvo Bank";
  app.InitPresetString();
  app.ParameterInit();
  app.ProgramTableInit();
  app.ParamToTextAll();
  // The default preferences are the magic line, a line end and the parameter strings of the state
  // at this point.
  app.DefaultPreferences =
      std::string(programs::kPreferencesMagic) + programs::kLineEnd + app.GetParamStringAll();
  app.SysexBlock_408 = std::make_shared<platform::MemoryBlock>(408);
  app.SysexBlock_409 = std::make_shared<platform::MemoryBlock>(409);
  app.SysexBlock_21 = std::make_shared<platform::MemoryBlock>(21);
  // The port and the receive channel both start on channel 1.
  app.port->CurrentChannel = 1;
  programs::SetReceiveChannel(app, 1);
}

ProgramMemory ProgramMemory::Of(const App& app) {
  // A copy of the program-related fields, to compare two moments of the program memory.
  ProgramMemory m;
  m.Param = app.Param;
  m.ProgramTable = app.ProgramTable;
  m.ProgramNames = app.ProgramNames;
  m.ProgramTextTable = app.ProgramTextTable;
  m.CurrentProgram = app.CurrentProgram;
  m.TuningTable = app.TuningTable;
  m.TuningTableShadow = app.TuningTableShadow;
  m.CustomTuning = app.CustomTuning;
  m.CustomTuningName = app.CustomTuningName;
  m.CurrentTuningName = app.CurrentTuningName;
  return m;
}

std::array<double, kTuningRows> ProgramMemory::Frequencies() const {
  std::array<double, kTuningRows> hertz{};
  // Column 0 of each tuning row, the frequency in hertz.
  for (int r = 0; r < kTuningRows; ++r) hertz[r] = TuningTable[r][0];
  return hertz;
}

World& World::Get() {
  // The world is never destroyed, so no destructor runs at exit while Qt is shutting down.
  static World* world = new World();  // lives until the process ends
  return *world;
}

World::World() {
  // StartProcess must come first: it creates the Qt application the window needs and the folder
  // the configuration lives in.
  StartProcess();
  app_ = std::make_unique<App>();
  StartUpState(*app_);
  window_ = std::make_shared<RivurAvoruWindow>();
  app_->RivurAvoru = window_;
  window_->Show();
  for (int v = 0; v < kVoiceCount; ++v) {
    // Only empty voice slots get a new object, so objects the window already made are kept.
    if (!CoreAudioModule.Voice(v)) CoreAudioModule.Voice(v) = std::make_shared<VoiceObject>(v);
  }
  // After the parameter pass, ChangeMode is cleared and the snapshot takes only the AppState part
  // of App.
  window_->ParameterPass();
  app_->ChangeMode = false;
  initial_ = std::make_unique<AppState>(static_cast<const AppState&>(*app_));
  initialDisplayText_ = window_->Display().text;
}

void World::KeepAsInitial() {
  *initial_ = static_cast<const AppState&>(*app_);
  initialDisplayText_ = window_->Display().text;
}

void World::Reset() {
  // Compared before the restore, because afterwards Param always equals the snapshot.
  const bool panelMoved = app_->Param != initial_->Param;
  // First: the silencing clears the held keys, which the state below puts
  // back as they were.
  QuietVoices(*app_);
  // Copies the AppState part only, so the App fields outside it keep their values.
  static_cast<AppState&>(*app_) = *initial_;
  if (panelMoved) {
    window_->ParameterPass();
    // Param is set again after the pass, so the restored values stand whatever the pass wrote to
    // it.
    app_->Param = initial_->Param;
    app_->ChangeMode = false;
  }
  HalvoDisplay& display = window_->Display();
  // The display is redrawn only when its text changed; clearing the pending message makes
  // DrawDisplay repaint every row from the restored text.
  if (display.text != initialDisplayText_) {
    display.text = initialDisplayText_;
    display.SingleLine.clear();
    display.SingleLineRow = -1;
    display.DrawDisplay();
  }
}

fs::path World::WriteFile(const std::string& name, std::string_view bytes) const {
  const fs::path path = Folder() / name;
  // An existing file of that name is truncated first.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Checking the stream after close catches a failed write or a failed open.
  if (!out) Fail("cannot write the input's file");
  return path;
}

std::string World::DisplayRow(int row) const {
  const std::vector<std::string> rows = SplitDisplayLines(window_->Display().text);
  // A row outside the split text gives an empty string.
  return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)]
                                                         : std::string();
}

// Example: "a/b\nxyz" gives the name "a_b" and the content "xyz"; input with no newline is all
// content under defaultName.
NamedFile SplitNamedFile(std::string_view input, std::string_view defaultName) {
  const std::size_t end = input.find('\n');
  NamedFile file;
  if (end == std::string_view::npos) {
    file.name = defaultName;
    file.content = input;
    return file;
  }
  // A name longer than a file system takes would only test the file system.
  file.name = std::string(input.substr(0, std::min<std::size_t>(end, 200)));
  file.content = input.substr(end + 1);
  for (char& c : file.name) {
    // A slash or a null byte would leave the folder or end the name, so each becomes an
    // underscore.
    if (c == '/' || c == '\0') c = '_';
  }
  if (file.name.empty()) file.name = defaultName;
  // "." and ".." name folders, so they become "dot." and "dot..".
  if (file.name == "." || file.name == "..") file.name = "dot" + file.name;
  return file;
}

void CheckTuning(const App& app, double maxHertz) {
  CheckTable(app.TuningTable, maxHertz, "the tuning table");
  // The stashed table is checked with no frequency limit.
  CheckTable(app.TuningTableShadow, 0.0, "the stashed tuning table");
  for (int v = 0; v < kVoiceCount; ++v) {
    const VoiceVars& vars = Voice(v);
    // All six bend limits of every voice, minimum and maximum for each oscillator.
    for (const double limit :
         {vars.PitchBendCentMin1, vars.PitchBendCentMin2, vars.PitchBendCentMin3,
          vars.PitchBendCentMax1, vars.PitchBendCentMax2, vars.PitchBendCentMax3}) {
      Check(std::isfinite(limit), "a voice's bend limit is not finite");
    }
  }
  Check(!HasControlCharacter(app.CustomTuningName) && !HasControlCharacter(app.CurrentTuningName),
        "a tuning name holds a control character");
}

void CheckProgramMemory(const App& app) {
  for (const std::string& name : app.ProgramNames) {
    Check(!HasControlCharacter(name), "a program name holds a control character");
  }
  Check(app.CurrentProgram >= 0 && app.CurrentProgram < kProgramCount,
        "the current program lies outside 0..127");
  // Entry 0 is left unchecked; every later entry must be one line ending in exactly one newline.
  for (int entry = 1; entry < kProgramTextLines; ++entry) {
    const std::string& line = app.ProgramTextTable[static_cast<std::size_t>(entry)];
    Check(!line.empty() && line.back() == '\n' && std::count(line.begin(), line.end(), '\n') == 1,
          "an entry of the text image is not exactly one line");
  }
}

void CheckKeys(const App& app) {
  std::set<int32_t> held;
  for (const int32_t key : app.KeyPressedArray) {
    Check(key >= 0 && key < kKeyCount, "a held key outside 0..127");
    // insert reports false for a key already in the set, which marks the duplicate.
    Check(held.insert(key).second, "a key held twice");
  }
  for (int key = 0; key < kKeyCount; ++key) {
    // Each key's flag must match whether the list holds it, and its voice must be -1 for none or 0
    // to 3.
    Check(app.KeyPressed[static_cast<std::size_t>(key)] == (held.count(key) == 1),
          "the held-key table and list disagree");
    const int32_t voice = app.NoteOscillator[static_cast<std::size_t>(key)];
    Check(voice >= -1 && voice < kVoiceCount, "a key's voice outside -1..3");
  }
  if (held.empty()) {
    Check(app.LowestKeyPressed == -1 && app.HighestKeyPressed == -1,
          "lowest / highest key set with no key held");
  } else {
    // The sets are ordered, so begin and rbegin are the lowest and highest held keys.
    Check(app.LowestKeyPressed == *held.begin() && app.HighestKeyPressed == *held.rbegin(),
          "lowest / highest key wrong");
  }
  std::set<int32_t> fifo;
  for (const int32_t voice : app.VOICE_FIFO) {
    Check(voice >= 0 && voice < kVoiceCount, "a voice outside 0..3 in the stealing order");
    Check(fifo.insert(voice).second, "a voice twice in the stealing order");
  }
}

void CheckEditBufferStorable(const App& app) {
  for (int i = 0; i < kParameterCount; ++i) {
    // The first parameter its control cannot show fails the input, with its index and value.
    if (!IsStorableValue(i, app.Param[static_cast<std::size_t>(i)])) {
      Fail("parameter " + std::to_string(i) + " holds " +
           std::to_string(app.Param[static_cast<std::size_t>(i)]) +
           ", which its control cannot show");
    }
  }
}

void CheckVoices() {
  constexpr int32_t kStoredCycles = 90;
  constexpr int32_t kCycleSamples = 512;
  for (int v = 0; v < kVoiceCount; ++v) {
    VoiceVars& vars = Voice(v);
    for (int n = 1; n <= 3; ++n) {
      const OscillatorVars o = Oscillator(vars, n);
      for (const double value : {o.freq, o.freq2, o.freq3, static_cast<double>(o.Level),
                                 static_cast<double>(o.SubLev)}) {
        Check(std::isfinite(value), "an oscillator value is not finite");
      }
      Check(o.CurrentWaveform >= 0 && o.CurrentWaveform <= 87, "a waveform outside 0..87");
      // A source code (-4..-1), or the offset of a stored cycle's first sample.
      const bool source = o.WaveIndex >= -4 && o.WaveIndex < 0;
      const bool cycle = o.WaveIndex >= 0 && o.WaveIndex % kCycleSamples == 0 &&
                         o.WaveIndex <= (kStoredCycles - 1) * kCycleSamples;
      Check(source || cycle,
            "a sample offset outside the wave memory: " + std::to_string(o.WaveIndex));
    }
    for (const double value :
         {static_cast<double>(vars.MasterAmp), static_cast<double>(vars.Sustain),
          static_cast<double>(vars.MasterCutoff), static_cast<double>(vars.Reso),
          static_cast<double>(vars.sat), static_cast<double>(vars.LFO_Speed), vars.LFO_Depth,
          vars.RING_Depth, vars.RING_freq, static_cast<double>(vars.pan),
          static_cast<double>(vars.FilterSustain), static_cast<double>(vars.Glide1),
          static_cast<double>(vars.Glide2)}) {
      Check(std::isfinite(value), "a voice value is not finite");
    }
    // Every one of the 18 matrix amounts must lie in -64..63.
    for (int k = 1; k <= 18; ++k) {
      const int32_t amount = ModAmount(vars, k);
      Check(amount >= -64 && amount <= 63, "a matrix amount outside -64..63");
    }
    Check(vars.PitchBendValue >= 0 && vars.PitchBendValue <= 16383, "a bend outside 0..16383");
  }
}

void CheckDisplay(const RivurAvoruWindow& window) {
  const HalvoDisplay& display = window.Display();
  const std::vector<std::string> rows = SplitDisplayLines(display.text);
  // The text must still split into exactly Rows lines, as the opening left it.
  Check(static_cast<int32_t>(rows.size()) == display.Rows, "the display's text has lost its rows");
  for (const std::string& row : rows) {
    Check(DisplayLength(row) <= static_cast<std::size_t>(display.Columns),
          "a display row is longer than the display");
    Check(ValidUtf8(row), "a display row is not valid UTF-8");
    // Each row must fit the columns, be valid UTF-8 and hold no byte below 0x1F; the ellipsis byte
    // itself is allowed.
    Check(!HasDisplayControl(row), "a display row holds a control character");
  }
  Check(display.SingleLine.empty(), "a display message stays pending");
}

void QuietVoices(App& app) {
  // Voices come off the device before being stopped and reset, so no callback runs while their
  // state changes.
  TakeVoicesOffTheDevice();
  main_window::StopSoundSoft();
  // Reseeding both generators makes each input hear the same noise from the start.
  platform::Random::Shared().Seed(kSeed);
  if (app.WhiteNoise) app.WhiteNoise->Seed(kSeed);
  for (int v = 0; v < kVoiceCount; ++v) {
    app.LoPass_ResetFilter(v);
    VoiceVars& vars = Voice(v);
    // A bend factor of 1.0, zero phases and a stopped LFO let every input start from silence.
    vars.PitchBendMod1 = vars.PitchBendMod2 = vars.PitchBendMod3 = 1.0;
    vars.phase_OSC1 = vars.phase_OSC2 = vars.phase_OSC3 = 0.0;
    vars.RING_Phase = 0.0;
    vars.LFO_Status = 0;
    vars.LFO_Counter = 0;
    if (vars.WhiteNoise) vars.WhiteNoise->Seed(kSeed + static_cast<uint64_t>(v));
  }
}

void PlayAndRender(App& app) {
  TakeVoicesOffTheDevice();
  // The first render shows the voices as the input left them, before any key is played.
  RenderVoices(app, Step{"as the input left it", app.PitchBendValue});
  // Each chord renders at three bends while held and once after release, so there are 1 + 2 × 4 =
  // 9 steps, each of two buffers for four voices: 72 callback calls in all.
  for (const auto& chord : kChords) {
    for (const int32_t key : chord) PlayKey(app, key, kVelocity);
    for (const int16_t bend : kBends) {
      SetBend(app, bend);
      RenderVoices(app, Step{"holding a chord", bend});
    }
    for (const int32_t key : chord) PlayKey(app, key, 0);
    // The release renders at the last bend, 16383.
    RenderVoices(app, Step{"releasing the chord", kBends.back()});
  }
  // The bend returns to the centre, so the next input starts unbent.
  SetBend(app, kBendCentre);
}

}  // namespace fuzz
