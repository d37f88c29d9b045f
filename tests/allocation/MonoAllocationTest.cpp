// Mono mode: key priority, legato, fall-back, portamento and release of the
// three unison voices.
#include "AllocationFixture.h"

namespace {

using Keys = std::vector<int32_t>;

class MonoAllocation : public AllocationTest {
 protected:
  MonoAllocation() { a_.MonoMode = true; }

  // Marks voices 0..2 so that a restart shows: they sound, their envelope
  // has run for a while and their LFO oscillates.
  static void Running(float gain) {
    for (int v = 0; v < 3; ++v) {
      Sound(v, gain);
      Voice(v).Counter = 1000;
      Voice(v).LFO_Status = 1;
      Voice(v).LFO_Counter = 2000;
    }
  }
  static bool Restarted(int v) { return Voice(v).Counter == 0 && Voice(v).LFO_Counter == 0; }
  // Voices 0..2 all play key's pitch (no drift).
  void ExpectPitch(int32_t key) const {
    for (int v = 0; v < 3; ++v) {
      EXPECT_DOUBLE_EQ(Voice(v).freq_OSC1, Increment(key)) << "voice " << v;
      EXPECT_DOUBLE_EQ(Voice(v).freq_OSC3, Increment(key)) << "voice " << v;
    }
  }
};

TEST_F(MonoAllocation, GetMonoKeyFollowsThePriority) {
  struct Case {
    int32_t mode;
    int32_t key;
  };
  for (const int32_t key : {60, 67, 64}) Press(key);
  for (const auto& [mode, key] :
       {Case{1, 60}, Case{2, 67}, Case{3, 64}, Case{0, -1}, Case{4, -1}}) {
    a_.MonoKeyMode = mode;
    EXPECT_EQ(a_.GetMonoKey(), key) << mode;
  }
  Silence();
  for (const int32_t mode : {1, 2, 3}) {
    a_.MonoKeyMode = mode;
    EXPECT_EQ(a_.GetMonoKey(), -1) << mode;
  }
}

TEST_F(MonoAllocation, KeyPriorityDecidesWhichKeySounds) {
  struct Step {
    bool press;
    int32_t key;
    int32_t sounding;
  };
  struct Case {
    int32_t mode;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      // Lowest: C sounds, the E above changes nothing, the A below takes
      // over, releasing A falls back to C.
      {1, {{true, 60, 60}, {true, 64, 60}, {true, 57, 57}, {false, 57, 60}, {false, 64, 60}}},
      // Highest: the mirror image.
      {2, {{true, 60, 60}, {true, 57, 60}, {true, 64, 64}, {false, 64, 60}, {false, 57, 60}}},
      // Last: every key takes over; releasing the sounding key falls back to
      // the most recent key still held; releasing another key changes nothing.
      {3,
       {{true, 60, 60},
        {true, 64, 64},
        {true, 57, 57},
        {false, 64, 57},
        {false, 57, 60},
        {true, 60, 60}}},
      // Another value: a key takes over only when nothing sounds, and the
      // sounding key's release always releases.
      {0, {{true, 60, 60}, {true, 64, 60}, {false, 60, -1}, {false, 64, -1}}},
  };
  for (const auto& c : cases) {
    a_.MonoKeyMode = c.mode;
    int step = 0;
    for (const auto& s : c.steps) {
      SCOPED_TRACE(testing::Message() << "mode " << c.mode << " step " << step++);
      if (s.press) {
        Press(s.key);
      } else {
        Lift(s.key);
      }
      EXPECT_EQ(a_.MonophonicNote, s.sounding);
      if (s.sounding >= 0) ExpectPitch(s.sounding);
      for (int v = 0; v < 3; ++v) EXPECT_EQ(Object(v).MIDI_Note, s.sounding >= 0 ? s.sounding : 60);
    }
    Silence();
  }
}

TEST_F(MonoAllocation, FallBackChangesOnlyThePitchEvenWithoutLegato) {
  Press(60, 80);
  Press(64, 100);
  Running(0.5f);
  Lift(64);
  EXPECT_EQ(a_.MonophonicNote, 60);
  EXPECT_EQ(a_.MonophonicSecondKey, 60);
  ExpectPitch(60);
  for (int v = 0; v < 3; ++v) {
    EXPECT_FALSE(Restarted(v)) << v;
    EXPECT_EQ(Stage(v), StageSustain) << v;
    // The velocity of the last note that took over.
    EXPECT_EQ(Voice(v).Velocity, 100) << v;
  }
}

TEST_F(MonoAllocation, TakeOverRestartsUnlessHeldLegato) {
  struct Case {
    bool legato;
    int32_t stage;  // of the voices when the next key comes
    float gain;
    int32_t stageAfter;
  };
  const Case cases[] = {
      {true, StageSustain, 0.5f, StageSustain},       // legato: pitch only
      {true, StageAttack, 0.5f, StageAttack},         // legato: pitch only
      {false, StageSustain, 0.5f, StageSoftenSteal},  // audible: fade, then restart
      {true, StageRelease, 0.5f, StageSoftenSteal},   // a releasing voice is never held
      {true, StageIdle, 0.0f, StageAttack},           // silent: immediate attack
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.legato << " stage " << c.stage);
    a_.Legato = c.legato;
    Press(60);
    Running(c.gain);
    for (int v = 0; v < 3; ++v) {
      Voice(v).SetStage(c.stage);
      Voice(v).phase_OSC1 = 1.0;
    }
    Press(64, 90);
    ExpectPitch(64);
    for (int v = 0; v < 3; ++v) {
      EXPECT_EQ(Stage(v), c.stageAfter) << v;
      EXPECT_EQ(Voice(v).Velocity, 90);
      const bool held = c.stageAfter == c.stage;
      EXPECT_EQ(Restarted(v), !held) << v;
      if (c.stageAfter == StageSoftenSteal) {
        EXPECT_FLOAT_EQ(Voice(v).ReleaseLevel, c.gain);
      }
      EXPECT_EQ(Voice(v).phase_OSC1, c.stageAfter == StageAttack && !held ? 0.0 : 1.0);
    }
    EXPECT_EQ(Stage(3), StageIdle);
    Silence();
  }
}

