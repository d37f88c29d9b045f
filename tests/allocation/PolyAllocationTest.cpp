// Poly allocation: voice choice, the note's pitch and start values, drift,
// LFO synchronisation and the steal.
#include "AllocationFixture.h"
#include "platform/Exceptions.h"

namespace {

using Voices = std::vector<int32_t>;

// Fixture for poly-mode note-ons. It adds only a reader for a voice's three oscillator target
// increments.
class PolyAllocation : public AllocationTest {
 protected:
  // Returns freq_OSC1, freq_OSC2 and freq_OSC3 of voice v in oscillator order, so whole runs can
  // be compared with a single ==.
  static std::array<double, 3> Targets(int v) {
    const VoiceVars& s = Voice(v);
    return {s.freq_OSC1, s.freq_OSC2, s.freq_OSC3};
  }
};

// On an idle engine, four presses fill voices 0 to 3 in order. Velocity 90+i ties each voice's
// stored velocity to its own key.
TEST_F(PolyAllocation, FourNotesTakeTheVoicesInOrder) {
  const int32_t keys[] = {60, 64, 67, 71};
  for (int i = 0; i < 4; ++i) {
    Press(keys[i], 90 + i);
    EXPECT_EQ(a_.NoteOscillator[keys[i]], i);
    EXPECT_EQ(Object(i).MIDI_Note, keys[i]);
    EXPECT_EQ(Voice(i).Velocity, 90 + i);
    EXPECT_EQ(Stage(i), StageAttack);
  }
  // The stealing order lists voices oldest first. The fixture counts LED switches, one per note-on
  // here.
  EXPECT_EQ(Fifo(), (Voices{0, 1, 2, 3}));
  EXPECT_EQ(ledSwitches_, 4);
}

// Voice 0 is first loaded with leftovers from an earlier note, so each assertion shows a value
// that the note-on itself wrote.
TEST_F(PolyAllocation, IdleStartWritesTheNotesStartValues) {
  VoiceVars& v = Voice(0);
  v.cut = 0.25f;
  v.phase_OSC1 = v.phase_OSC2 = v.phase_OSC3 = v.RING_Phase = 1.0;
  v.Counter = v.FilterCounter = 77;
  a_.PB_Release = 1;
  Press(60, 300);  // only the low 8 bits of the velocity are kept
  // The velocity keeps only its low byte: 300 - 256 = 44.
  EXPECT_EQ(v.Velocity, 300 % 256);
  // cut2 starts at the voice's current cut, 0.25, not at a fixed value.
  EXPECT_FLOAT_EQ(v.cut2, 0.25f);
  EXPECT_EQ(v.FilterStatus, 1);
  EXPECT_EQ(v.FilterCounter, 0u);
  EXPECT_EQ(v.Counter, 0u);
  // PB_Release is copied from the application's setting into the voice.
  EXPECT_EQ(v.PB_Release, 1);
  for (double phase : {v.phase_OSC1, v.phase_OSC2, v.phase_OSC3, v.RING_Phase}) {
    EXPECT_EQ(phase, 0.0);
  }
  // The note starts at its pitch: no glide, no smoothing.
  EXPECT_EQ(v.freq2_OSC1, v.freq_OSC1);
  EXPECT_EQ(v.freq3_OSC3, v.freq_OSC3);
}

TEST_F(PolyAllocation, KeySixtyNineIsConcertAAtFortyFourPointOneKilohertz) {
  Press(69);
  const VoiceVars& v = Voice(0);
  // All nine increments (target, freq2 and freq3 of each oscillator) must match.
  for (double increment : {v.freq_OSC1, v.freq_OSC2, v.freq_OSC3, v.freq2_OSC1, v.freq2_OSC2,
                           v.freq2_OSC3, v.freq3_OSC1, v.freq3_OSC2, v.freq3_OSC3}) {
    // The value equals 2π × 440 / 44100.
    EXPECT_DOUBLE_EQ(increment, 0.06268937721449021);
  }
}

// OSC1 keeps the plain key pitch with master tune only. OSC2 also takes Transpose2, Range2 and
// Detune2. Each oscillator's bend limits show which tuning row it read.
TEST_F(PolyAllocation, PitchFollowsFootageTransposeDetuneAndMasterTune) {
  struct Case {
    int32_t transpose;
    float range, detune, masterTune;
  };
  // Each row changes one setting against the neutral 0, 1, 0, 0. The last row combines several.
  const Case cases[] = {{0, 2.0f, 0.0f, 0.0f},   {12, 1.0f, 0.0f, 0.0f},   {-12, 0.25f, 0.0f, 0.0f},
                        {0, 1.0f, 50.0f, 0.0f},  {0, 1.0f, -100.0f, 0.0f}, {0, 1.0f, 0.0f, 100.0f},
                        {7, 4.0f, 30.0f, -20.0f}};
  // Distinct bend limits on every row show which row each oscillator read.
  for (int row = 0; row < kTuningRows; ++row) {
    // With these rows, a limit of -r and r shows that the oscillator read row r.
    a_.TuningTable[row][1] = -row;
    a_.TuningTable[row][2] = row;
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.transpose);
    // All four voice objects get the settings, because after a fade-out the next press may land on
    // a different voice.
    for (int v = 0; v < 4; ++v) {
      VoiceObject& o = Object(v);
      o.Transpose2 = c.transpose;
      o.Range2 = c.range;
      o.Detune2 = c.detune;
      o.MasterTune = c.masterTune;
    }
    Press(60);
    const int v = a_.NoteOscillator[60];
    // OSC1 is expected at the neutral transpose, range and detune, following only master tune.
    EXPECT_DOUBLE_EQ(Voice(v).freq_OSC1, Increment(60, 0, 1.0, 0.0, c.masterTune));
    EXPECT_DOUBLE_EQ(Voice(v).freq_OSC2,
                     Increment(60, c.transpose, c.range, c.detune, c.masterTune));
    // Key 60 makes OSC1 read row 124. OSC2 reads the row moved by Transpose2, so the 12 case
    // expects -136 and 136, and the -12 case expects -112 and 112.
    EXPECT_EQ(Voice(v).PitchBendCentMin1, -124.0);
    EXPECT_EQ(Voice(v).PitchBendCentMax1, 124.0);
    EXPECT_EQ(Voice(v).PitchBendCentMin2, -(124.0 + c.transpose));
    EXPECT_EQ(Voice(v).PitchBendCentMax2, 124.0 + c.transpose);
    // Lifting the key and finishing its release frees the voice for the next case.
    Lift(60);
    FadeOut(v);
  }
}

