// Footage, fine tune, master tune and transpose: the edit buffer, the voice
// objects' settings and the increments of the notes that sound now.
#include <cmath>
#include <string>

#include "LinkTestSupport.h"
#include "allocation/VoiceNote.h"
#include "skin/NiceButton.h"

namespace {

// Each test seeds the increments, calls a window method, then uses ExpectOnly to check that
// exactly one oscillator of the voices with objects was rescaled.
class OscillatorPitch : public LinkTest {
 protected:
  // Distinct increments in every oscillator of every voice, and settings
  // that are not the start values, so a rescale shows what it divided by.
  void SeedIncrements(float range, float detune) {
    for (int v = 0; v < kVoiceCount; ++v) {
      for (int n = 1; n <= 3; ++n) {
        OscillatorVars o = Oscillator(Voice(v), n);
        // Each seed is distinct: voice 2, oscillator 3 gets 0.03 + 0.003 = 0.033.
        o.freq = 0.01 * (v + 1) + 0.001 * n;
        // The marker -1 shows an untouched oscillator, because a rescaled oscillator copies freq
        // into freq2 and freq3.
        o.freq2 = o.freq3 = -1.0;
        // Range and Detune exist only on voice objects. They are the old values that a rescale
        // divides by.
        if (CoreAudioModule.Voice(v)) {
          ::OscillatorPitch p = Oscillator(Object(v), n);
          p.Range = range;
          p.Detune = detune;
        }
      }
    }
  }
  static double Seeded(int v, int n) { return 0.01 * (v + 1) + 0.001 * n; }

