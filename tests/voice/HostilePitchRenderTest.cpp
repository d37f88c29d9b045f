// Inputs that push a voice's pitch out of range, played into the whole
// program (preferences, MIDI input, panel, note allocation) and rendered
// through the plug-in: every sample that comes out and every variable the
// render keeps stays finite, so no table is ever read outside its bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../support/HostilePitchInputs.h"
#include "../support/StartUpState.h"
#include "app/App.h"
#include "main_window/RivurAvoruWindow.h"
#include "midi/MyMidiPort.h"
#include "platform/FakeMidiBackend.h"
#include "platform/MemoryBlock.h"
#include "platform/MidiPacket.h"
#include "platform/TextFile.h"
#include "programs/ProgramText.h"
#include "voice/CoreAudioModule.h"
#include "voice/RenderCycle.h"
#include "voice/VoiceObject.h"
#include "voice/VoiceVariables.h"

namespace {

const platform::MidiEndpointInfo kSource{"Keys/out", "out", "Keys"};

// The program as it starts: the preferences read (the factory presets when
// there are none), the main window open with its voices, MIDI input from a
// scripted source on channel 1.
class HostilePitch : public ::testing::Test {
 protected:
  void Start() {
    app().SysexBlock_408 = std::make_shared<platform::MemoryBlock>(408);
    app().SysexBlock_409 = std::make_shared<platform::MemoryBlock>(409);
    app().SysexBlock_21 = std::make_shared<platform::MemoryBlock>(21);
    app().ReadPreferencesFile();
    ASSERT_TRUE(app().RivurAvoru);
    midi_->SetSources({kSource});
    app().InitMIDI();
    ASSERT_TRUE(app().MIDI_OK);
    app().MIDI_ON = true;
    app().port->CurrentChannel = 1;
  }

  HostilePitch() {
    // As the start-up makes it, before it reads the preferences.
    app().DefaultPreferences =
        std::string(programs::kPreferencesMagic) + programs::kLineEnd + app().GetParamStringAll();
  }
  ~HostilePitch() override { app().RivurAvoru.reset(); }

  // Each message in a list of its own, as a keyboard sends them one by one.
  void Play(const std::vector<hostile_pitch::Bytes>& messages) {
    for (const auto& bytes : messages) {
      platform::MidiPacketList list;
      list.Append(platform::MidiPacket(bytes));
      midi_->Inject("inport", kSource, list);
    }
  }

  // A text the preferences writer would write now, the tuning active.
  std::string StoredPreferences() {
    app().ParamToTextSingle(-1, false);
    return programs::FormatHeaderLine({0, 100, 100, true, 1}) + "\n" + app().GetParamStringAll();
  }

  // Renders every voice that sounds for `buffers` buffers and checks what
  // comes out and what the voice keeps.
  void RenderAndCheck(int buffers) {
    for (int b = 0; b < buffers; ++b) {
      for (int v = 0; v < kVoiceCount; ++v) {
        VoiceVars& voice = Voice(v);
        if (voice.Stage() == StageIdle) continue;
        const int frames = voice.NumSamples;
        ASSERT_GT(frames, 0);
        std::vector<float> out(2 * static_cast<std::size_t>(frames), -7.0f);
        MainThreadOscillator(voice, out.data(), frames);
        for (int i = 0; i < 2 * frames; ++i) {
          ASSERT_TRUE(std::isfinite(out[i]))
              << "voice " << v << ", buffer " << b << ", sample " << i;
          ASSERT_LE(std::fabs(out[i]), 1.0f) << "voice " << v << ", buffer " << b;
        }
        ExpectFiniteState(v);
      }
    }
  }

