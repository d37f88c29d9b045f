// The synthesizer's one application object: it carries the shared state of
// the whole program (AppState) and answers the application events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/AppState.h"
#include "platform/ApplicationBase.h"

namespace platform {
class FileType;
class Graphics;
class Window;
}  // namespace platform

class App : public platform::ApplicationBase, public AppState {
 public:
  App();
  ~App() override;

  // Application events.
  void Event_Open() override;
  // Quitting is never cancelled.
  bool Event_CancelClose() override;
  // The shut-down sequence, without a quit of its own: the program is
  // quitting already.
  void Event_Close() override;
  // Logs the error-code line for what nothing else caught, tells the user on
  // the display when the main window exists, and lets the program run on.
  bool Event_UnhandledException(const platform::RuntimeException& error) override;
  // A launch without a document: the start-up.
  void Event_NewDocument() override;
  // A program (creator "HSY0") or bank ("HSY1") document: loaded into the
  // running synthesizer, or at launch by the start-up as its last step. Any
  // other file is refused. Dropped while a modal step or the start-up runs.
  void Event_OpenDocument(const platform::FolderItem& item) override;
  // Before a menu opens or a bar shortcut acts: About is off while the rear
  // panel shows; the file items are off during a program store and while
  // the program-name window shows; the program items while it shows.
  void Event_EnableMenuItems() override;

  // Start-up
  // The whole start-up, once per run: processor check, MIDI, the state's
  // start values, wave memory, tuning, programs, the preferences and with
  // them the main window and its voices, the MIDI pop-ups, and last the
  // launch document (as a program file with programFlag, else as a bank
  // file with bankFlag).
  void InitializeApplication(bool programFlag, bool bankFlag,
                             const std::optional<platform::FolderItem>& document);
  // Shows the main window when it is hidden, where the rear panel is when
  // that shows (the panel then hides).
  void BringMainWindowBack();
  // End of Start-up

  // Menu handlers: each answers True, the command handled.
  bool AppleAbout_Action();
  bool FileLoadProgram_Action();
  bool FileSaveProgram_Action();
  bool FileLoadBank_Action();
  bool FileSaveBank_Action();
  bool FileLoadTuning_Action();
  bool ProgramProgUp_Action();
  bool ProgramProgDown_Action();
  bool ProgramProgStore_Action();
  bool OtherPanic_Action();
  bool OtherSwapTuning_Action();
  bool Untitled_Action();
  // End of Menu handlers

  // Voice allocation
  // Note-on: records the key as held (a key held already moves to the end of
  // the pressing order) and hands it to the poly or mono allocation; velocity
  // 0 is a note-off. Keys outside 0..127 are refused and change nothing.
  void Allocate_Osc(int32_t status, int32_t key, int32_t velocity);
  // Note-off: forgets the held key and releases what it played.
  void DeallocateOsc(int32_t key);
  // Keeps LowestKeyPressed / HighestKeyPressed after key went down or up.
  void CalculateLowestHighestKey(int32_t key, bool released);
  // Poly note-on: the first idle voice, else the head of VOICE_FIFO is stolen.
  void AllocateOscPoly(int32_t status, int32_t key, int32_t velocity);
  // Poly note-off: the key's voice enters its release and moves ahead in the
  // stealing order.
  void DeallocateOscPoly(int32_t key);
  // Moves a voice that has just entered its release behind the voices that
  // were released before it, ahead of the sounding ones.
  void CleverVoiceStealer(int32_t voice);
  // Drops the idle voices from VOICE_FIFO.
  void RefreshFifo();
  // The LFO state a note started on voice gets: that of the first voice in
  // VOICE_FIFO while LFO sync is on, else the start of the LFO delay.
  void LFO_Sync_Determine(int32_t voice, int32_t& lfoStatus, uint64_t& lfoCounter);
  // One analog drift factor, 1 + g x AnaLevel with g standard normal.
  double AnaFactor();
  // Mono note-on for voices 0..2; fallBack changes the pitch without restart.
  void AllocateOscMono(int32_t status, int32_t key, int32_t velocity, bool fallBack);
  // Mono note-off: falls back to the held key priority selects, or releases.
  // Keys outside 0..127 are refused and change nothing.
  void DeallocateOscMono(int32_t key);
  // The held key that the mono key priority selects; -1 for none.
  int32_t GetMonoKey();
  // Marks the close sequence as done, so that it runs once.
  void SetQuitting();
  // Stops the audio output of every voice whose output is running.
  void StopAllVoices();
  // The same as StopAllVoices; it does not quit.
  void StopAllVoicesAndExit();
  // End of Voice allocation

