// The world every fuzz target runs in: one process-wide application object
// with its main window, built once on the state the start-up gives it, and
// put back before each input so that an input's outcome never depends on the
// inputs before it. Nothing waits for a human (menus, dialogs and message
// boxes are answered), no audio clock runs, files go to a private folder.
//
// A property that fails ends the process through Fail(), which libFuzzer
// records as a crash together with the input.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/App.h"

class RivurAvoruWindow;

namespace fuzz {

// Prints what does not hold and aborts.
[[noreturn]] void Fail(std::string_view what);
inline void Check(bool holds, std::string_view what) {
  if (!holds) Fail(what);
}

// Everything a file load either replaces or must leave as it was: the edit
// buffer, the stored programs and their names, their text image, the
// current program and the tuning.
struct ProgramMemory {
  ParamSet Param{};
  std::array<ParamSet, kProgramCount> ProgramTable{};
  std::array<std::string, kProgramCount> ProgramNames{};
  std::array<std::string, kProgramTextLines> ProgramTextTable{};
  int32_t CurrentProgram = 0;
  TuningRowArray TuningTable{};
  TuningRowArray TuningTableShadow{};
  bool CustomTuning = false;
  std::string CustomTuningName;
  std::string CurrentTuningName;

  static ProgramMemory Of(const App& app);
  // The frequencies of the active table (the cents columns follow the bend
  // range, which a program carries).
  std::array<double, kTuningRows> Frequencies() const;
  bool operator==(const ProgramMemory&) const = default;
};

// Once per process: Qt's application on the offscreen platform, no audio
// output, a private folder (also the Preferences folder), every seam that
// would wait for a human answered. Returns the private folder.
const std::filesystem::path& StartProcess();

// What the start-up has built by the time it reads the preferences and makes
// the main window: wave memory, tuning, programs and their text image, the
// default preferences text, folders, the tuning buffers, receive channel 1.
void StartUpState(App& app);

class World {
 public:
  // The world, built on first use.
  static World& Get();

  App& app() { return *app_; }
  RivurAvoruWindow& window() { return *window_; }

  // Before each input: the application's state as the world was built (or as
  // KeepAsInitial found it), every voice idle, the panel and the display as
  // they were.
  void Reset();
  // A target's own set-up (a MIDI system, say) becomes part of what Reset
  // puts back.
  void KeepAsInitial();

  // A folder of this process's own for the files an input becomes.
  const std::filesystem::path& Folder() const { return StartProcess(); }
  // Writes bytes to a file of that name in Folder() and returns its path.
  std::filesystem::path WriteFile(const std::string& name, std::string_view bytes) const;

  // The text a display row shows now ("" for a row never written).
  std::string DisplayRow(int row) const;

 private:
  World();

  std::unique_ptr<App> app_;
  std::shared_ptr<RivurAvoruWindow> window_;
  std::unique_ptr<AppState> initial_;
  std::string initialDisplayText_;
};

// An input that names a file: the bytes up to the first "\n" are the file's
// name (made fit for a file system: "/" and NUL become "_", an empty or dot
// name gets a default), the rest is its content.
struct NamedFile {
  std::string name;
  std::string_view content;
};
NamedFile SplitNamedFile(std::string_view input, std::string_view defaultName);

// --- Properties shared by the targets ---------------------------------------

// Every cell of both tuning tables is a finite number, every frequency is 0
// or more (and at most maxHertz for the active table when given), every
// cents value lies within the infinite-interval mark, and the voices' bend
// limits are finite.
void CheckTuning(const App& app, double maxHertz = 0.0);

// The names hold no control character, the current program lies in 0..127,
// and the text image is one line per entry (so the preferences file written
// now would be read back as valid).
void CheckProgramMemory(const App& app);

// The held keys: inside the keyboard, each once, the same in the list and
// the table, the lowest and highest right; the voices each key plays and the
// stealing order inside 0..3.
void CheckKeys(const App& app);

// Every parameter of the edit buffer holds a value its control can show.
void CheckEditBufferStorable(const App& app);

// What the panel and the notes write into the four voices: finite numbers,
// waveforms and sample offsets inside the wave memory, matrix amounts and
// bend inside their ranges.
void CheckVoices();

// The display shows its five rows, each valid UTF-8 of at most 30
// characters without a control character (the ellipsis aside).
void CheckDisplay(const RivurAvoruWindow& window);

// --- Playing what an input left ---------------------------------------------

// Every voice silent, with the state a note meets after a fresh start:
// envelopes and filters at rest, bend ratios unbent, limiter entries cleared,
// the random sources seeded. What an input sounds like then never depends on
// the inputs before it.
void QuietVoices(App& app);

// Plays the synthesizer as a user would once an input is in: what the input
// left sounding, then chords from the lowest key to the highest, each with
// the bend centred, fully down and fully up, then released. After every
// step each voice renders a few short buffers through the audio device's
// own callback and the plug-in. Every sample, and every value a render
// carries into the next (phases, increments, bend ratios, levels, cutoffs,
// filter state), must be a finite number, and no render may fail.
void PlayAndRender(App& app);

}  // namespace fuzz
