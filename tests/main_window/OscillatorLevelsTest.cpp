// Oscillator levels, sub-oscillators, the modulation matrix and pan: what
// each writes into the edit buffer, the window and the voices, and which
// voices it writes.
#include <cmath>
#include <string>

#include "LinkTestSupport.h"
#include "platform/Slider.h"

namespace {

using OscillatorLevels = LinkTest;

// The expected level is (1 - log10(11 - (-value)/127)) / 3. For -127 that is 11 - 1 = 10, log10 =
// 1, so the level is 0. For -1270 it is 11 - 10 = 1, log10 = 0, so the level is 1/3.
TEST_F(OscillatorLevels, LevelIsAThirdOfTheLogTaperInWindowAndExistingVoices) {
  struct Case {
    int16_t value;
    float level;
  };
  const Case cases[] = {{-127, 0.0f},
                        {-1270, static_cast<float>(1.0 / 3.0)},
                        {-699, 0.0866490f},
                        {-1143, 0.2329900f}};
  for (int n = 1; n <= 3; ++n) {
    float& windowLevel = n == 1 ? W().OSC1_Level : n == 2 ? W().OSC2_Level : W().OSC3_Level;
    for (const Case& c : cases) {
      SCOPED_TRACE("osc " + std::to_string(n) + " value " + std::to_string(c.value));
      // Voice 1's object is removed, and its level is set to the sentinel -1. The check at 35 then
      // shows that voice 1's level is left alone. CreateVoice at 36 restores voice 1 for the next
      // case.
      CoreAudioModule.Voice1.reset();
      Oscillator(V01, n).Level = -1.0f;
      W().ChangeLevel(static_cast<int16_t>(n), c.value);
      // Levels are stored at parameter 11 + n, so oscillators 1 to 3 use slots 12 to 14.
      EXPECT_EQ(a_.Param[11 + n], c.value);
      EXPECT_NEAR(windowLevel, c.level, 1e-6);
      // Exact equality, beyond the tolerance above, requires the window to compute the float from
      // this same double expression.
      EXPECT_EQ(windowLevel, static_cast<float>((1.0 - std::log10(11.0 - -c.value / 127.0)) / 3));
      for (int v : {0, 2, 3}) EXPECT_EQ(Oscillator(Voice(v), n).Level, windowLevel) << v;
      EXPECT_EQ(Oscillator(V01, n).Level, -1.0f);
      CreateVoice(1);
    }
  }
}

// Sub-oscillator levels go to parameters 69 to 71 and octaves to 72 to 74. A level of 64 reaches
// the voices as 64/127, about 0.503937.
TEST_F(OscillatorLevels, SubOscillatorLevelAndOctaveReachAllFourVoiceSets) {
  // Written whether or not the voice objects exist.
  CoreAudioModule.Release();
  for (int n = 1; n <= 3; ++n) {
    for (int32_t level : {0, 64, 127}) {
      W().UpdateSubOscillator(n, level);
      EXPECT_EQ(a_.Param[68 + n], level);
      for (int v = 0; v < kVoiceCount; ++v) {
        EXPECT_EQ(Oscillator(Voice(v), n).SubLev, static_cast<float>(level / 127.0));
      }
    }
    for (int32_t octave : {4, 2}) {
      W().UpdateSubOscillatorOctave(n, octave);
      EXPECT_EQ(a_.Param[71 + n], octave);
      for (int v = 0; v < kVoiceCount; ++v) EXPECT_EQ(Oscillator(Voice(v), n).SubOct, octave);
    }
  }
  // After the loops, the last level written to each oscillator was 127, so voice 2 holds 1.0.
  EXPECT_EQ(V02.SubLev3, 1.0f);
  EXPECT_EQ(V02.SubLev1, 1.0f);
}

// The amounts alternate in sign and differ per slot: k=1 gives 62, k=2 gives -62 and k=18 gives
// -46. A swapped cell would therefore show. They are stored at parameter 47 + k, and voice 0 is
// checked even though its object was removed.
TEST_F(OscillatorLevels, EachModulationAmountGoesToItsOwnCell) {
  CoreAudioModule.Voice0.reset();
  for (uint8_t k = 1; k <= 18; ++k) {
    const int32_t amount = k % 2 == 0 ? -64 + k : 63 - k;
    W().UpdateModSwitch(k, amount);
    EXPECT_EQ(a_.Param[47 + k], amount);
  }
  for (int v = 0; v < kVoiceCount; ++v) {
    for (int k = 1; k <= 18; ++k) {
      EXPECT_EQ(ModAmount(Voice(v), k), k % 2 == 0 ? -64 + k : 63 - k) << v << " " << k;
    }
  }
}

// Oscillator numbers 0 and 4 fall outside 1..3, and matrix slots 0 and 19 fall outside 1..18. The
// fill value 11 shows that no parameter was written.
TEST_F(OscillatorLevels, OutOfRangeNumbersChangeNothingNotEvenTheEditBuffer) {
  a_.Param.fill(11);
  const float level = W().OSC1_Level;  // as the slider's Open left it
  for (int n : {0, 4}) {
    W().ChangeLevel(static_cast<int16_t>(n), -700);
    W().UpdateSubOscillator(n, 100);
    W().UpdateSubOscillatorOctave(n, 4);
  }
  W().UpdateModSwitch(0, 20);
  W().UpdateModSwitch(19, 20);
  for (int16_t p : a_.Param) EXPECT_EQ(p, 11);
  for (int v = 0; v < kVoiceCount; ++v) {
    EXPECT_EQ(Voice(v).Level1, 0.0f);
    EXPECT_EQ(Voice(v).SubOct3, 0);
    EXPECT_EQ(Voice(v).ModSW18, 0);
  }
  EXPECT_EQ(W().OSC1_Level, level);
  EXPECT_FALSE(a_.ChangeMode);
}

TEST_F(OscillatorLevels, PanFollowsTheSliderInTheExistingVoices) {
  struct Case {
    int value;
    float pan;
  };
  CoreAudioModule.Voice3.reset();
  V03.pan = 0.25f;
  a_.Param.fill(3);
  // A slider value of 64 gives 64/127, about 0.503937.
  for (const Case c : {Case{0, 0.0f}, Case{127, 1.0f}, Case{64, 0.503937f}}) {
    // Clearing the handler means only SetPan runs, so the parameter fill shows that SetPan writes
    // no parameter.
    W().PanSlider().ValueChanged = nullptr;
    W().PanSlider().SetValue(c.value);
    W().SetPan();
    for (int v = 0; v < 3; ++v) EXPECT_NEAR(Voice(v).pan, c.pan, 1e-6) << c.value;
    EXPECT_EQ(V00.pan, static_cast<float>(c.value / 127.0));
    // Voice 3's object was removed, so its pan keeps the 0.25 set above.
    EXPECT_EQ(V03.pan, 0.25f);
  }
  // The pan slider's handler keeps the parameter, not SetPan.
  for (int16_t p : a_.Param) EXPECT_EQ(p, 3);
}

}  // namespace
