// The synthesizer's shared state: every value that more than one part of the
// program reads or writes lives here, as a plain public field of the one
// application object (reached as app().Name).
//
// At creation every number is zero, every flag false, every text empty, every
// list empty and every object nil; the start-up sequence then gives most of
// them their working values. Fixed arrays keep their bounds for life: readers
// and writers keep indices inside them (keys 0..127, voices 0..3, programs
// 0..127, tuning rows 0..255).
//
// Everything here is touched on the main thread only; nothing locks it.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FolderItem.h"

// Objects of other parts of the program, held here by counted reference.
class RivurAvoruWindow;
class RearPanel;
class ProgramNameWindow;
class MyMidiPort;
namespace platform {
class MemoryBlock;
class MidiClient;
class MidiEndpoint;
class MidiPort;
class Random;
}  // namespace platform

// One program: 256 raw control values. Indices 0..74 are the 75 parameters;
// the rest stay 0 unless a loaded file sets them, and travel with the others.
inline constexpr int kParamSetSize = 256;
using ParamSet = std::array<int16_t, kParamSetSize>;
inline constexpr int kProgramCount = 128;

// A tuning table: row r is MIDI key r - 64 (rows 64..191 are the keys, the
// 64 rows either side continue the scale for bends of up to 64 steps).
// Column 0 is hertz; columns 2j+1 / 2j+2 are cents down / up to the row
// PitchBendRange[j] steps away.
inline constexpr int kTuningRows = 256;
inline constexpr int kTuningColumns = 7;
inline constexpr int kFirstKeyRow = 64;  // the row of MIDI key 0
using TuningRowArray = std::array<std::array<double, kTuningColumns>, kTuningRows>;

inline constexpr int kKeyCount = 128;
inline constexpr int kWaveformNameCount = 90;
inline constexpr int kWaveSampleCount = 90 * 512;
inline constexpr int kWaveArraySize = 100;
// Line 0 is the header, then the folders, tuning, edit buffer and programs.
inline constexpr int kProgramTextLines = 265;

struct AppState {
  // --- Application state ---------------------------------------------------

  // The main window, from the moment start-up has created it until exit.
  // Code that can run earlier tests it before use.
  std::shared_ptr<RivurAvoruWindow> RivurAvoru;
  // The rear panel and the program-name window, each made hidden by its
  // accessor (rearPanel(), programNameWindow()) on first use; a closed name
  // window is replaced by the next use.
  std::shared_ptr<RearPanel> RearPanelInstance;
  std::shared_ptr<ProgramNameWindow> ProgramNameWindowInstance;
  // A modal step is under way (start-up, a file dialog, the program store,
  // the message window): documents opened meanwhile are dropped.
  bool StopAction = false;
  // Start-up has finished: a document opened now loads into the running
  // synthesizer instead of starting it.
  bool AlreadyRunning = false;
  // The close sequence has run; every close path tests it so it runs once.
  bool Quitting = false;
  // While True the source pop-up's change handler only clears it.
  bool MIDI_Start = false;
  // Keyboard-focus bookkeeping of the main window's fields; nothing reads it.
  bool FocusSafe = false;
  // The whole default preferences text; a preferences file is valid only
  // with the same number of lines.
  std::string DefaultPreferences;

  // --- MIDI objects and input state -----------------------------------------