  // MIDI
  // The MIDI set-up, once at start-up: the client "HalvoCorvent MIDI
  // client" with its input and output ports and the virtual source and
  // destination, the first source and destination lists, the first source
  // connected and the first destination taken. A failure is shown in a
  // message box and leaves MIDI_OK False.
  void InitMIDI();
  // The first build of the source / destination lists.
  void SetupSources();
  void SetupDestinations();
  // Rebuild a list and refill its pop-up, keeping the chosen row by its
  // text ("ALL ..." when it is gone); UpdateSetup first disconnects every
  // source and silences the voices. The pop-up's change handler then
  // applies the selection.
  void UpdateSetup();
  void UpdateDestinations();
  // Silence the voices (when the main window exists) and disconnect every
  // listed source; connect every listed source.
  void DisconnectAll();
  void ConnectAll();
  // End of MIDI

  // Shows text on one row of the main window's display; does nothing while
  // there is no main window.
  void ShowDisplayMessage(int32_t row, const std::string& text);

  // Tuning
  // Builds the equal-tempered reference, stashes the mirrored keyboard
  // "Inverse 12-tone ET" as the other tuning and makes equal temperament
  // active.
  void InitTuning();
  // Every frequency and cents value of the active table becomes 0.
  void EraseTuning();
  // Equal temperament becomes active without stashing the active tuning.
  void Reset_12tET();
  // toEqual: stash the active tuning and install equal temperament; else
  // bring the stashed tuning back. show: the tuning name goes to row 1.
  void SwapTuning(bool toEqual, bool show);
  // The interval from b up to a in cents; +/-9999999 when exactly one is 0.
  double FreqToCents(double a, double b) const;
  // Cents columns of the keys from the bend range, then the voices' limits.
  void CalculateCents();
  // The bend limits of oscillator 1..3 of every existing voice.
  void RecalculateBendLimits(int32_t oscillator);
  // Fills the rows a tuning leaves at 0: 0 done, 1 nothing to expand, 99 gap.
  int32_t ExpandScale(bool byRatios);
  void DetermineScalePattern();
  // Sorts the steps between neighbouring keys by size into Intervals.
  void DetermineIntervalsOld();
  // Loads a tuning file; with none given, asks for one first.
  void LoadTuningFile(const std::optional<platform::FolderItem>& file);
  // Applies a MIDI Tuning Standard bulk dump whose frequency words start at
  // dataOffset.
  void Update_with_MTS(const platform::MemoryBlock& block, int32_t dataOffset);
  // A 3-byte frequency word as hertz text; "" for no change, "?" if invalid.
  std::string Decode_MTS(const std::string& word) const;
  // Applies a one-byte-form octave tuning message (21 bytes).
  void Update_with_MTS_Octave(const platform::MemoryBlock& block);
  // Whether an octave message's channel bitmap names any channel at all.
  bool MTSChannelAllowed(int32_t channel, int32_t ff, int32_t gg, int32_t hh) const;
  // File dialogs: StopAction is held True while one is up. result is the
  // chosen file, or nil when the user cancelled.
  void OpenFileCustom(std::optional<platform::FolderItem>& result, const std::string& title,
                      const platform::FileType& type1, const platform::FileType& type2,
                      const std::optional<platform::FolderItem>& folder);
  void SaveFileCustom(std::optional<platform::FolderItem>& result, const std::string& title,
                      const platform::FileType& type, const std::string& suggestedName,
                      const std::string& promptText,
                      const std::optional<platform::FolderItem>& folder);
  // End of Tuning