  // Passing 0 as the oscillator number expects every oscillator of every voice to keep its seed.
  void ExpectOnly(int oscillator, int v, double expected) {
    for (int n = 1; n <= 3; ++n) {
      const OscillatorVars o = Oscillator(Voice(v), n);
      if (n == oscillator && CoreAudioModule.Voice(v)) {
        EXPECT_EQ(o.freq, expected) << "voice " << v << " osc " << n;
        EXPECT_EQ(o.freq2, o.freq);
        EXPECT_EQ(o.freq3, o.freq);
      } else {
        EXPECT_EQ(o.freq, Seeded(v, n)) << "voice " << v << " osc " << n;
        EXPECT_EQ(o.freq2, -1.0);
      }
    }
  }
};

TEST_F(OscillatorPitch, FootageRescalesTheExistingVoicesAndStoresTheFeet) {
  struct Case {
    float multiplier;
    int16_t feet;
  };
  // The multiplier 3 has no footage and is stored as 0 feet.
  const Case cases[] = {{0.25f, 32}, {0.5f, 16}, {1.0f, 8}, {2.0f, 4}, {4.0f, 2}, {3.0f, 0}};
  for (int n = 1; n <= 3; ++n) {
    for (const Case& c : cases) {
      SCOPED_TRACE("osc " + std::to_string(n) + " x" + std::to_string(c.multiplier));
      // Voice 2's object is removed for two of the cases, so its increments must keep their seeds.
      // It is recreated at 185.
      const bool withoutVoice2 = c.feet == 16 || c.feet == 0;
      if (withoutVoice2) CoreAudioModule.Voice2.reset();
      SeedIncrements(0.5f, 0.0f);
      a_.Param.fill(99);
      W().ChangeRange(n, c.multiplier);
      EXPECT_EQ(a_.Param[n - 1], c.feet);
      for (int v = 0; v < kVoiceCount; ++v) {
        // Dividing by the old range 0.5 and multiplying by the new one gives, for voice 0,
        // oscillator 1 at multiplier 2: 0.011 / 0.5 * 2 = 0.044.
        ExpectOnly(n, v, Seeded(v, n) / 0.5 * c.multiplier);
        if (CoreAudioModule.Voice(v)) {
          EXPECT_EQ(Oscillator(Object(v), n).Range, c.multiplier);
        }
      }
      if (withoutVoice2) CreateVoice(2);
    }
  }
}

// 8 feet is the range 1.0, so halving to 16 feet and returning must give back the held note's
// increment.
TEST_F(OscillatorPitch, FootageThereAndBackRestoresTheNote) {
  Press(69);
  const double at8 = V00.freq_OSC2;
  W().ChangeRange(2, 0.5f);
  EXPECT_DOUBLE_EQ(V00.freq_OSC2, at8 / 2);
  W().ChangeRange(2, 1.0f);
  EXPECT_DOUBLE_EQ(V00.freq_OSC2, at8);
  EXPECT_EQ(a_.Param[1], 8);
}

TEST_F(OscillatorPitch, FineTuneCentsFromTheCentredSlider) {
  struct Case {
    int16_t value;
    float cents;
  };
  // Slider values are negated: value -x maps to (x - 64)/64 * 100 cents below the centre and (x -
  // 64)/63 * 100 cents above it. So -32 gives -50 cents and -65 gives 100/63 cents.
  const Case cases[] = {{0, -100.0f},
                        {-32, -50.0f},
                        {-64, 0.0f},
                        {-65, static_cast<float>(1.0 / 63.0 * 100.0)},
                        {-127, 100.0f}};
  for (int n = 1; n <= 3; ++n) {
    for (const Case& c : cases) {
      SCOPED_TRACE("osc " + std::to_string(n) + " value " + std::to_string(c.value));
      if (c.value == -64) CoreAudioModule.Voice0.reset();
      SeedIncrements(1.0f, 25.0f);
      W().ChangeDetune(n, c.value);
      // Fine tunes are stored at parameters 9 to 11.
      EXPECT_EQ(a_.Param[8 + n], c.value);
      for (int v = 0; v < kVoiceCount; ++v) {
        // The increment loses the old 25-cent ratio and gains the new one.
        ExpectOnly(n, v,
                   Seeded(v, n) / allocation::CentsRatio(25.0f) * allocation::CentsRatio(c.cents));
        if (CoreAudioModule.Voice(v)) {
          EXPECT_EQ(Oscillator(Object(v), n).Detune, c.cents);
        }
      }
      if (c.value == -64) CreateVoice(0);
    }
  }
}

// Only the three voices with objects start at -30 cents. Voice 3's increments stay as seeded.
TEST_F(OscillatorPitch, MasterTuneMovesAllThreeOscillatorsAndStoresNothing) {
  CoreAudioModule.Voice3.reset();
  SeedIncrements(1.0f, 0.0f);
  for (int v = 0; v < 3; ++v) Object(v).MasterTune = -30.0f;
  a_.Param.fill(7);
  W().ChangeMasterTune(40.0f);
  for (int v = 0; v < kVoiceCount; ++v) {
    for (int n = 1; n <= 3; ++n) {
      const OscillatorVars o = Oscillator(Voice(v), n);
      if (v == 3) {
        EXPECT_EQ(o.freq, Seeded(v, n));
        continue;
      }
      EXPECT_EQ(o.freq,
                Seeded(v, n) / allocation::CentsRatio(-30.0f) * allocation::CentsRatio(40.0f));
      EXPECT_EQ(o.freq3, o.freq);
    }
    if (v < 3) {
      EXPECT_EQ(Object(v).MasterTune, 40.0f);
    }
  }
  for (int16_t p : a_.Param) EXPECT_EQ(p, 7);
  EXPECT_FALSE(a_.ChangeMode);
  // The same value again leaves the notes where they are.
  const double before = V00.freq_OSC1;
  W().ChangeMasterTune(40.0f);
  EXPECT_DOUBLE_EQ(V00.freq_OSC1, before);
}

TEST_F(OscillatorPitch, AnOscillatorNumberOutsideOneToThreeChangesNothing) {
  SeedIncrements(1.0f, 0.0f);
  a_.Param.fill(5);
  for (int n : {0, 4, -1}) {
    W().ChangeRange(n, 2.0f);
    W().ChangeDetune(n, -100);
    W().SetTranspose(n);
  }
  for (int16_t p : a_.Param) EXPECT_EQ(p, 5);
  // Any writes through the out-of-range numbers 0, 4 or -1 would fail here.
  for (int v = 0; v < kVoiceCount; ++v) ExpectOnly(0, v, 0.0);
  EXPECT_FALSE(a_.ChangeMode);
}

// A transposed held note plays what a note-on of the same key would play
// with that transpose: the same tuning row, footage, fine tune and master
// tune, bit for bit (there is no drift here).
TEST_F(OscillatorPitch, TransposeRebuildsTheHeldNoteFromTheNewRow) {
  for (int v = 0; v < kVoiceCount; ++v) {
    Object(v).MasterTune = 50.0f;
    Object(v).Range2 = 2.0f;
    Object(v).Detune2 = -12.5f;
  }
  Press(60);
  Press(64);
  // Voice 3's object is removed after the key presses, so only voices 0 to 2 are checked.
  CoreAudioModule.Voice3.reset();
  for (int32_t t : {12, -12, 7, 0}) {
    SCOPED_TRACE(t);
    W().OSC2_Transpose().CaptionValue = t;
    W().SetTranspose(2);
    // Oscillator transposes are stored at parameters 6 to 8, so oscillator 2 uses slot 7.
    EXPECT_EQ(a_.Param[7], t);
    for (int v = 0; v < 3; ++v) {
      const int32_t key = Object(v).MIDI_Note;
      const auto& row = allocation::TuningRow(a_, key, t);
      // The first entry of the tuning row gives the pitch. The next two give the bend limits in
      // cents, which are checked at 297 and 298.
      EXPECT_EQ(Voice(v).freq_OSC2,
                allocation::PitchIncrement(a_, row[0], 1.0, 50.0f, 2.0f, -12.5f))
          << v;
      EXPECT_EQ(Voice(v).freq2_OSC2, Voice(v).freq_OSC2);
      EXPECT_EQ(Voice(v).freq3_OSC2, Voice(v).freq_OSC2);
      EXPECT_EQ(Object(v).Transpose2, t);
      EXPECT_EQ(Voice(v).PitchBendCentMin2, row[1]);
      EXPECT_EQ(Voice(v).PitchBendCentMax2, row[2]);
    }
  }
  // The note-on of the same key agrees.
  W().OSC2_Transpose().CaptionValue = 5;
  W().SetTranspose(2);
  const double held = V00.freq_OSC2;
  // The key is released and pressed again, so a fresh note-on computes the increment. It must
  // equal the rebuilt one exactly.
  a_.DeallocateOsc(60);
  Press(60);
  EXPECT_EQ(Voice(a_.NoteOscillator[60]).freq_OSC2, held);
}

// After a transpose a master-tune move shifts the note by the move, as it
// does every other oscillator, so the three stay in tune with each other.
TEST_F(OscillatorPitch, TransposedNoteFollowsTheMasterTune) {
  for (int v = 0; v < kVoiceCount; ++v) Object(v).MasterTune = 30.0f;
  Press(69);
  W().OSC1_Transpose().CaptionValue = 12;
  W().SetTranspose(1);
  W().ChangeMasterTune(-20.0f);
  const auto& row = allocation::TuningRow(a_, 69, 12);
  // With osc 1 transposed up 12 and moved with osc 2 to -20 cents, osc 1 matches a fresh
  // computation and stays an octave above osc 2.
  EXPECT_NEAR(V00.freq_OSC1 / allocation::PitchIncrement(a_, row[0], 1.0, -20.0f, 1.0f, 0.0f), 1.0,
              1e-12);
  EXPECT_NEAR(V00.freq_OSC1 / V00.freq_OSC2, 2.0, 1e-12);
}

TEST_F(OscillatorPitch, TransposeFromAFileIsClampedAndShownClamped) {
  struct Case {
    int32_t stored;
    int32_t played;
  };
  // Stored transposes beyond ±12 are clamped to the nearer end: 300 gives 12 and -13 gives -12.
  for (const Case c : {Case{300, 12}, Case{-300, -12}, Case{13, 12}, Case{-13, -12}}) {
    SCOPED_TRACE(c.stored);
    NiceButton& field = W().OSC3_Transpose();
    field.ForceStatus(false);
    field.CaptionValue = c.stored;
    field.Caption = std::to_string(c.stored);
    W().SetTranspose(3);
    EXPECT_EQ(field.CaptionValue, c.played);
    EXPECT_EQ(field.Caption, std::to_string(c.played));
    EXPECT_FALSE(field.value);
    EXPECT_EQ(a_.Param[8], c.played);
    for (int v = 0; v < kVoiceCount; ++v) EXPECT_EQ(Object(v).Transpose3, c.played);
    // Every later note finds its row.
    Press(127);
    Press(0);
    a_.DeallocateOsc(127);
    a_.DeallocateOsc(0);
  }
}

// No key was pressed, so every voice rebuilds from key 0's row.
TEST_F(OscillatorPitch, TransposeOfAVoiceThatNeverPlayedUsesKeyZero) {
  W().OSC1_Transpose().CaptionValue = 3;
  W().SetTranspose(1);
  const auto& row = allocation::TuningRow(a_, 0, 3);
  for (int v = 0; v < kVoiceCount; ++v) {
    EXPECT_EQ(Voice(v).freq_OSC1, allocation::PitchIncrement(a_, row[0], 1.0, 0.0f, 1.0f, 0.0f));
  }
}

TEST_F(OscillatorPitch, CleverBendIsThePlugInsRatio) {
  // The centre value 8192 gives no bend, so the ratio is exactly 1.
  EXPECT_EQ(W().CleverBend(8192, -200.0, 200.0), 1.0);
  // The top value 16383 is checked only to 1e-4 against the full +200 cents.
  EXPECT_NEAR(W().CleverBend(16383, -200.0, 200.0), std::pow(2.0, 200.0 / 1200.0), 1e-4);
  EXPECT_NEAR(W().CleverBend(0, -200.0, 200.0), std::pow(2.0, -200.0 / 1200.0), 1e-12);
  // Where the key below sounds higher (an inverted tuning) a bend down rises.
  EXPECT_NEAR(W().CleverBend(0, 100.0, 200.0), std::pow(2.0, 100.0 / 1200.0), 1e-12);
}

}  // namespace
