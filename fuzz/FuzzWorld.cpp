#include "fuzz/FuzzWorld.h"

#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <utility>

#include "display/DisplayText.h"
#include "display/HalvoDisplay.h"
#include "main_window/RivurAvoruWindow.h"
#include "midi/MyMidiPort.h"
#include "platform/FileDialogs.h"
#include "platform/MenuItem.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/SystemInfo.h"
#include "programs/ParameterTable.h"
#include "programs/ProgramText.h"
#include "programs/ReceiveChannel.h"
#include "voice/CoreAudioModule.h"
#include "voice/OscillatorVars.h"
#include "voice/VoiceObject.h"
#include "voice/VoiceVariables.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

constexpr double kInfiniteCents = 9999999.0;
constexpr char kEmptySlotName[] = "<No name assigned>";

// Qt keeps a reference to argc for the application's life.
int qtArgc = 1;
char qtProgramName[] = "halvo-fuzz";
char* qtArgv[] = {qtProgramName, nullptr};

// A byte that would break a line-per-item file.
bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

// A byte the display turns into a space; the ellipsis (1F hex) is its own
// glyph.
bool HasDisplayControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x1F;
  });
}

bool ValidUtf8(std::string_view text) {
  const auto characters = DecodeDisplayText(text);
  return std::none_of(characters.begin(), characters.end(),
                      [](const DisplayCharacter& c) { return c.code == kInvalidCharacter; });
}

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

}  // namespace

void Fail(std::string_view what) {
  std::fprintf(stderr, "\n*** fuzz property failed: %.*s\n", static_cast<int>(what.size()),
               what.data());
  std::fflush(stderr);
  std::abort();
}

const fs::path& StartProcess() {
  static const fs::path folder = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("HALVO_AUDIO", "none", 1);
    // Never destroyed: the windows of the world outlive every static, and
    // Qt's clean-up at exit would then meet a GUI already half torn down.
    static QApplication* const qtApp = new QApplication(qtArgc, qtArgv);
    (void)qtApp;
    QApplication::setQuitOnLastWindowClosed(false);
    platform::MenuItem::SetPopUpHook(
        [](const platform::MenuItem&, QPoint) { return std::shared_ptr<platform::MenuItem>(); });
    platform::setFileDialogHook([](platform::FileDialogKind, const platform::FileDialogRequest&) {
      return std::optional<fs::path>();
    });
    platform::setMessageBoxHook([](const std::string&) {});

    std::string pattern = (fs::temp_directory_path() / "halvo-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) Fail("no temporary folder");
    const fs::path made = pattern;
    fs::create_directories(made / "config");
    ::setenv("XDG_CONFIG_HOME", (made / "config").c_str(), 1);
    // The folder goes with the process when it ends normally.
    static fs::path removeAtExit;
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
  platform::Random::Shared().Seed(20100601);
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
  app.DefaultPreferences =
      std::string(programs::kPreferencesMagic) + programs::kLineEnd + app.GetParamStringAll();
  app.SysexBlock_408 = std::make_shared<platform::MemoryBlock>(408);
  app.SysexBlock_409 = std::make_shared<platform::MemoryBlock>(409);
  app.SysexBlock_21 = std::make_shared<platform::MemoryBlock>(21);
  app.port->CurrentChannel = 1;
  programs::SetReceiveChannel(app, 1);
}

ProgramMemory ProgramMemory::Of(const App& app) {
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
  for (int r = 0; r < kTuningRows; ++r) hertz[r] = TuningTable[r][0];
  return hertz;
}

World& World::Get() {
  static World* world = new World();  // lives until the process ends
  return *world;
}

World::World() {
  StartProcess();
  app_ = std::make_unique<App>();
  StartUpState(*app_);
  window_ = std::make_shared<RivurAvoruWindow>();
  app_->RivurAvoru = window_;
  window_->Show();
  for (int v = 0; v < kVoiceCount; ++v) {
    if (!CoreAudioModule.Voice(v)) CoreAudioModule.Voice(v) = std::make_shared<VoiceObject>(v);
  }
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
  const bool panelMoved = app_->Param != initial_->Param;
  static_cast<AppState&>(*app_) = *initial_;
  for (int v = 0; v < kVoiceCount; ++v) Voice(v).SetStage(StageIdle);
  if (panelMoved) {
    window_->ParameterPass();
    app_->Param = initial_->Param;
    app_->ChangeMode = false;
  }
  HalvoDisplay& display = window_->Display();
  if (display.text != initialDisplayText_) {
    display.text = initialDisplayText_;
    display.SingleLine.clear();
    display.SingleLineRow = -1;
    display.DrawDisplay();
  }
}

fs::path World::WriteFile(const std::string& name, std::string_view bytes) const {
  const fs::path path = Folder() / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) Fail("cannot write the input's file");
  return path;
}

std::string World::DisplayRow(int row) const {
  const std::vector<std::string> rows = SplitDisplayLines(window_->Display().text);
  return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)]
                                                         : std::string();
}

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
    if (c == '/' || c == '\0') c = '_';
  }
  if (file.name.empty()) file.name = defaultName;
  if (file.name == "." || file.name == "..") file.name = "dot" + file.name;
  return file;
}

void CheckTuning(const App& app, double maxHertz) {
  CheckTable(app.TuningTable, maxHertz, "the tuning table");
  CheckTable(app.TuningTableShadow, 0.0, "the stashed tuning table");
  for (int v = 0; v < kVoiceCount; ++v) {
    const VoiceVars& vars = Voice(v);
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
    Check(held.insert(key).second, "a key held twice");
  }
  for (int key = 0; key < kKeyCount; ++key) {
    Check(app.KeyPressed[static_cast<std::size_t>(key)] == (held.count(key) == 1),
          "the held-key table and list disagree");
    const int32_t voice = app.NoteOscillator[static_cast<std::size_t>(key)];
    Check(voice >= -1 && voice < kVoiceCount, "a key's voice outside -1..3");
  }
  if (held.empty()) {
    Check(app.LowestKeyPressed == -1 && app.HighestKeyPressed == -1,
          "lowest / highest key set with no key held");
  } else {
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
  Check(static_cast<int32_t>(rows.size()) == display.Rows, "the display's text has lost its rows");
  for (const std::string& row : rows) {
    Check(DisplayLength(row) <= static_cast<std::size_t>(display.Columns),
          "a display row is longer than the display");
    Check(ValidUtf8(row), "a display row is not valid UTF-8");
    Check(!HasDisplayControl(row), "a display row holds a control character");
  }
  Check(display.SingleLine.empty(), "a display message stays pending");
}

}  // namespace fuzz