TEST_F(MonoAllocation, FirstNoteOnSilentVoicesAttacksAtOnce) {
  for (int v = 0; v < 3; ++v) Voice(v).cut = 0.4f;
  Press(60);
  for (int v = 0; v < 3; ++v) {
    EXPECT_EQ(Stage(v), StageAttack);
    EXPECT_EQ(Voice(v).FilterStatus, 1);
    EXPECT_FLOAT_EQ(Voice(v).cut2, 0.4f);
  }
  EXPECT_EQ(Stage(3), StageIdle);
  EXPECT_TRUE(a_.VOICE_FIFO.empty());
  EXPECT_EQ(a_.NoteOscillator[60], -1);
}

TEST_F(MonoAllocation, RepeatedSoundingKeyTakesOverAgain) {
  for (const int32_t mode : {1, 2, 3}) {
    SCOPED_TRACE(mode);
    a_.MonoKeyMode = mode;
    Press(60);
    Running(0.5f);
    Press(60);
    EXPECT_EQ(a_.KeyPressedArray, Keys{60});
    for (int v = 0; v < 3; ++v) EXPECT_EQ(Stage(v), StageSoftenSteal);
    Silence();
  }
}

TEST_F(MonoAllocation, ReleasingTheLastKeyReleasesVoicesZeroToTwo) {
  Press(60);
  for (int v = 0; v < 4; ++v) {
    Sound(v, 0.3f);
    Voice(v).cut = 0.7f;
  }
  Lift(60);
  EXPECT_EQ(a_.MonophonicNote, -1);
  EXPECT_EQ(a_.MonophonicSecondKey, -1);
  for (int v = 0; v < 3; ++v) {
    EXPECT_EQ(Stage(v), StageRelease);
    EXPECT_EQ(Voice(v).FilterStatus, 4);
    EXPECT_FLOAT_EQ(Voice(v).ReleaseLevel, 0.3f);
    EXPECT_FLOAT_EQ(Voice(v).FilterReleaseLevel, 0.7f);
  }
  EXPECT_EQ(Stage(3), StageSustain);
  // A note-off with nothing sounding changes nothing.
  Lift(60);
  EXPECT_EQ(Stage(0), StageRelease);
}

TEST_F(MonoAllocation, ANoteOffOutsideTheKeysReleasesNothing) {
  // While no mono note sounds MonophonicNote is -1: a note-off of -1 (or of
  // any number that is no key) must not take it for the sounding key.
  for (int v = 0; v < 3; ++v) Sound(v, 0.4f);
  a_.MonophonicNote = -1;
  for (int32_t key : {-1, 128, -64}) {
    a_.DeallocateOscMono(key);
    for (int v = 0; v < 3; ++v) EXPECT_EQ(Stage(v), StageSustain) << key;
  }
  Press(60);
  a_.DeallocateOscMono(-1);
  EXPECT_EQ(a_.MonophonicNote, 60);
  EXPECT_NE(Stage(0), StageRelease);
}

TEST_F(MonoAllocation, PortamentoOneJumpsAnyOtherValueGlides) {
  for (const float portamento : {1.0f, 0.5f}) {
    SCOPED_TRACE(portamento);
    a_.Portamento = portamento;
    Press(60);
    for (int v = 0; v < 3; ++v) {
      Voice(v).freq2_OSC1 = Voice(v).freq3_OSC1 = 0.01;
    }
    a_.Legato = true;
    Press(72);
    for (int v = 0; v < 3; ++v) {
      EXPECT_DOUBLE_EQ(Voice(v).freq_OSC1, Increment(72));
      EXPECT_EQ(Voice(v).freq2_OSC1, portamento == 1.0f ? Voice(v).freq_OSC1 : 0.01);
      EXPECT_EQ(Voice(v).freq3_OSC1, portamento == 1.0f ? Voice(v).freq_OSC1 : 0.01);
    }
    a_.Legato = false;
    Silence();
  }
}

TEST_F(MonoAllocation, UnisonDriftsOnlyWithDriftOn) {
  Press(60);
  EXPECT_EQ(Voice(0).freq_OSC2, Voice(1).freq_OSC2);
  EXPECT_EQ(Voice(1).freq_OSC2, Voice(2).freq_OSC2);
  Silence();
  a_.AnaLevel = 127.0 / 14000.0;
  Press(60);
  EXPECT_NE(Voice(0).freq_OSC2, Voice(1).freq_OSC2);
  EXPECT_NE(Voice(1).freq_OSC2, Voice(2).freq_OSC2);
  EXPECT_NE(Voice(0).freq_OSC1, Voice(0).freq_OSC2);
}

}  // namespace
