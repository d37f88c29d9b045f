// The synthesizer played offline: the main window and its four voices as
// the window's opening sets them up, with no audio device. A program is
// loaded through the panel (every control's own handler carries its value to
// the voices), notes go through the voice allocation, and each buffer of the
// four voices comes from the render cycle and is summed as the audio device
// sums them. Nothing runs on another thread and nothing waits for a clock,
// so a take is rendered as fast as the machine allows and, with the random
// sources seeded, the same every time.
//
// Needs a QApplication (offscreen is enough) and HALVO_AUDIO=none, which
// the constructor sets when nothing else was chosen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class App;
class RivurAvoruWindow;

namespace preset_render {

inline constexpr double kSampleRate = 44100.0;
inline constexpr int kBufferFrames = 256;

struct NoteEvent {
  double seconds;  // from the start of the take
  int32_t key;
  int32_t velocity;  // 0: the key is released
};

// A take: interleaved stereo samples at kSampleRate.
struct Take {
  std::vector<float> samples;
  int64_t Frames() const { return static_cast<int64_t>(samples.size() / 2); }
};

class OfflineSynth {
 public:
  // Creates the application object with the start-up's state (wave memory,
  // equal temperament, the factory presets in programs 0..63) and the main
  // window over it.
  OfflineSynth();
  ~OfflineSynth();
  OfflineSynth(const OfflineSynth&) = delete;
  OfflineSynth& operator=(const OfflineSynth&) = delete;

  App& Application() { return *app_; }
  RivurAvoruWindow& Window() { return *window_; }

  // Replaces the 128 programs with a bank file's, as the bank load does.
  void LoadBank(const std::string& path);

  // Selects stored program p and loads it into the panel, as a program
  // change does.
  void LoadProgram(int32_t program);

  // Plays the score from silence (every voice idle, filters cleared, the
  // random sources seeded) and renders `seconds` of sound.
  Take Render(const std::vector<NoteEvent>& score, double seconds);

 private:
  void PrepareVoices();

  std::unique_ptr<App> app_;
  std::shared_ptr<RivurAvoruWindow> window_;
};

// What every preset plays: a single note (middle C, held 0.6 s), then a
// three-note chord (C, E, G an octave lower, held 0.6 s), each given 0.6 s
// to ring out; 2.4 s in all.
std::vector<NoteEvent> PresetScore();
inline constexpr double kNoteHeldSeconds = 0.6;
inline constexpr double kChordStartSeconds = 1.2;
inline constexpr double kPresetTakeSeconds = 2.4;

}  // namespace preset_render