  static void ExpectFiniteState(int v) {
    const VoiceVars& x = Voice(v);
    const double values[] = {x.phase_OSC1,
                             x.phase_OSC2,
                             x.phase_OSC3,
                             x.freq_OSC1,
                             x.freq_OSC2,
                             x.freq_OSC3,
                             x.freq2_OSC1,
                             x.freq2_OSC2,
                             x.freq2_OSC3,
                             x.freq3_OSC1,
                             x.freq3_OSC2,
                             x.freq3_OSC3,
                             x.PitchBendMod1,
                             x.PitchBendMod2,
                             x.PitchBendMod3,
                             x.PitchBendCentMin1,
                             x.PitchBendCentMin2,
                             x.PitchBendCentMin3,
                             x.PitchBendCentMax1,
                             x.PitchBendCentMax2,
                             x.PitchBendCentMax3,
                             x.amp,
                             x.amp2,
                             x.cut,
                             x.cut2,
                             x.WahCut,
                             x.y1,
                             x.y2,
                             x.y3,
                             x.y4,
                             x.oldx,
                             x.oldy1,
                             x.oldy2,
                             x.oldy3,
                             x.RING_Phase,
                             x.RING_freq2,
                             x.pan2,
                             x.Cutoff};
    for (std::size_t i = 0; i < std::size(values); ++i) {
      EXPECT_TRUE(std::isfinite(values[i])) << "voice " << v << ", variable " << i;
    }
  }

  // The voice that plays `key`, or -1.
  static int VoicePlaying(int key) {
    for (int v = 0; v < kVoiceCount; ++v) {
      const auto& object = CoreAudioModule.Voice(v);
      if (object && object->MIDI_Note == key && Voice(v).Stage() != StageIdle) return v;
    }
    return -1;
  }

  App& app() { return *application_; }

  std::unique_ptr<App> application_ = std::make_unique<App>();
  start_up_testing::StartUpState startUp_{*application_};
  std::shared_ptr<platform::FakeMidiBackend> midi_ = std::make_shared<platform::FakeMidiBackend>();
  platform::ScopedMidiBackendForTesting scope_{midi_};
};

// Key 69 left without a pitch, the widest bend range, the key played and
// bent fully down: a half of the bend toward or from a key without a pitch
// does not move the pitch.
TEST_F(HostilePitch, BendingAKeyWithoutAPitchRendersFiniteSound) {
  Start();
  Play(hostile_pitch::FiveMessages());
  ASSERT_EQ(app().TuningTable[hostile_pitch::kSilentKey + 64][0], 0.0);
  const int v = VoicePlaying(hostile_pitch::kSilentKey);
  ASSERT_GE(v, 0) << "the key without a pitch is not sounding";
  EXPECT_EQ(Voice(v).PitchBendValue, 0);
  EXPECT_EQ(Voice(v).PitchBendCentMin1, 0.0);
  RenderAndCheck(8);
  EXPECT_EQ(Voice(v).PitchBendMod1, 1.0);

  // Its neighbours bend down toward pitched keys as before, but not up
  // into the key without a pitch.
  Play({{0x90, hostile_pitch::kSilentKey - 1, 0x64}});
  const int below = VoicePlaying(hostile_pitch::kSilentKey - 1);
  ASSERT_GE(below, 0);
  EXPECT_LT(Voice(below).PitchBendCentMin1, -100.0);
  EXPECT_EQ(Voice(below).PitchBendCentMax1, 0.0);
  RenderAndCheck(8);
  EXPECT_LT(Voice(below).PitchBendMod1, 1.0);
  EXPECT_GT(Voice(below).PitchBendMod1, 0.0);
}

// A preferences file edited to hold 1e308 Hz for one key: the key is capped
// as a tuning file's would be, and its note renders.
TEST_F(HostilePitch, AHugeStoredFrequencyIsCappedAndItsNoteRenders) {
  const std::string text =
      hostile_pitch::WithTuningField(StoredPreferences(), programs::kTuningEntry,
                                     hostile_pitch::kSilentKey + 64, hostile_pitch::kHugeFrequency);
  ASSERT_NE(text.find(" 1e308 "), std::string::npos);
  platform::WriteTextFile(platform::FolderItem(startUp_.PreferencesFile()), text);
  Start();
  ASSERT_TRUE(app().CustomTuning);
  EXPECT_EQ(app().TuningTable[hostile_pitch::kSilentKey + 64][0], 192000.0);
  Play({{0x90, hostile_pitch::kSilentKey, 0x64}, {0xE0, 0x7F, 0x7F}});
  ASSERT_GE(VoicePlaying(hostile_pitch::kSilentKey), 0);
  RenderAndCheck(8);
}

}  // namespace
