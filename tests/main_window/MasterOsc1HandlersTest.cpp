// The master section and oscillator 1: sliders, the footage radio group,
// the number fields and their arrows, the waveform menu through the pop-up
// seam, and the labels whose double click resets a slider, on a fake tick
// clock.
#include <gtest/gtest.h>

#include "HandlerTestSupport.h"
#include "platform/StaticText.h"
#include "skin/MenuControls.h"
#include "skin/SkinPictures.h"

namespace {

// Ticks within which a second press on a label counts as a double click; set on the window, and
// measured on the fixture's tick clock.
constexpr int32_t kDoubleClickTicks = 30;

class MasterOsc1Handlers : public HandlerTest {
 protected:
  // Voice 2 has no voice object, which is why the per-voice checks below loop over voices 0, 1 and
  // 3 only.
  MasterOsc1Handlers() {
    CoreAudioModule.Voice2.reset();
    W().doubleClickTime = kDoubleClickTicks;
  }
  // The tune in cents that the master tune slider last gave voice object v.
  float MasterTune(int v) { return Object(v).MasterTune; }
};

TEST_F(MasterOsc1Handlers, MasterSlidersReachTheEngine) {
  // Volume runs from -127, silent, to -1270, full, and the window's MasterVolume follows it; the
  // drift slider maps 0 to no drift and -127 to 127/14000 while writing no voice variable.
  RunCases({
      {"silent",
       nullptr,
       [&] { Slide("Volume_Slider", -127); },
       17,
       -127,
       {Var("MasterAmp", &VoiceVars::MasterAmp, 0.0, Reach::Existing)},
       [&] { EXPECT_EQ(W().MasterVolume, 0.0f); }},
      {"some volume",
       nullptr,
       [&] { Slide("Volume_Slider", -635); },
       17,
       -635,
       {Var("MasterAmp", &VoiceVars::MasterAmp, 0.2218487, Reach::Existing, 1e-6)}},
      {"full volume",
       nullptr,
       [&] { Slide("Volume_Slider", -1270); },
       17,
       -1270,
       {Var("MasterAmp", &VoiceVars::MasterAmp, 1.0, Reach::Existing, 1e-7)},
       [&] { EXPECT_FLOAT_EQ(W().MasterVolume, 1.0f); }},
      {"no drift",
       nullptr,
       [&] { Slide("ANA_Slider", 0); },
       16,
       0,
       {},
       [&] { EXPECT_EQ(a_.AnaLevel, 0.0); }},
      {"full drift",
       nullptr,
       [&] { Slide("ANA_Slider", -127); },
       16,
       -127,
       {},
       [&] { EXPECT_DOUBLE_EQ(a_.AnaLevel, 127.0 / 14000.0); }},
  });
  // Master tune centres on slider value -64, 0 cents. The scale is not symmetric: -65, one step
  // above, gives 100/63 cents and -127 gives 100, while 0, 64 steps below, gives -100, so each
  // step below the centre is 100/64 cents.
  struct Tune {
    int value;
    float cents;
  };
  for (const Tune& t :
       {Tune{0, -100.0f}, Tune{-64, 0.0f}, Tune{-65, 100.0f / 63.0f}, Tune{-127, 100.0f}}) {
    RunCase({"tune " + std::to_string(t.value),
             nullptr,
             [this, t] { Slide("Tune_Slider", t.value); },
             15,
             static_cast<int16_t>(t.value),
             {},
             [this, t] {
               // Every existing voice object gets the same tune.
               for (int v : {0, 1, 3}) EXPECT_FLOAT_EQ(MasterTune(v), t.cents) << v;
             }});
  }
}

TEST_F(MasterOsc1Handlers, Oscillator1ControlsGoThroughTheLinkForOscillator1) {
  // The level the slider showed when the window was made.
  EXPECT_NEAR(W().OSC1_Level, 0.000114033, 1e-8);
  // Fine tune uses the master tune's scale, -65 giving 100/63 cents, and moves only oscillator 1:
  // oscillator 2's detune stays 0. The level reaches only voices with an object, the
  // sub-oscillator rows every voice set; the octave switch stores 4 when lit and 2 when not.
  RunCases({
      {"fine tune",
       nullptr,
       [&] { Slide("OSC1_Fine_Tune_Slider", -65); },
       9,
       -65,
       {},
       [&] {
         for (int v : {0, 1, 3}) EXPECT_FLOAT_EQ(Object(v).Detune1, 100.0f / 63.0f) << v;
         EXPECT_EQ(Object(0).Detune2, 0.0f);
       }},
      {"level",
       nullptr,
       [&] { Slide("OSC1_Level_Slider", -699); },
       12,
       -699,
       {Var("Level1", &VoiceVars::Level1, 0.0866494, Reach::Existing, 1e-6)},
       [&] { EXPECT_NEAR(W().OSC1_Level, 0.0866494, 1e-6); }},
      {"transpose",
       nullptr,
       [&] { PressNumber("OSC1_Transpose", -5); },
       6,
       -5,
       {},
       [&] {
         for (int v : {0, 1, 3}) EXPECT_EQ(Object(v).Transpose1, -5) << v;
       }},
      {"sub-oscillator level",
       nullptr,
       [&] { PressNumber("SubOSC1_Led", 127); },
       69,
       127,
       {Var("SubLev1", &VoiceVars::SubLev1, 1.0, Reach::All)}},
      {"sub-oscillator two octaves down",
       nullptr,
       [&] { PressButton("SubOSC1_Octave_Led", true); },
       72,
       4,
       {Var("SubOct1", &VoiceVars::SubOct1, 4, Reach::All)}},
      {"sub-oscillator one octave down",
       nullptr,
       [&] { PressButton("SubOSC1_Octave_Led", false); },
       72,
       2,
       {Var("SubOct1", &VoiceVars::SubOct1, 2, Reach::All)}},
  });
}

TEST_F(MasterOsc1Handlers, FootageButtonsActAsOneRadioGroup) {
  // The five footage buttons from 32 feet down to 2; the multiplier is 8 divided by the footage,
  // so 16 feet gives 0.5 and 2 feet gives 4.
  const std::string names[] = {"OSC1_32_Button", "OSC1_16_Button", "OSC1_8_Button", "OSC1_4_Button",
                               "OSC1_2_Button"};
  const int16_t feet[] = {32, 16, 8, 4, 2};
  const float multiplier[] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(names[i]);
    // All five are lit before each press, so the check below proves the press unlights every other
    // button.
    for (const std::string& other : names) ButtonNamed(other).ForceStatus(true);
    RunCase({names[i],
             nullptr,
             [&] { PressButton(names[i], true); },
             0,
             feet[i],
             {},
             [&] {
               // Only the pressed button stays lit.
               for (int j = 0; j < 5; ++j) EXPECT_EQ(ButtonNamed(names[j]).value, i == j);
               for (int v : {0, 1, 3}) EXPECT_EQ(Object(v).Range1, multiplier[i]) << v;
             }});
  }
  // A press from outside while the button is unlit changes nothing.
  ButtonNamed("OSC1_8_Button").ForceStatus(true);
  a_.Param[0] = 2;
  ButtonNamed("OSC1_32_Button").OutsidePress();
  EXPECT_EQ(a_.Param[0], 2);
  EXPECT_TRUE(ButtonNamed("OSC1_8_Button").value);
  // Still 4, left by the loop's last pass at 2 feet.
  EXPECT_EQ(Object(0).Range1, 4.0f);
  // The user's press on the lit button applies it again.
  Click(ButtonNamed("OSC1_8_Button"));
  EXPECT_EQ(a_.Param[0], 8);
  EXPECT_EQ(Object(0).Range1, 1.0f);
  // Applying the 8-foot button also unlights the 2-foot button the loop left lit.
  EXPECT_FALSE(ButtonNamed("OSC1_2_Button").value);
}

