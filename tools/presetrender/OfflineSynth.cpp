/*
 * Drives the application and its main window without an audio device. The constructor brings the
 * App through its start-up steps, creates the window, prepares the voices and loads the presets,
 * and Render then plays a score buffer by buffer on the calling thread. In each buffer, Render
 * first applies the note events that fall before the buffer's end through the App's oscillator
 * allocation. It then runs MainThreadOscillator for each voice that is not idle and adds that
 * voice's interleaved stereo output into the take. Before playing, Render reseeds the shared
 * random source, the App's noise source, std::rand and each voice's noise source, so repeated
 * renders of the same program and score start from the same random state.
 */
#include "OfflineSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/App.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/FolderItem.h"
#include "platform/Random.h"
#include "voice/CoreAudioModule.h"
#include "voice/RenderCycle.h"
#include "voice/VoiceObject.h"
#include "voice/VoiceVariables.h"

namespace preset_render {
namespace {

constexpr uint64_t kSeed = 19820312;
constexpr int32_t kNoteOn = 0x90;
constexpr int32_t kNoteOff = 0x80;

}  // namespace

OfflineSynth::OfflineSynth() {
  // No device and no MIDI: the takes are rendered here, never by a clock.
  setenv("HALVO_AUDIO", "none", 0);
  setenv("HALVO_MIDI", "none", 0);
  // Seeded before the App is created, so the shared source starts each run from the same state.
  platform::Random::Shared().Seed(kSeed);
  app_ = std::make_unique<App>();
  App& a = *app_;
  a.WhiteNoise = std::make_shared<platform::Random>();
  a.Double_PI = 6.283185307179586;
  a.InitProgramName = "<No name assigned>";
  a.LoadWaveformFile();
  a.InitWaveArray();
  a.InitTuning();
  a.PitchBendRange[0] = 2;
  a.CalculateCents();
  a.NoteOscillator.fill(-1);
  // These start at -1, before any note-on.
  a.LowestKeyPressed = a.HighestKeyPressed = -1;
  a.InitPresetString();
  a.ParameterInit();
  a.ProgramTableInit();
  a.ParamToTextAll();

  // The window must exist before PrepareVoices, which ends with window_->Init_ADSR; the App is
  // given the window only afterwards, just before the presets are loaded.
  window_ = std::make_shared<RivurAvoruWindow>();
  PrepareVoices();
  a.RivurAvoru = window_;
  a.LoadPresets(false);
}

OfflineSynth::~OfflineSynth() {
  // The App's handle on the window is dropped first, then the audio module's voices are released,
  // and the window is reset last.
  if (app_) app_->RivurAvoru.reset();
  CoreAudioModule.Release();
  window_.reset();
}

// The engine's start values as the window's opening gives them, with the
// voices' outputs off: only Render renders.
void OfflineSynth::PrepareVoices() {
  App& a = *app_;
  for (int v = 0; v < kVoiceCount; ++v) {
    auto& object = CoreAudioModule.Voice(v);
    // A voice slot is filled only when it is empty, and a voice left playing is stopped.
    if (!object) object = std::make_shared<VoiceObject>(v);
    if (object->soundPlaying) object->Stop();
  }
  a.MonophonicNote = a.MonophonicSecondKey = -1;
  a.SampleRate = kSampleRate;
  a.FilterMode = 0;
  // With SampleRate at 44100 these are fractions of the sample rate: 20000 Hz gives about 0.4535,
  // 22000 Hz about 0.4989 and 20 Hz about 0.000454.
  a.Cutoff_Factor = 20000.0 / a.SampleRate;
  a.MaxWahCutoff = static_cast<float>(22000.0 / a.SampleRate);
  a.BaseCutoff = static_cast<float>(20.0 / a.SampleRate);
  a.MinCutoff = a.BaseCutoff;
  a.PitchBendValue = 8192;
  a.Aftertouch = 0;
  a.ModWheel = 0;
  for (int v = 0; v < kVoiceCount; ++v) {
    VoiceVars& vars = Voice(v);
    vars.VoiceNumber = v;
    vars.CopyWaveMemory(*a.mWaveMemory);
    vars.halfCycle = 255.5f;
    // 44100 / 1000 gives 44.1 samples per millisecond.
    vars.SampleRate1000 = static_cast<float>(a.SampleRate / 1000.0);
    // Matches the kBufferFrames that Render passes to MainThreadOscillator.
    vars.NumSamples = kBufferFrames;
    vars.maxWahCutoff = a.MaxWahCutoff;
    vars.PitchBendMod1 = vars.PitchBendMod2 = vars.PitchBendMod3 = 1.0;
    vars.MinCutoff = a.MinCutoff;
    vars.BaseCutoff = a.BaseCutoff;
    // 8192 is the centre of the 14-bit MIDI pitch-bend range 0..16383, meaning no bend.
    vars.PitchBendValue = 8192;
    vars.Aftertouch = 0;
    vars.ModWheel = 0;
  }
  window_->Init_ADSR();
}

void OfflineSynth::LoadBank(const std::string& path) {
  // std::filesystem::absolute resolves a relative path against the working directory, because
  // FromAbsolutePath is given a full path.
  app_->LoadBankFile(
      platform::FolderItem::FromAbsolutePath(std::filesystem::absolute(path).string()));
}

void OfflineSynth::LoadProgram(int32_t program) {
  App& a = *app_;
  a.CurrentProgram = program;
  a.MoveProgramToParam(program, true);
}

Take OfflineSynth::Render(const std::vector<NoteEvent>& score, double seconds) {
  App& a = *app_;
  // Stops any sound left from an earlier render before reseeding; the second call, after the loop,
  // leaves the voices stopped for the next take.
  window_->StopSoundSoft();
  platform::Random::Shared().Seed(kSeed);
  a.WhiteNoise->Seed(kSeed);
  std::srand(static_cast<unsigned>(kSeed));
  for (int v = 0; v < kVoiceCount; ++v) {
    VoiceVars& vars = Voice(v);
    a.LoPass_ResetFilter(v);
    // Voice v is seeded with kSeed + v, so the voices' noise differs between voices but repeats
    // between renders.
    vars.WhiteNoise->Seed(kSeed + static_cast<uint64_t>(v));
    // Number() * 2 - 1 maps 0 to -1, 0.5 to 0 and 1 to 1.
    vars.LFO_Rnd_Level = vars.WhiteNoise->Number() * 2.0 - 1.0;
    vars.LFO_Status = 0;
    vars.LFO_Counter = 0;
  }

  std::vector<NoteEvent> events = score;
  // The events are copied, so the caller's score is untouched, and sorted stably by time, so
  // events at the same time keep their given order.
  std::stable_sort(events.begin(), events.end(),
                   [](const NoteEvent& x, const NoteEvent& y) { return x.seconds < y.seconds; });
  // For the 2.4 s preset take this gives 105840 frames: 413 full buffers of 256 and a final buffer
  // of 112.
  const auto frames = static_cast<int64_t>(std::llround(seconds * kSampleRate));
  Take take;
  take.samples.assign(static_cast<std::size_t>(2 * frames), 0.0f);
  std::vector<float> buffer(2 * kBufferFrames);
  std::size_t next = 0;
  for (int64_t start = 0; start < frames; start += kBufferFrames) {
    // A note takes effect at the buffer in which it falls, as MIDI input
    // handled between two renders does.
    const double until = static_cast<double>(start + kBufferFrames) / kSampleRate;
    // An event applies when it is earlier than the end of this buffer. The first buffer ends at
    // 256 / 44100 ≈ 5.8 ms, so a note at 0 s and a note at 5 ms both start with it.
    for (; next < events.size() && events[next].seconds < until; ++next) {
      const NoteEvent& e = events[next];
      // A velocity of 0 is sent as a note-off status with the key.
      a.Allocate_Osc(e.velocity > 0 ? kNoteOn : kNoteOff, e.key, e.velocity);
    }
    // Only the last buffer is shorter; the voice still renders a full kBufferFrames, but only
    // count frames are added.
    const int64_t count = std::min<int64_t>(kBufferFrames, frames - start);
    for (int v = 0; v < kVoiceCount; ++v) {
      VoiceVars& vars = Voice(v);
      // An idle voice's device callback returns at once.
      if (vars.Stage() == StageIdle) continue;
      // Cleared for each voice, so that only this voice's output is added below.
      std::fill(buffer.begin(), buffer.end(), 0.0f);
      MainThreadOscillator(vars, buffer.data(), kBufferFrames);
      // 2 × count interleaved samples are added into the take from sample 2 × start, on top of
      // earlier voices.
      for (int64_t i = 0; i < 2 * count; ++i) {
        take.samples[static_cast<std::size_t>(2 * start + i)] +=
            buffer[static_cast<std::size_t>(i)];
      }
    }
  }
  window_->StopSoundSoft();
  return take;
}

std::vector<NoteEvent> PresetScore() {
  constexpr int32_t kVelocity = 100;
  constexpr int32_t kMiddleC = 60;
  // Middle C sounds from 0 s to 0.6 s, then keys 48, 52 and 55 from 1.2 s to 1.8 s; the entries
  // with velocity 0 are the releases.
  std::vector<NoteEvent> score = {{0.0, kMiddleC, kVelocity}, {kNoteHeldSeconds, kMiddleC, 0}};
  for (int32_t key : {48, 52, 55}) {
    score.push_back({kChordStartSeconds, key, kVelocity});
    score.push_back({kChordStartSeconds + kNoteHeldSeconds, key, 0});
  }
  return score;
}

}  // namespace preset_render