TEST_F(PolyAllocation, DriftDrawsAFactorPerOscillatorAndRepeatsFromTheSeed) {
  // With AnaLevel 127/14000 ≈ 0.00907, the 0.035 bound below is about 3.9 times the drift's
  // standard deviation.
  a_.AnaLevel = 127.0 / 14000.0;
  auto play = [this] {
    // Each run starts from silence and reseeds the shared generator before WhiteNoise is made. The
    // second run is therefore expected to draw the same factors.
    Silence();
    platform::Random::Shared().Seed(7);
    a_.WhiteNoise = std::make_shared<platform::Random>();
    Press(69);
    Press(81);
    return std::array<std::array<double, 3>, 2>{Targets(0), Targets(1)};
  };
  const auto first = play();
  for (int note = 0; note < 2; ++note) {
    const auto& increments = first[note];
    // Different increments within one note show that each oscillator draws its own factor.
    EXPECT_NE(increments[0], increments[1]);
    EXPECT_NE(increments[1], increments[2]);
    for (double increment : increments) {
      // Within about +-60 cents of the exact pitch.
      EXPECT_NEAR(increment / Increment(69 + 12 * note), 1.0, 0.035);
    }
  }
  // Equal arrays show the drift repeats from seed 7.
  EXPECT_EQ(play(), first);
}

TEST_F(PolyAllocation, AnaFactorIsOnePlusAStandardNormalTimesTheLevel) {
  // At level zero the factor is exactly 1 on every draw.
  a_.AnaLevel = 0.0;
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a_.AnaFactor(), 1.0);
  a_.AnaLevel = 0.5;
  double sum = 0.0, squares = 0.0;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    // Dividing the offset by the level 0.5 recovers the underlying draw g.
    const double g = (a_.AnaFactor() - 1.0) / 0.5;
    sum += g;
    squares += g * g;
  }
  // Over 20000 draws, the mean has a standard error of about 0.007 and the mean square about 0.01.
  // The 0.05 bound therefore leaves a wide margin.
  EXPECT_NEAR(sum / kDraws, 0.0, 0.05);
  EXPECT_NEAR(squares / kDraws, 1.0, 0.05);
  // Without WhiteNoise, AnaFactor throws, which shows the draws come from that generator.
  a_.WhiteNoise.reset();
  EXPECT_THROW(a_.AnaFactor(), platform::NilObjectException);
}

