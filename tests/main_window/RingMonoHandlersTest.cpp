// The ring modulator's sliders and its three-state selector, and the
// monophonic section: portamento, the mono switch, legato and the key
// priority radio group.
#include <gtest/gtest.h>

#include "HandlerTestSupport.h"

namespace {

constexpr double kRate = 44100.0;
constexpr double kTwoPi = 6.283185307179586;
// Turns a frequency in Hz into a phase step per sample at 44100 Hz; 160 Hz gives 160*2π/44100,
// about 0.0228.
double Increment(double hz) { return hz * kTwoPi / kRate; }

class RingMonoHandlers : public HandlerTest {};

// In each case the two numbers after the action are the parameter slot and its expected value; the
// depth slider's ends, -127 and -1270, give 0 and 1.
TEST_F(RingMonoHandlers, RingSlidersReachTheirVoices) {
  CoreAudioModule.Voice2.reset();
  // The rate slider's range follows the mode: off and slow share one range, 0 at its bottom and
  // 160 Hz at its top, while fast spans 120 to 4120 Hz.
  RunCases({
      {"no depth",
       nullptr,
       [&] { Slide("RDep_Slider", -127); },
       23,
       -127,
       {Var("RING_Depth", &VoiceVars::RING_Depth, 0.0, Reach::All)},
       [&] { EXPECT_EQ(a_.RING_Depth, 0.0f); }},
      {"full depth",
       nullptr,
       [&] { Slide("RDep_Slider", -1270); },
       23,
       -1270,
       {Var("RING_Depth", &VoiceVars::RING_Depth, 1.0, Reach::All, 1e-7)}},
      {"slow range top",
       [&] { a_.RING_Mode = 1; },
       [&] { Slide("RFreq_Slider", -1270); },
       24,
       -1270,
       {Var("RING_freq", &VoiceVars::RING_freq, Increment(160.0), Reach::Existing, 1e-12)}},
      {"off uses the slow range",
       [&] { a_.RING_Mode = 0; },
       [&] { Slide("RFreq_Slider", -127); },
       24,
       -127,
       {Var("RING_freq", &VoiceVars::RING_freq, 0.0, Reach::Existing)}},
      {"fast range bottom",
       [&] { a_.RING_Mode = 2; },
       [&] { Slide("RFreq_Slider", -127); },
       24,
       -127,
       {Var("RING_freq", &VoiceVars::RING_freq, Increment(120.0), Reach::Existing, 1e-12)}},
      {"fast range top",
       [&] { a_.RING_Mode = 2; },
       [&] { Slide("RFreq_Slider", -1270); },
       24,
       -1270,
       {Var("RING_freq", &VoiceVars::RING_freq, Increment(4120.0), Reach::Existing, 1e-12)}},
  });
}

// The two switches as one selector. Each row is a user click on one of
// them from a given state; the rate slider stands at its top.
TEST_F(RingMonoHandlers, TheRingSwitchesSelectOffSlowOrFast) {
  CoreAudioModule.Voice2.reset();  // the switches write every voice set anyway
  // The enum's values 0, 1 and 2 go straight into RING_Mode and Param[22], matching the modes of
  // the previous test.
  enum State { Off, Slow, Fast };
  struct Case {
    State from;
    const char* clicked;
    State to;
    double rate;  // RING_freq afterwards, -1 for "as it was"
  };
  // Clicking the lit switch turns the ring off and leaves the rate as it was; clicking the other
  // one lights it and recomputes the rate from the slider.
  const Case cases[] = {
      {Off, "RING_Slow_Button", Slow, Increment(160.0)},
      {Off, "RING_Fast_Button", Fast, Increment(4120.0)},
      {Slow, "RING_Slow_Button", Off, -1.0},
      {Slow, "RING_Fast_Button", Fast, Increment(4120.0)},
      {Fast, "RING_Slow_Button", Slow, Increment(160.0)},
      {Fast, "RING_Fast_Button", Off, -1.0},
  };
  // With the slider at -1270 the expected rates are the range tops, 160 Hz slow and 4120 Hz fast.
  Slide("RFreq_Slider", -1270);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.clicked) + " from " + std::to_string(c.from));
    NiceButton& slow = W().RING_Slow_Button();
    NiceButton& fast = W().RING_Fast_Button();
    // Each case rebuilds its starting state, since the previous case's click has changed the
    // switches, modes and rates.
    slow.ForceStatus(c.from == Slow);
    fast.ForceStatus(c.from == Fast);
    a_.RING_Mode = c.from;
    a_.Param[22] = static_cast<int16_t>(c.from);
    for (int v = 0; v < kVoiceCount; ++v) {
      Voice(v).RING_mode = c.from;
      // 0.5 is a marker rate, so a case expecting -1 can see that nothing rewrote it.
      Voice(v).RING_freq = 0.5;
    }
    Click(ButtonNamed(c.clicked));
    EXPECT_EQ(slow.value, c.to == Slow);
    EXPECT_EQ(fast.value, c.to == Fast);
    EXPECT_EQ(a_.RING_Mode, c.to);
    EXPECT_EQ(a_.Param[22], c.to);
    for (int v = 0; v < kVoiceCount; ++v) {
      EXPECT_EQ(Voice(v).RING_mode, c.to) << v;
      EXPECT_NEAR(Voice(v).RING_freq, c.rate < 0 ? 0.5 : c.rate, 1e-12) << v;
    }
  }
  // The slow switch's handler run while it is unlit and FAST lit changes
  // nothing; its edited check still runs.
  W().RING_Fast_Button().ForceStatus(true);
  W().RING_Slow_Button().ForceStatus(false);
  a_.RING_Mode = 2;
  a_.Param[22] = 2;
  for (int v = 0; v < kVoiceCount; ++v) Voice(v).RING_mode = 2;
  // No Var is listed, and slot 22 must still read 2 after the press.
  RunCase({"slow pressed unlit while fast is lit",
           nullptr,
           [&] { W().RING_Slow_Button().OutsidePress(); },
           22,
           2,
           {},
           [&] {
             EXPECT_TRUE(W().RING_Fast_Button().value);
             EXPECT_EQ(a_.RING_Mode, 2);
             for (int v = 0; v < kVoiceCount; ++v) EXPECT_EQ(Voice(v).RING_mode, 2) << v;
           }});
}