// The arrows of the three number fields of this set: each step within the
// field's range shows the new number on the field, unlit (or, for the bend
// range, lit as the bend release is), and presses it once; at the limit
// nothing happens.
TEST_F(MasterOsc1Handlers, ArrowsStepTheirFieldWithinItsRange) {
  // One arrow press: the field, the arrow, the starting number, the bend release before the step,
  // the number expected after it, and whether the field is lit.
  struct Case {
    const char* field;
    std::function<void()> arrow;
    int32_t from;
    bool release;  // App.PB_Release before the step
    int32_t to;    // == from: no step
    bool lit;
  };
  // The limits these cases reach: oscillator transpose -12 to 12, the global transpose -24 to 24,
  // the bend range 1 to 64; a case whose to equals its from is a press at the limit.
  const Case cases[] = {
      {"OSC1_Transpose", [&] { W().OSC1_Transp_Up_Button().OutsidePress(); }, 11, false, 12, false},
      {"OSC1_Transpose", [&] { W().OSC1_Transp_Up_Button().OutsidePress(); }, 12, false, 12, false},
      {"OSC1_Transpose", [&] { W().OSC1_Transp_Dn_Button().OutsidePress(); }, -11, false, -12,
       false},
      {"OSC1_Transpose", [&] { W().OSC1_Transp_Dn_Button().OutsidePress(); }, -12, false, -12,
       false},
      {"OSC1_Transpose", [&] { W().OSC1_Transp_Dn_Button().OutsidePress(); }, 1, false, 0, false},
      {"TransposeField", [&] { W().TransposeArrows().Up(); }, 4, false, 5, false},
      {"TransposeField", [&] { W().TransposeArrows().Up(); }, 24, false, 24, false},
      {"TransposeField", [&] { W().TransposeArrows().Down(); }, -24, false, -24, false},
      {"TransposeField", [&] { W().TransposeArrows().Down(); }, 0, false, -1, false},
      {"BendRangeField", [&] { W().BendRangeArrows().Up(); }, 2, true, 3, true},
      {"BendRangeField", [&] { W().BendRangeArrows().Up(); }, 2, false, 3, false},
      {"BendRangeField", [&] { W().BendRangeArrows().Up(); }, 64, false, 64, false},
      {"BendRangeField", [&] { W().BendRangeArrows().Down(); }, 1, true, 1, true},
      {"BendRangeField", [&] { W().BendRangeArrows().Down(); }, 2, false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " from " + std::to_string(c.from));
    NiceButton& field = ButtonNamed(c.field);
    field.CaptionValue = c.from;
    // A caption no step produces, so an unchanged caption shows no step ran.
    field.Caption = "?";
    field.ForceStatus(c.lit);
    a_.PB_Release = c.release ? 1 : 0;
    const int64_t before = W().HandlerCalls();
    c.arrow();
    const bool stepped = c.to != c.from;
    EXPECT_EQ(field.CaptionValue, c.to);
    EXPECT_EQ(field.Caption, stepped ? std::to_string(c.to) : "?");
    EXPECT_EQ(field.value, c.lit);
    // The arrow's own handler, then the field's when it stepped.
    EXPECT_EQ(W().HandlerCalls(), before + (stepped ? 2 : 1));
  }
  // The field's handler stored what the arrow showed.
  EXPECT_EQ(a_.Param[45], 1);
  EXPECT_EQ(a_.Param[44], 0);
  // Each value comes from the last stepping case of its field: the bend range went 2 to 1, the
  // global transpose 0 to -1, and oscillator 1's transpose 1 to 0.
  EXPECT_EQ(a_.Param[47], -1);
  EXPECT_EQ(a_.GlobalTranspose, -1);
  EXPECT_EQ(a_.Param[6], 0);
  EXPECT_EQ(Object(0).Transpose1, 0);
}