  // The client and the input port exist from the application object's
  // creation on, inert until InitMIDI registers them with a MIDI system.
  std::shared_ptr<platform::MidiClient> client;
  // The input port "inport"; its CurrentChannel is the receive channel.
  std::shared_ptr<MyMidiPort> port;
  // The output port "outport": held for the program's life, never sent to.
  std::shared_ptr<platform::MidiPort> outport;
  // The virtual destination "HalvoCorvent IN"; passes everything to THRU.
  std::shared_ptr<platform::MidiEndpoint> RivurAvoru_In;
  // The virtual source "HalvoCorvent THRU".
  std::shared_ptr<platform::MidiEndpoint> RivurAvoru_Thru;
  // The sources in the order of the source pop-up's rows, and their texts
  // (an entry is nil, its text empty, when the system gave no endpoint).
  std::vector<std::shared_ptr<platform::MidiEndpoint>> realSources;
  std::vector<std::string> MIDI_Sources_Array;
  // The same for the destinations and the destination pop-up.
  std::vector<std::shared_ptr<platform::MidiEndpoint>> realDestinations;
  std::vector<std::string> MIDI_Dest_Array;
  // The one source connected by choice; nil when all sources or none are.
  std::shared_ptr<platform::MidiEndpoint> currentSource;
  // The chosen destination, only recorded: nothing is ever sent to it.
  std::shared_ptr<platform::MidiEndpoint> currentDest;
  // Every listed source was connected by the last connect-all.
  bool AllSources = false;
  // "ALL DESTINATIONS" is the chosen destination row.
  bool AllDestinations = false;
  // A destination text the next destination rebuild selects instead of the
  // pop-up's own; nothing sets it today.
  std::string parkedDest;
  bool MIDI_OK = false;
  // Input and set-up notices are handled only once the main window is open.
  bool MIDI_ON = false;
  // Keys added to every incoming note number (-24..24).
  int32_t GlobalTranspose = 0;
  // Last pitch-bend value 0..16383 (centre 8192 once the window is set up).
  int16_t PitchBendValue = 0;
  uint8_t Aftertouch = 0;
  uint8_t ModWheel = 0;
  // The keys the incoming note-ons of a channel (0..15) and key number
  // played since that key's last note-off: its note-off releases them all,
  // even when the global transpose changed meanwhile (a key struck again
  // after a transpose change plays a second key). Empty for a note not held.
  std::array<std::array<std::bitset<kKeyCount>, kKeyCount>, 16> MidiNoteKeys{};

  // --- MIDI Tuning Standard reception ---------------------------------------

  // Made once at start-up (408, 409 and 21 bytes) and reused for every dump.
  std::shared_ptr<platform::MemoryBlock> SysexBlock_408;
  std::shared_ptr<platform::MemoryBlock> SysexBlock_409;
  std::shared_ptr<platform::MemoryBlock> SysexBlock_21;
  // Head (F0) and tail (F7) of a bulk dump are in their buffer; a dump is
  // imported only with both set.
  bool F0_Green = false;
  bool F7_Green = false;

  // --- Tuning ---------------------------------------------------------------

  TuningRowArray TuningTable{};
  // The other tuning, which a swap brings back; its column 0 is the tuning
  // kept in the preferences file.
  TuningRowArray TuningTableShadow{};
  // 12-tone equal-tempered hertz of each row (row 133, key 69, is 440 Hz).
  std::array<double, kTuningRows> EqualTemp{};
  // Element 0 is the bend range in scale steps; elements 1 and 2 stay 0.
  std::array<int32_t, 3> PitchBendRange{};
  bool CustomTuning = false;
  std::string CurrentTuningName;
  std::string CustomTuningName;
  // Work table of the interval analysis; nothing else uses it.
  std::array<std::array<double, 128>, 129> Intervals{};

  // --- Keys and voices ------------------------------------------------------

  std::array<bool, kKeyCount> KeyPressed{};
  // Held keys in pressing order (the only key list that changes size).
  std::vector<int32_t> KeyPressedArray;
  // -1 when no key is held (set at start-up; 0 only before it).
  int32_t LowestKeyPressed = 0;
  int32_t HighestKeyPressed = 0;
  // The voice 0..3 playing each key, -1 for none (after start-up).
  std::array<int32_t, kKeyCount> NoteOscillator{};
  // Sounding voices in stealing order, the first stolen first.
  std::vector<int32_t> VOICE_FIFO;
  bool MonoMode = false;
  bool Legato = false;
  // Mono key priority: 1 lowest, 2 highest, 3 last; 0 until the panel loads.
  int32_t MonoKeyMode = 0;
  int32_t MonophonicNote = 0;
  int32_t MonophonicSecondKey = 0;
  float Portamento = 0.0f;
  float Glide1 = 0.0f;
  float Glide2 = 0.0f;
  // Depth of the random per-note pitch drift.
  double AnaLevel = 0.0;
  // On/off state (0 or 1) of the bend-range field; copied into each new note.
  int32_t PB_Release = 0;

  // --- Engine values computed once by the panel, handed to every voice -------