TEST_F(PolyAllocation, FifthNoteStealsTheOldestVoiceThroughAFade) {
  for (int32_t key : {60, 62, 64, 65}) Press(key);
  // Distinct gains of 0.2, 0.4, 0.6 and 0.8 let the fade level be traced back to voice 0.
  for (int v = 0; v < 4; ++v) Sound(v, 0.2f * (v + 1));
  Voice(0).Counter = 500;
  Press(72, 99);
  // The head, voice 0, is stolen and moves to the tail as the newest entry.
  EXPECT_EQ(Fifo(), (Voices{1, 2, 3, 0}));
  EXPECT_EQ(Stage(0), StageSoftenSteal);
  EXPECT_FLOAT_EQ(Voice(0).ReleaseLevel, 0.2f);
  // The envelope counter restarts at 0 from 500 for the fade.
  EXPECT_EQ(Voice(0).Counter, 0u);
  // The fade already runs at the new note's pitch and velocity.
  EXPECT_EQ(Object(0).MIDI_Note, 72);
  // The stolen voice already carries the new key's velocity and pitch.
  EXPECT_EQ(Voice(0).Velocity, 99);
  EXPECT_DOUBLE_EQ(Voice(0).freq_OSC1, Increment(72));
  EXPECT_EQ(a_.NoteOscillator[72], 0);
  // The stolen key loses its mapping, so its note-off cannot reach the new note.
  EXPECT_EQ(a_.NoteOscillator[60], -1);
  // The stolen key's note-off finds no voice and releases nothing.
  Lift(60);
  // The lift of key 60 leaves both the fading voice and the order as they were.
  EXPECT_EQ(Stage(0), StageSoftenSteal);
  EXPECT_EQ(Fifo(), (Voices{1, 2, 3, 0}));
}

TEST_F(PolyAllocation, StealingAVoiceAtZeroGainFadesFromZero) {
  // Nothing calls Sound here, so every gain stays 0 and the steal fades from 0.
  for (int32_t key : {60, 62, 64, 65}) Press(key);
  Press(67);
  EXPECT_EQ(Stage(0), StageSoftenSteal);
  EXPECT_EQ(Voice(0).ReleaseLevel, 0.0f);
  // A second steal of a fading voice fades again from where it is.
  Press(68), Press(69), Press(70);
  // Keys 68 to 70 have stolen voices 1 to 3, so voice 0, still fading, is at the head again. It is
  // given gain 0.1 before it is stolen a second time.
  Voice(0).amp2 = 0.1f;
  Press(71);
  EXPECT_EQ(Fifo(), (Voices{1, 2, 3, 0}));
  EXPECT_FLOAT_EQ(Voice(0).ReleaseLevel, 0.1f);
}

// With LFO_Sync on, a new note copies the LFO status and counter of the voice at the head of the
// stealing order. Otherwise it starts from zero.
TEST_F(PolyAllocation, LfoFollowsTheHeadOfTheStealingOrderWhenSynced) {
  struct Case {
    bool sync;
    int notesBefore;
    int32_t status;
    uint64_t counter;
  };
  // Voice 0 is primed with 1 and 4410, and voice 1 with 0 and 99, so the copied pair shows which
  // voice was read.
  const Case cases[] = {
      {true, 2, 1, 4410},  // copies voice 0, the head
      {true, 0, 0, 0},     // alone in the order: from the start of the delay
      {false, 2, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sync << " " << c.notesBefore);
    a_.LFO_Sync = c.sync;
    // After two notes the new key lands on voice 2. With none it lands on voice 0 itself, whose
    // primed values are replaced.
    for (int i = 0; i < c.notesBefore; ++i) Press(60 + i);
    Voice(0).LFO_Status = 1;
    Voice(0).LFO_Counter = 4410;
    Voice(1).LFO_Status = 0;
    Voice(1).LFO_Counter = 99;
    Press(70);
    const int v = a_.NoteOscillator[70];
    EXPECT_EQ(Voice(v).LFO_Status, c.status);
    EXPECT_EQ(Voice(v).LFO_Counter, c.counter);
    // Silence clears every voice and the order between cases.
    Silence();
  }
}

// A note-on whose voice object is gone throws before it touches any allocation state.
TEST_F(PolyAllocation, MissingVoiceIsRefusedBeforeTheOrderChanges) {
  CoreAudioModule.Voice0.reset();
  EXPECT_THROW(Press(60), platform::NilObjectException);
  // The order and the key map stay as they were.
  EXPECT_TRUE(Fifo().empty());
  EXPECT_EQ(a_.NoteOscillator[60], -1);
}

}  // namespace