TEST_F(MasterOsc1Handlers, TheWaveformMenuListsTheWaveformsAndMovesOscillator1) {
  W().OSC1_WaveName_Open();  // again, now that the waveform names are loaded
  WaveControlField& field = W().OSC1_WaveName();
  // Puts oscillator 1 on waveform 7, which the dismissed menu must tick and leave in place.
  W().UpdateCurrentWaveform(7, 0, 1);
  {
    MenuAnswer dismissed;
    EXPECT_TRUE(field.MouseDown(60, 4));
    // 88 entries: the texts number the waveforms from 01 and the tags count from 00, so the last
    // entry reads Waveform 88 with tag 87.
    ASSERT_EQ(dismissed.texts.size(), 88u);
    EXPECT_EQ(dismissed.texts[0], "Waveform 01: " + a_.WaveformName[0]);
    EXPECT_EQ(dismissed.tags[0], "00");
    EXPECT_EQ(dismissed.texts[87], "Waveform 88: WHITE NOISE");
    EXPECT_EQ(dismissed.tags[87], "87");
    EXPECT_EQ(dismissed.checked, std::vector<int>{7});
    EXPECT_EQ(dismissed.at, QPoint(W().Left() + field.Left(), W().Top() + field.Top()));
  }
  EXPECT_EQ(W().CurrentWaveform1, 7);
  RunCase({"waveform 13 chosen",
           nullptr,
           [&] {
             // Tag 12 is the thirteenth waveform: stored as 12, shown on the field as 13 with its
             // name.
             MenuAnswer menu("12");
             field.MouseDown(1, 1);
           },
           3,
           12,
           {Var("CurrentWaveform1", &VoiceVars::CurrentWaveform1, 12, Reach::All)},
           [&] {
             EXPECT_EQ(W().CurrentWaveform1, 12);
             EXPECT_EQ(field.MenuSelection, 12);
             EXPECT_EQ(field.Text(), "13: " + a_.WaveformName[12]);
             EXPECT_EQ(W().CurrentWaveform2, 0);
           }});
  // The step arrows wrap around, and the menu follows them.
  W().UpdateCurrentWaveform(87, 0, 1);
  // One step up from the last waveform, 87, wraps to 0, and one step down from 0 wraps back to 87.
  W().OSC1_WaveIndexUp().OutsidePress();
  EXPECT_EQ(W().CurrentWaveform1, 0);
  W().OSC1_WaveIndexDown().OutsidePress();
  EXPECT_EQ(W().CurrentWaveform1, 87);
  MenuAnswer after;
  field.MouseDown(1, 1);
  EXPECT_EQ(after.checked, std::vector<int>{87});
}