  double SampleRate = 0.0;
  // 20000 Hz as a fraction of the sample rate: the cutoff slider's range.
  double Cutoff_Factor = 0.0;
  // 20 Hz as a fraction of the sample rate.
  float BaseCutoff = 0.0f;
  // 22000 Hz as a fraction of the sample rate: the wah's ceiling.
  float MaxWahCutoff = 0.0f;
  float MinCutoff = 0.0f;
  double Resonance = 0.0;
  // 2 x 10^(0.05 x Resonance).
  double Q_Factor = 0.0;
  double Saturation = 0.0;
  // Which form of the resonance taper the filter uses; 0, the only one, from
  // the main window's set-up on.
  int32_t FilterMode = 0;
  // Ring modulator: 0 off, 1 slow, 2 fast.
  int32_t RING_Mode = 0;
  float RING_Depth = 0.0f;
  bool LFO_Vibrato = false;
  bool LFO_Wah = false;
  bool LFO_Tremolo = false;
  bool LFO_AutoPan = false;
  // A new voice takes the LFO phase of the first voice in VOICE_FIFO.
  bool LFO_Sync = false;
  // 0 sine, 1 triangle, 2 square, 3 rising saw, 4 falling saw, 5 random.
  int32_t LFO_Waveform = 0;
  // Milliseconds added to every attack / decay / release time.
  float SoftClickAttack = 0.0f;
  float SoftClickDecay = 0.0f;
  float SoftClickRelease = 0.0f;

  // --- Wave memory ----------------------------------------------------------

  // 90 cycles of 512 float samples (184,320 bytes); each voice gets a copy.
  std::shared_ptr<platform::MemoryBlock> mWaveMemory;
  // Indexed by waveform number, not by stored cycle; 88 and 89 are unused.
  std::array<std::string, kWaveformNameCount> WaveformName{};
  // Work array: the text of each built-in sample while the memory is built.
  std::array<std::string, kWaveSampleCount> WaveMemoryString{};
  // Waveform selector 0..87 -> stored cycle or computed source.
  std::array<int32_t, kWaveArraySize> WaveArray{};

  // --- Parameters and programs ----------------------------------------------

  // The edit buffer: the current program's values.
  ParamSet Param{};
  // Row p is stored program p.
  std::array<ParamSet, kProgramCount> ProgramTable{};
  std::array<std::string, kProgramCount> ProgramNames{};
  // The preferences file's text, one element per line.
  std::array<std::string, kProgramTextLines> ProgramTextTable{};
  // The factory bank, in the text form of a bank file.
  std::string PresetString;
  int32_t CurrentProgram = 0;
  // The edit buffer differs from the stored program (edited display colour).
  bool ChangeMode = false;
  // A stored program is being loaded into the panel: leave the edited mark.
  bool IsMoveProgram = false;
  // The program store is armed between the two presses of the store button.
  bool STORE_Status = false;
  // Selected at the first store press; selected again when naming is cancelled.
  int32_t ParkCurrentProgram = 0;
  // The program-name window was closed with OK.
  bool UserOK = false;
  std::string UserProgramName;
  // The name of a slot that holds no named program.
  std::string InitProgramName;

  // --- Folders and file names -----------------------------------------------

  // Start folders of the open and save dialogs; nil before start-up.
  std::optional<platform::FolderItem> LastLoadedProgramPath;
  std::optional<platform::FolderItem> LastLoadedBankPath;
  std::optional<platform::FolderItem> LastLoadedTuningPath;
  std::optional<platform::FolderItem> LastSavedProgramPath;
  std::optional<platform::FolderItem> LastSavedBankPath;
  // The last saved file's name up to its first "."; nothing reads the
  // program one.
  std::string LastSavedProgramFileName;
  // The bank save dialog's proposed name (".hsb" follows).
  std::string LastSavedBankFileName;

  // --- Shared objects and constants -----------------------------------------

  // Random source of the analog drift and the noise operations.
  std::shared_ptr<platform::Random> WhiteNoise;
  // Despite the name this is 2π, not π: it turns hertz into radians per
  // sample. Set at start-up.
  double Double_PI = 0.0;
  // Compared with the system version: every real version is below it, so
  // the voices use the device-callback path. Set at start-up.
  int32_t DummyVersion = 0;
};