// Glide1 is the reciprocal of the slider's magnitude and Glide2 its complement: -2 gives 0.5 and
// 0.5, and -10000 gives 0.0001 and 0.9999.
TEST_F(RingMonoHandlers, PortamentoSetsTheGlideWeightsOfEveryVoiceSet) {
  CoreAudioModule.Voice2.reset();
  struct Case {
    int value;
    float glide1;
    float glide2;
  };
  for (const Case& c :
       {Case{-1, 1.0f, 0.0f}, Case{-2, 0.5f, 0.5f}, Case{-10000, 0.0001f, 0.9999f}}) {
    RunCase({"portamento " + std::to_string(c.value),
             nullptr,
             [&] { Slide("Porta_Slider", c.value); },
             20,
             static_cast<int16_t>(c.value),
             {Var("Glide1", &VoiceVars::Glide1, c.glide1, Reach::All),
              Var("Glide2", &VoiceVars::Glide2, c.glide2, Reach::All)},
             [&] {
               // Portamento holds the same number as Glide1.
               EXPECT_EQ(a_.Portamento, c.glide1);
               EXPECT_EQ(a_.Glide1, c.glide1);
               EXPECT_EQ(a_.Glide2, c.glide2);
             }});
  }
}

TEST_F(RingMonoHandlers, MonoSilencesTheVoicesAndJoinsVoices1And2ToVoice0) {
  // At -4 the weights are 0.25 and 0.75, which mono takes on below; switching mono off later
  // brings 0.001 and 0.999.
  Slide("Porta_Slider", -4);
  // Each voice is sounding, with rates scaled by v+1: voice 0 has 0.01 and 0.03, and voice 3 has
  // 0.04 and 0.12, so any copy between voices shows.
  for (int v = 0; v < kVoiceCount; ++v) {
    Voice(v).SetStage(StageSustain);
    Voice(v).amp2 = 0.5f;
    Voice(v).freq_OSC1 = 0.01 * (v + 1);
    Voice(v).freq2_OSC3 = 0.03 * (v + 1);
  }
  // The allocation queue holds all four voices before, and must be empty once mono is on.
  a_.VOICE_FIFO = {0, 1, 2, 3};
  RunCase({"mono on",
           nullptr,
           [&] { PressButton("MONO_Button", true); },
           18,
           1,
           {Var("monoMode", &VoiceVars::monoMode, 1, Reach::All),
            Var("Glide1", &VoiceVars::Glide1, 0.25f, Reach::All),
            Var("Glide2", &VoiceVars::Glide2, 0.75f, Reach::All)},
           [&] {
             EXPECT_TRUE(a_.MonoMode);
             EXPECT_TRUE(a_.VOICE_FIFO.empty());
             for (int v = 0; v < kVoiceCount; ++v) {
               EXPECT_EQ(Voice(v).Stage(), StageIdle) << v;
               EXPECT_EQ(Voice(v).amp2, 0.0f) << v;
             }
             // Voices 1 and 2 take voice 0's oscillator-1 rate, 0.01, and voice 2 also its
             // oscillator-3 rate, 0.03 in place of 0.09; voice 3 keeps 0.04 and 0.12.
             EXPECT_EQ(V01.freq_OSC1, 0.01);
             EXPECT_EQ(V02.freq_OSC1, 0.01);
             EXPECT_EQ(V02.freq2_OSC3, 0.03);
             EXPECT_EQ(V03.freq_OSC1, 0.04);
             EXPECT_EQ(V03.freq2_OSC3, 0.12);
           }});
  RunCase({"mono off",
           nullptr,
           [&] { PressButton("MONO_Button", false); },
           18,
           0,
           {Var("monoMode", &VoiceVars::monoMode, 0, Reach::All),
            Var("Glide1", &VoiceVars::Glide1, 0.001f, Reach::All),
            Var("Glide2", &VoiceVars::Glide2, 0.999f, Reach::All)},
           [&] { EXPECT_FALSE(a_.MonoMode); }});
  // Portamento in poly mode replaces the poly weights.
  Slide("Porta_Slider", -2);
  // The -2 slider gives 0.5, replacing the 0.001 poly weight.
  EXPECT_EQ(V03.Glide1, 0.5f);
}