// The labels share one click time: a press within the double-click time of
// the last press on any of them is a double click and resets its slider.
TEST_F(MasterOsc1Handlers, LabelsResetTheirSliderOnADoubleClick) {
  platform::StaticText& tun = W().Master_Text1();
  platform::StaticText& osc1Tun = W().OSC1_Text1();
  platform::StaticText& osc1Lev = W().OSC1_Text2();
  struct Press {
    platform::StaticText* label;
    int32_t ticksAfterLast;
    bool resets;
  };
  struct Case {
    const char* what;
    std::vector<Press> presses;
  };
  // Exactly 30 ticks apart still counts and 31 does not; presses on different labels count as
  // well, since the click time is shared.
  const Case cases[] = {
      {"exactly the double-click time apart", {{&tun, 0, false}, {&tun, kDoubleClickTicks, true}}},
      {"one tick more", {{&tun, 0, false}, {&tun, kDoubleClickTicks + 1, false}}},
      {"three quick presses", {{&osc1Tun, 0, false}, {&osc1Tun, 5, true}, {&osc1Tun, 5, true}}},
      {"one label then another", {{&osc1Tun, 0, false}, {&osc1Lev, 10, true}}},
      {"an oscillator label then the master's", {{&osc1Lev, 0, false}, {&tun, 10, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Press& p : c.presses) {
      // A first press comes 1000 ticks on, far past the double-click time, so it never counts as a
      // second click.
      ticks_.Advance(p.ticksAfterLast == 0 ? 1000 : p.ticksAfterLast);
      // The slider already at its default: a reset still runs its handler.
      Slide("Tune_Slider", -64);
      Slide("OSC1_Fine_Tune_Slider", -64);
      Slide("OSC1_Level_Slider", -699);
      // Zeroed after the slides: a reset moves the slider to its default and its handler stores
      // that value, -64 or -699, never 0, so a nonzero parameter means that label's reset ran.
      a_.Param[15] = a_.Param[9] = a_.Param[12] = 0;
      EXPECT_TRUE(p.label->MouseDown(3, 3));
      // Every press, double click or not, records its tick, so a third quick press is measured
      // from the second.
      EXPECT_EQ(W().clickTicks, ticks_.Now());
      EXPECT_EQ(a_.Param[15] != 0, p.resets && p.label == &tun);
      EXPECT_EQ(a_.Param[9] != 0, p.resets && p.label == &osc1Tun);
      EXPECT_EQ(a_.Param[12] != 0, p.resets && p.label == &osc1Lev);
    }
  }
  // The resets leave the sliders at their defaults.
  EXPECT_EQ(W().Tune_Slider().Value(), -64);
  EXPECT_EQ(W().OSC1_Level_Slider().Value(), -699);
}

TEST_F(MasterOsc1Handlers, LabelsAndArrowsShowTheHandOverThem) {
  W().Master_Text1().MouseEnter();
  EXPECT_EQ(platform::ApplicationCursor(), FingerPointer());
  W().Master_Text1().MouseExit();
  EXPECT_EQ(platform::ApplicationCursor(), platform::MouseCursor::StandardPointer());
  W().TransposeArrows().MouseEnter();
  EXPECT_EQ(platform::ApplicationCursor(), FingerPointer());
  // Leaving a different control from the one entered still restores the standard pointer.
  W().BendRangeArrows().MouseExit();
  EXPECT_EQ(platform::ApplicationCursor(), platform::MouseCursor::StandardPointer());
  W().OSC1_Text2().MouseEnter();
  EXPECT_EQ(platform::ApplicationCursor(), FingerPointer());
  // Entering a label also puts the hand on the window's content widget.
  EXPECT_EQ(W().Content().cursor().shape(), FingerPointer()->Cursor().shape());
  W().OSC1_Text2().MouseExit();
  // The window keeps the hand; only the application's cursor goes back.
  EXPECT_EQ(W().Content().cursor().shape(), FingerPointer()->Cursor().shape());
  // Clears the application cursor this test left set.
  platform::SetApplicationCursor(nullptr);
}

}  // namespace
