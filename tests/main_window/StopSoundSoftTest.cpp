// Silencing all voices at once (voices, limiter entries and the held keys),
// and the hard restart of their outputs.
#include "../allocation/AllocationFixture.h"

namespace {

using Keys = std::vector<int32_t>;

// Builds on AllocationTest by adding a four-note chord and one check that every trace of held keys
// has been wiped.
class StopSoundSoft : public AllocationTest {
 protected:
  // A chord of four keys, sounding, with state a silencing must leave alone.
  void PlayChord() {
    for (int32_t key : {60, 64, 67, 71}) Press(key);
    for (int v = 0; v < 4; ++v) {
      Sound(v, 0.5f);
      VoiceVars& s = Voice(v);
      // The counters and filter status are set to nonzero values so their reset shows.
      // ReleaseLevel, LFO_Counter and phase_OSC1 get marker values that must survive.
      s.Counter = s.FilterCounter = 100;
      s.FilterStatus = 3;
      s.ReleaseLevel = 0.25f;
      s.LFO_Counter = 42;
      s.phase_OSC1 = 1.5;
    }
  }
  // -1 means no key or no voice. After a silencing, no key maps to an oscillator and no key is
  // down, and both the held-key list and VOICE_FIFO are empty.
  void ExpectKeysForgotten() const {
    EXPECT_EQ(a_.MonophonicNote, -1);
    EXPECT_EQ(a_.LowestKeyPressed, -1);
    EXPECT_EQ(a_.HighestKeyPressed, -1);
    for (int key = 0; key < kKeyCount; ++key) {
      EXPECT_EQ(a_.NoteOscillator[key], -1) << key;
      EXPECT_FALSE(a_.KeyPressed[key]) << key;
    }
    EXPECT_TRUE(a_.KeyPressedArray.empty());
    EXPECT_TRUE(a_.VOICE_FIFO.empty());
  }
};

TEST_F(StopSoundSoft, SilencesEveryVoiceAndForgetsTheKeys) {
  PlayChord();
  // The marker value 55 shows that MonophonicSecondKey is not reset along with the other key
  // fields.
  a_.MonophonicSecondKey = 55;
  main_window::StopSoundSoft();
  for (int v = 0; v < 4; ++v) {
    SCOPED_TRACE(v);
    const VoiceVars& s = Voice(v);
    EXPECT_EQ(Stage(v), StageIdle);
    EXPECT_EQ(s.amp, 0.0f);
    EXPECT_EQ(s.amp2, 0.0f);
    EXPECT_EQ(s.Counter, 0u);
    EXPECT_EQ(s.FilterCounter, 0u);
    EXPECT_EQ(s.FilterStatus, 0);
    // Left as they are.
    EXPECT_EQ(s.ReleaseLevel, 0.25f);
    EXPECT_EQ(s.LFO_Counter, 42u);
    EXPECT_EQ(s.phase_OSC1, 1.5);
  }
  // Each of the four voices has its limiter entry cleared, in voice order.
  EXPECT_EQ(clearedLimiters_, (Keys{0, 1, 2, 3}));
  ExpectKeysForgotten();
  EXPECT_EQ(a_.MonophonicSecondKey, 55);
  // The next note takes voice 0 again.
  Press(72);
  EXPECT_EQ(a_.NoteOscillator[72], 0);
  // The stealing order holds only that one voice, so the silencing left it empty.
  EXPECT_EQ(a_.VOICE_FIFO, Keys{0});
}

TEST_F(StopSoundSoft, WithAVoiceMissingOnlyTheKeysAreForgotten) {
  // Repeats with each voice missing in turn. The voices are recreated and faded out before each
  // pass, so every pass starts from the same state.
  for (int missing = 0; missing < 4; ++missing) {
    SCOPED_TRACE(missing);
    for (int v = 0; v < 4; ++v) {
      CreateVoice(v);
      FadeOut(v);
    }
    PlayChord();
    clearedLimiters_.clear();
    // With one voice object gone, no voice is touched and no limiter is cleared: the others stay
    // in sustain at the amplitude Sound gave them. The key state is still wiped.
    CoreAudioModule.Voice(missing).reset();
    main_window::StopSoundSoft();
    for (int v = 0; v < 4; ++v) {
      EXPECT_EQ(Stage(v), StageSustain) << v;
      EXPECT_EQ(Voice(v).amp2, 0.5f) << v;
    }
    EXPECT_TRUE(clearedLimiters_.empty());
    ExpectKeysForgotten();
  }
}

TEST_F(StopSoundSoft, InMonoModeTheSoundingKeyIsForgotten) {
  // Pressing 60 and then 62, and lifting 62, leaves MonophonicSecondKey at 60. The silencing keeps
  // that value while it clears the other key fields.
  a_.MonoMode = true;
  Press(60);
  Press(62);
  Lift(62);
  main_window::StopSoundSoft();
  ExpectKeysForgotten();
  EXPECT_EQ(a_.MonophonicSecondKey, 60);
}

TEST_F(StopSoundSoft, HeldKeysReleasedAfterwardsSoundNothing) {
  for (const bool mono : {false, true}) {
    SCOPED_TRACE(mono);
    a_.MonoMode = mono;
    PlayChord();
    main_window::StopSoundSoft();
    // Lifting the keys of a silenced chord must not move any voice out of idle or switch any LED,
    // counted by ledSwitches_.
    const int leds = ledSwitches_;
    for (int32_t key : {60, 64, 67, 71}) Lift(key);
    for (int v = 0; v < 4; ++v) EXPECT_EQ(Stage(v), StageIdle) << v;
    ExpectKeysForgotten();
    EXPECT_EQ(ledSwitches_, leds);
    // A second silencing changes nothing more.
    clearedLimiters_.clear();
    main_window::StopSoundSoft();
    ExpectKeysForgotten();
    for (int v = 0; v < 4; ++v) EXPECT_EQ(Stage(v), StageIdle) << v;
  }
}

}  // namespace

