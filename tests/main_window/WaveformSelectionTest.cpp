// The oscillators' waveform: the window, the edit buffer, the four voice
// sets, the field's text and tick, the steps with their wrap-around.
#include <string>

#include "LinkTestSupport.h"
#include "main_window/WaveformSelection.h"
#include "skin/MenuControls.h"

namespace {

// Adds helpers that read oscillator n's window value and wave-name field, and one check of every
// place a selection must reach.
class WaveformSelection : public LinkTest {
 protected:
  int32_t Window(int n) {
    // n of 1 or 2 reads its own member, and any other n reads CurrentWaveform3.
    return n == 1 ? W().CurrentWaveform1 : n == 2 ? W().CurrentWaveform2 : W().CurrentWaveform3;
  }
  WaveControlField& Field(int n) {
    return W().Find<WaveControlField>("OSC" + std::to_string(n) + "_WaveName");
  }
  void ExpectSelected(int n, int32_t w, const std::string& text) {
    EXPECT_EQ(Window(n), w);
    // The edit buffer keeps oscillator n's waveform at Param[2 + n], which is 3, 4 and 5 for
    // oscillators 1 to 3.
    EXPECT_EQ(a_.Param[2 + n], w);
    for (int v = 0; v < kVoiceCount; ++v) {
      EXPECT_EQ(Oscillator(Voice(v), n).CurrentWaveform, w) << v;
      // Each voice also gets the wave source index that GetWaveIndex answers for the number.
      EXPECT_EQ(Oscillator(Voice(v), n).WaveIndex, a_.GetWaveIndex(w)) << v;
    }
    EXPECT_EQ(Field(n).MenuSelection, w);
    EXPECT_EQ(Field(n).Text(), text);
  }
};

TEST_F(WaveformSelection, ANumberReachesWindowEditBufferVoicesAndField) {
  // All four voice sets, with or without their voice objects.
  CoreAudioModule.Voice2.reset();
  struct Case {
    int32_t base, delta;
    int32_t w;
    std::string text;
  };
  // Base plus delta gives the waveform number. The field text is that number plus one as two
  // digits, then the name: 9 shows "10: ANAPULSE_2", and 50 − 50 shows "01: SINE".
  const Case cases[] = {{9, 0, 9, "10: ANAPULSE_2"},
                        {0, 0, 0, "01: SINE"},
                        {80, 7, 87, "88: WHITE NOISE"},
                        {50, -50, 0, "01: SINE"}};
  for (int n = 1; n <= 3; ++n) {
    for (const Case& c : cases) {
      W().UpdateCurrentWaveform(c.base, c.delta, n);
      ExpectSelected(n, c.w, c.text);
    }
  }
  // The sine, noise and stored cycles each give their own source.
  EXPECT_EQ(V02.WaveIndex3, a_.GetWaveIndex(0));
  // The sine's source index is below zero.
  EXPECT_LT(a_.GetWaveIndex(0), 0);
}

TEST_F(WaveformSelection, TheOscillatorsAreIndependent) {
  W().UpdateCurrentWaveform(5, 0, 1);
  W().UpdateCurrentWaveform(6, 0, 3);
  W().UpdateCurrentWaveform(40, 2, 2);
  ExpectSelected(1, 5, "06: " + a_.WaveformName[5]);
  ExpectSelected(2, 42, "43: " + a_.WaveformName[42]);
  ExpectSelected(3, 6, "07: " + a_.WaveformName[6]);
}

// From 86, two steps up reach 87 and then wrap to 0. A step down from 0 wraps to 87, and the next
// gives 86. Oscillator 1 stays at 0.
TEST_F(WaveformSelection, StepsWrapAroundAtBothEnds) {
  W().UpdateCurrentWaveform(86, 0, 2);
  W().IncreaseWaveform(2);
  EXPECT_EQ(W().CurrentWaveform2, 87);
  W().IncreaseWaveform(2);
  ExpectSelected(2, 0, "01: SINE");
  W().DecreaseWaveform(2);
  ExpectSelected(2, 87, "88: WHITE NOISE");
  W().DecreaseWaveform(2);
  EXPECT_EQ(W().CurrentWaveform2, 86);
  EXPECT_EQ(W().CurrentWaveform1, 0);
}

TEST_F(WaveformSelection, ANumberThatIsNoWaveformIsBroughtIntoRangeEverywhere) {
  struct Case {
    int32_t base, delta, w;
  };
  // Sums outside the range are clamped, not wrapped: 200 gives 87 and -5 gives 0. Even at the
  // int32 limits plus or minus one, the result lands at the nearer end.
  for (const Case c : {Case{200, 0, 87}, Case{-5, 0, 0}, Case{87, 1, 87}, Case{2147483647, 1, 87},
                       Case{-2147483647 - 1, -1, 0}}) {
    SCOPED_TRACE(c.base);
    W().UpdateCurrentWaveform(c.base, c.delta, 1);
    ExpectSelected(1, c.w, main_window::WaveFieldText(a_, c.w));
  }
}

TEST_F(WaveformSelection, AnotherOscillatorNumberDoesNothing) {
  // Every Param is set to 1, so a write by an oscillator number outside 1 to 3 would show.
  a_.Param.fill(1);
  const std::string shown = Field(1).Text();
  W().UpdateCurrentWaveform(9, 0, 0);
  W().UpdateCurrentWaveform(9, 0, 4);
  W().IncreaseWaveform(4);
  W().DecreaseWaveform(0);
  for (int16_t p : a_.Param) EXPECT_EQ(p, 1);
  EXPECT_EQ(V00.CurrentWaveform1, 0);
  EXPECT_EQ(Field(1).Text(), shown);
}

}  // namespace