TEST_F(RingMonoHandlers, LegatoIsASettingOfTheAllocationOnly) {
  // A sustained voice with a marked glide weight shows that switching legato touches neither.
  V00.SetStage(StageSustain);
  V00.Glide1 = 0.125f;
  RunCase({"legato on",
           nullptr,
           [&] { PressButton("LEGATO_Button", true); },
           19,
           1,
           {},
           [&] {
             EXPECT_TRUE(a_.Legato);
             EXPECT_EQ(V00.Stage(), StageSustain);
             EXPECT_EQ(V00.Glide1, 0.125f);
           }});
  PressButton("LEGATO_Button", false);
  EXPECT_FALSE(a_.Legato);
  // Switching legato off clears both the flag and parameter slot 19.
  EXPECT_EQ(a_.Param[19], 0);
  V00.SetStage(StageIdle);
}

TEST_F(RingMonoHandlers, KeyPriorityButtonsActAsOneRadioGroup) {
  const char* names[] = {"Key_Low_Button", "Key_High_Button", "Key_Last_Button"};
  for (int own = 0; own < 3; ++own) {
    // All three are lit before each click, so the click must turn off the other two.
    for (const char* n : names) ButtonNamed(n).ForceStatus(true);
    RunCase({names[own],
             nullptr,
             [&] { Click(ButtonNamed(names[own])); },
             21,
             static_cast<int16_t>(own + 1),
             {},
             [&] {
               for (int j = 0; j < 3; ++j) EXPECT_EQ(ButtonNamed(names[j]).value, j == own);
               // The mode is the button's position plus one: low 1, high 2, last 3.
               EXPECT_EQ(a_.MonoKeyMode, own + 1);
             }});
  }
  // Pressed from outside while unlit: its code is set, the others are left.
  ButtonNamed("Key_Last_Button").ForceStatus(true);
  ButtonNamed("Key_Low_Button").ForceStatus(false);
  ButtonNamed("Key_Low_Button").OutsidePress();
  EXPECT_EQ(a_.MonoKeyMode, 1);
  EXPECT_EQ(a_.Param[21], 1);
  // The mode says low, yet last keeps its light and low stays unlit.
  EXPECT_TRUE(ButtonNamed("Key_Last_Button").value);
  EXPECT_FALSE(ButtonNamed("Key_Low_Button").value);
}

}  // namespace