namespace {

// A voice whose output only records being stopped and started, and in which
// stage it was started.
class RecordingVoice : public VoiceObject {
 public:
  // The log is held by reference and must outlive the voice; the fixture's log_ does.
  RecordingVoice(int32_t n, std::vector<std::string>& log) : VoiceObject(n), log_(log) {}
  void Stop() override { log_.push_back("stop " + std::to_string(VoiceNumber())); }
  void Start() override {
    log_.push_back("start " + std::to_string(VoiceNumber()) + " stage " +
                   std::to_string(Vars().Stage()));
  }

 private:
  std::vector<std::string>& log_;
};

class StopSound : public AllocationTest {
 protected:
  // Puts a RecordingVoice in each of the four slots, all writing to the one log_.
  void UseRecordingVoices() {
    for (int v = 0; v < 4; ++v) {
      CoreAudioModule.Voice(v) = std::make_shared<RecordingVoice>(v, log_);
    }
  }
  std::vector<std::string> log_;
};

TEST_F(StopSound, RestartsEachVoiceFromIdleAndEmptiesTheStealingOrder) {
  UseRecordingVoices();
  for (int32_t key : {60, 64, 67}) Press(key);
  for (int v = 0; v < 3; ++v) Sound(v, 0.5f);
  main_window::StopSound();
  // The voices are stopped and then started one at a time, from 0 to 3. Each starts in stage 0,
  // even the three that were sounding.
  EXPECT_EQ(log_,
            (std::vector<std::string>{"stop 0", "start 0 stage 0", "stop 1", "start 1 stage 0",
                                      "stop 2", "start 2 stage 0", "stop 3", "start 3 stage 0"}));
  EXPECT_EQ(clearedLimiters_, (Keys{0, 1, 2, 3}));
  EXPECT_TRUE(a_.VOICE_FIFO.empty());
  // The held keys are not its business.
  EXPECT_EQ(a_.KeyPressedArray, (Keys{60, 64, 67}));
  // Key 64 still maps to voice 1, the second voice it was given.
  EXPECT_EQ(a_.NoteOscillator[64], 1);
}

TEST_F(StopSound, WithAVoiceMissingOnlyTheStealingOrderIsEmptied) {
  UseRecordingVoices();
  Press(60);
  // With Voice1 missing, nothing is stopped or started and no limiter is cleared, and voice 0
  // stays in attack. VOICE_FIFO is still emptied.
  CoreAudioModule.Voice1.reset();
  main_window::StopSound();
  EXPECT_TRUE(log_.empty());
  EXPECT_TRUE(clearedLimiters_.empty());
  EXPECT_TRUE(a_.VOICE_FIFO.empty());
  EXPECT_EQ(Stage(0), StageAttack);
}

}  // namespace
