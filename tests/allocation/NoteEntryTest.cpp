// Note entry: the held keys, their order and bounds, velocity 0, repeated
// note-ons and keys outside the tables.
#include <climits>

#include "AllocationFixture.h"

namespace {

using Keys = std::vector<int32_t>;

class NoteEntry : public AllocationTest {};

TEST_F(NoteEntry, HeldKeysKeepTheirOrderAndBounds) {
  struct Step {
    bool press;
    int32_t key;
    Keys held;
    int32_t lowest, highest;
  };
  const Step steps[] = {
      {true, 60, {60}, 60, 60},
      {true, 64, {60, 64}, 60, 64},
      {true, 67, {60, 64, 67}, 60, 67},
      {false, 67, {60, 64}, 60, 64},  // the scan down from 66 finds 64
      {true, 62, {60, 64, 62}, 60, 64},
      {false, 62, {60, 64}, 60, 64},  // between the bounds: neither moves
      {false, 60, {64}, 64, 64},
      {false, 64, {}, -1, -1},
      {false, 64, {}, -1, -1},  // never held now: nothing changes
  };
  for (const auto& s : steps) {
    if (s.press) {
      Press(s.key);
    } else {
      Lift(s.key);
    }
    SCOPED_TRACE((s.press ? "press " : "lift ") + std::to_string(s.key));
    EXPECT_EQ(a_.KeyPressedArray, s.held);
    EXPECT_EQ(a_.LowestKeyPressed, s.lowest);
    EXPECT_EQ(a_.HighestKeyPressed, s.highest);
    EXPECT_EQ(a_.KeyPressed[s.key], s.press);
  }
}

// Press sends velocity 0 with the note-on status, and each mode must treat it exactly like a lift;
// both modes run in one fixture, so the end of each pass fades voices 0 to 2 and empties the FIFO,
// letting the second pass start from idle voices.
TEST_F(NoteEntry, VelocityZeroIsANoteOffInBothModes) {
  for (const bool mono : {false, true}) {
    SCOPED_TRACE(mono ? "mono" : "poly");
    a_.MonoMode = mono;
    Press(60);
    Press(60, 0);
    EXPECT_FALSE(a_.KeyPressed[60]);
    EXPECT_TRUE(a_.KeyPressedArray.empty());
    EXPECT_EQ(a_.LowestKeyPressed, -1);
    EXPECT_EQ(Stage(0), StageRelease);
    EXPECT_EQ(a_.NoteOscillator[60], -1);
    EXPECT_EQ(a_.MonophonicNote, -1);
    FadeOut(0), FadeOut(1), FadeOut(2);
    a_.VOICE_FIFO.clear();
  }
}

// A second note-on of a held key moves it to the end instead of adding a duplicate, so the single
// lift that follows empties the key from the list and clears its flag.
TEST_F(NoteEntry, RepeatedNoteOnMovesTheKeyToTheEnd) {
  Press(60);
  Press(64);
  Press(60);
  EXPECT_EQ(a_.KeyPressedArray, (Keys{64, 60}));
  Lift(60);
  EXPECT_EQ(a_.KeyPressedArray, (Keys{64}));
  EXPECT_FALSE(a_.KeyPressed[60]);
  EXPECT_EQ(a_.LowestKeyPressed, 64);
}

TEST_F(NoteEntry, RepeatedNoteOnReleasesTheKeysVoiceBeforeTakingAnother) {
  Press(60);
  // Marking voice 0 audible makes the repeated press release it at gain 0.5 before the key takes
  // voice 1.
  Sound(0, 0.5f);
  Press(60);
  // The first voice fades out in its release; the key now sounds on voice 1.
  EXPECT_EQ(Stage(0), StageRelease);
  EXPECT_FLOAT_EQ(Voice(0).ReleaseLevel, 0.5f);
  EXPECT_EQ(Stage(1), StageAttack);
  EXPECT_EQ(a_.NoteOscillator[60], 1);
  EXPECT_EQ(Fifo(), (Keys{0, 1}));
  Sound(1, 0.5f);
  // One note-off silences the key: no voice is left sounding.
  Lift(60);
  for (int v = 0; v < 2; ++v) EXPECT_EQ(Stage(v), StageRelease) << v;
  EXPECT_EQ(a_.NoteOscillator[60], -1);
}

TEST_F(NoteEntry, RepeatedNoteOnWithAllVoicesBusyReusesTheKeysVoice) {
  for (int32_t key : {60, 62, 64, 65}) Press(key);
  // With every voice audible, the reused voice has to fade before it restarts, so it ends in the
  // soften-steal stage rather than attack.
  for (int v = 0; v < 4; ++v) Sound(v, 0.4f);
  Press(62);
  // Voice 1 is released, moves to the head and is stolen back at once.
  EXPECT_EQ(Fifo(), (Keys{0, 2, 3, 1}));
  EXPECT_EQ(Stage(1), StageSoftenSteal);
  EXPECT_EQ(a_.NoteOscillator[62], 1);
  for (int v : {0, 2, 3}) EXPECT_EQ(Stage(v), StageSustain) << v;
}

// The fixture's MonoKeyMode 3 is last-key priority: the repeated 60 leaves the held list as {62,
// 60}, lifting 60 falls back to 62, and lifting 62 then leaves nothing to fall back to, so voice 0
// releases.
TEST_F(NoteEntry, MonoLastKeyDoesNotBringAReleasedRepeatedKeyBack) {
  a_.MonoMode = true;
  Press(60);
  Press(62);
  Press(60);
  Lift(60);
  EXPECT_EQ(a_.MonophonicNote, 62);
  Lift(62);
  EXPECT_EQ(a_.MonophonicNote, -1);
  EXPECT_EQ(Stage(0), StageRelease);
}

TEST_F(NoteEntry, KeysOutsideTheTablesAreRefused) {
  Press(60);
  Sound(0, 0.5f);
  // Snapshots of the state after one sounding key; every entry point fed a refused key, in either
  // mode, must leave all of it as it was.
  const auto held = a_.KeyPressedArray;
  const auto voices = a_.NoteOscillator;
  const auto fifo = Fifo();
  const int leds = ledSwitches_;
  for (const bool mono : {false, true}) {
    a_.MonoMode = mono;
    // -1 and 128 lie just outside 0..127; 1000 and the int extremes lie far outside it.
    for (const int32_t key : {-1, 128, 1000, INT_MIN, INT_MAX}) {
      SCOPED_TRACE(std::to_string(key) + (mono ? " mono" : " poly"));
      Press(key);
      Press(key, 0);
      Lift(key);
      a_.CalculateLowestHighestKey(key, false);
      a_.AllocateOscPoly(kNoteOn, key, 100);
      a_.AllocateOscMono(kNoteOn, key, 100, false);
      a_.DeallocateOscPoly(key);
      EXPECT_EQ(a_.KeyPressedArray, held);
      EXPECT_EQ(a_.NoteOscillator, voices);
      EXPECT_EQ(Fifo(), fifo);
      EXPECT_EQ(a_.LowestKeyPressed, 60);
      EXPECT_EQ(a_.HighestKeyPressed, 60);
      // Key 60 was pressed in poly mode, so no mono note was ever set.
      EXPECT_EQ(a_.MonophonicNote, -1);
      EXPECT_EQ(ledSwitches_, leds);
      EXPECT_EQ(Stage(0), StageSustain);
      EXPECT_EQ(Stage(1), StageIdle);
    }
  }
}

// Three note-ons give three LED switches, whether or not the key takes over; a lift adds none.
TEST_F(NoteEntry, EveryNoteOnSwitchesTheEngineLedOn) {
  Press(60);
  a_.MonoMode = true;
  a_.MonoKeyMode = 1;
  Press(50);
  Press(70);  // does not take over, lights the LED all the same
  Lift(70);
  EXPECT_EQ(ledSwitches_, 3);
}

}  // namespace