  // Programs
  // The parameter defaults into the edit buffer (indices 0..74 only), and
  // every stored program made the edit buffer under the empty slot's name.
  void ParameterInit();
  void ProgramTableInit();
  // A stored program into the edit buffer; with refresh also onto the panel
  // (with IsMoveProgram held, so the panel load marks nothing edited) and the
  // edited mark cleared. Programs outside 0..127: OutOfBoundsException.
  void MoveProgramToParam(int32_t program, bool refresh);
  // The edit buffer into a program under a name (control characters become
  // spaces), shown on row 0 and in the program menu, the edited mark cleared.
  void StoreParamToProgram(int32_t program, const std::string& name);
  // Sets ChangeMode when the edit buffer differs from the stored current
  // program at index, or anywhere for -1.
  void ChangeModeDetermine(int32_t index);
  // The text image: index -1 rebuilds the folders, tuning and edit buffer
  // lines (and the header line with header True), index p program p's two
  // lines; ParamToTextAll rebuilds all but the header; GetParamStringAll
  // joins every line.
  void ParamToTextSingle(int32_t index, bool header);
  void ParamToTextAll();
  std::string GetParamStringAll() const;
  // Names and programs (and with editBuffer the edit buffer) from a whole
  // preferences text.
  void TextToParam(std::string_view text, bool editBuffer);
  // The start-up read of the preferences file; creates, places and shows the
  // main window.
  void ReadPreferencesFile();
  // Program files (".hsp") and bank files (".hsb"); a load with no file asks
  // for one first.
  void SaveProgramFile();
  void LoadProgramFile(const std::optional<platform::FolderItem>& file);
  void SaveBankFile();
  void LoadBankFile(const std::optional<platform::FolderItem>& file);
  // The factory bank text, and its 64 presets into programs 0..63.
  void InitPresetString();
  void LoadPresets(bool restored);
  // End of Programs

  // Message boxes. IconBox shows text beside the icon of its kind (2 a
  // warning, 3 an error, any other value a note) in a new modal box, after a
  // beep, and returns once the user has dismissed it. CenterWindow centres a
  // window on the main screen, rounding down, then moves it by dx, dy.
  void IconBox(int32_t kind, const std::string& text);
  void CenterWindow(platform::Window& window, int32_t dx, int32_t dy);

  // Wave memory: the sample block and names, the waveform selector, and the
  // oscillator source value of a waveform number 0..99 (OutOfBoundsException
  // outside).
  void LoadWaveformFile();
  void InitWaveArray();
  int32_t GetWaveIndex(int32_t n);

  // Skin
  // Grey out, or make live again, every skin button of a window.
  void DisableAllNiceButtons(platform::Window& w);
  void EnableAllNiceButtons(platform::Window& w);
  // The engraved panel look: a bevelled rounded frame around a dark inset
  // (style 0 plain, 1 gold, 2 dark; fill 0/2 inset black, 1 frame grey), the
  // eleven-tick scale behind a slider of the given bounds (band 0..2 picks
  // the grey), and engraved separators (style 0 white, 1 gold highlight).
  void DrawRoundBorder(platform::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height,
                       int32_t style, int32_t fill);
  void DrawSliderScale(platform::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height,
                       bool vertical, int32_t band);
  void DrawSeparatorLine(platform::Graphics& g, int32_t x, int32_t y, int32_t length,
                         int32_t style);
  void DrawVerticalSeparator(platform::Graphics& g, int32_t x, int32_t y, int32_t length,
                             int32_t style);

  // Voice engine
  // The filter state (y1..y4, oldx, oldy1..oldy3) of every existing voice,
  // or of voice n when it exists (n outside 0..3 does nothing), becomes 0.
  void InitMoogFilter();
  void LoPass_ResetFilter(int32_t n);
  // The application's own forms of the plug-in's sample operations: a
  // lookup in mWaveMemory at phase (radians) from the cycle starting at
  // base, the same with the ring modulator (sine carrier, RING_Mode and
  // RING_Depth), Gaussian noise of mean 0 and deviation 0.5 with and without
  // the ring. Nil wave memory or generator: NilObjectException; a base that
  // leaves no room for the cycle: OutOfBoundsException.
  float GetSample(float phase, int32_t base);
  float GetSampleRing(float phase, float ringPhase, int32_t base);
  float GetWhiteNoise();
  float GetWhiteNoiseRing(float ringPhase);
  // Scale the four voices' envelope values so that they sum to at most 1
  // (AntiClipping, with a spread factor from a, b and Q_Factor), or limit
  // voice n's to the headroom the other three leave (AntiClipping_Mk2).
  void AntiClipping(float a, float b);
  void AntiClipping_Mk2(int32_t n);
  // End of Voice engine

 private:
  // InitializeApplication with what a failure leaves behind made safe.
  void StartUp(bool programFlag, bool bankFlag,
               const std::optional<platform::FolderItem>& document);
  // The main window; NilObjectException while there is none.
  RivurAvoruWindow& MainWindow() const;

  // The start-up is running (also inside its message boxes).
  bool startUpRunning_ = false;
};

// The registered application object; throws NilObjectException when none
// exists.
App& app();
