// Oscillators 2 and 3: the same table of cases for each, as oscillator 1's:
// sliders, the footage radio group, the transpose field and its arrows, the
// sub-oscillator, the waveform field's menu through the pop-up seam and its
// arrows, and the labels whose double click resets a slider, on a fake tick
// clock. Each oscillator's handlers reach only its own parameters, voice
// variables and controls.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "HandlerTestSupport.h"
#include "platform/StaticText.h"
#include "skin/MenuControls.h"
#include "skin/SkinPictures.h"

namespace {

constexpr int32_t kDoubleClickTicks = 30;

std::string Osc(int n, const std::string& rest) { return "OSC" + std::to_string(n) + rest; }
std::string Sub(int n, const std::string& rest) { return "SubOSC" + std::to_string(n) + rest; }

class Osc23Handlers : public HandlerTest, public testing::WithParamInterface<int> {
 protected:
  Osc23Handlers() {
    CoreAudioModule.Voice2.reset();
    W().doubleClickTime = kDoubleClickTicks;
  }

  int N() const { return GetParam(); }
  // The other oscillator of the two.
  int Other() const { return N() == 2 ? 3 : 2; }

  // A voice variable of oscillator n, as the rows of HandlerTest expect it.
  template <class T>
  VoiceValue OscVar(const std::string& name, int n, T& (*field)(OscillatorVars&), double expected,
                    Reach reach, double tolerance = 0.0) {
    VoiceValue v;
    v.name = name + " of oscillator " + std::to_string(n);
    v.poison = [=](VoiceVars& vars) {
      OscillatorVars o = Oscillator(vars, n);
      field(o) = static_cast<T>(expected + 17.0);
    };
    v.read = [=](const VoiceVars& vars) {
      OscillatorVars o = Oscillator(const_cast<VoiceVars&>(vars), n);
      return static_cast<double>(field(o));
    };
    v.expected = expected;
    v.reach = reach;
    v.tolerance = tolerance;
    return v;
  }
  static float& LevelOf(OscillatorVars& o) { return o.Level; }
  static float& SubLevOf(OscillatorVars& o) { return o.SubLev; }
  static uint8_t& SubOctOf(OscillatorVars& o) { return o.SubOct; }
  static int32_t& WaveformOf(OscillatorVars& o) { return o.CurrentWaveform; }

  OscillatorPitch Pitch(int voice, int n) { return Oscillator(Object(voice), n); }
  float WindowLevel(int n) {
    return n == 1 ? W().OSC1_Level : n == 2 ? W().OSC2_Level : W().OSC3_Level;
  }
  int32_t WindowWaveform(int n) {
    return n == 1 ? W().CurrentWaveform1 : n == 2 ? W().CurrentWaveform2 : W().CurrentWaveform3;
  }
};

INSTANTIATE_TEST_SUITE_P(Oscillator, Osc23Handlers, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param);
                         });

TEST_P(Osc23Handlers, ControlsGoThroughTheLinkForTheirOscillator) {
  const int n = N();
  // The level the slider showed when the window was made.
  EXPECT_NEAR(WindowLevel(n), 0.000114033, 1e-8);
  struct Level {
    int value;
    double level;
  };
  for (const Level& l : {Level{-127, 0.0}, Level{-699, 0.086649433}, Level{-1270, 1.0 / 3.0}}) {
    RunCase({"level " + std::to_string(l.value),
             nullptr,
             [&] { Slide(Osc(n, "_Level_Slider"), l.value); },
             11 + n,
             static_cast<int16_t>(l.value),
             {OscVar("Level", n, &LevelOf, l.level, Reach::Existing, 1e-7)},
             [&] { EXPECT_NEAR(WindowLevel(n), l.level, 1e-7); }});
  }
  struct Tune {
    int value;
    float cents;
  };
  for (const Tune& t : {Tune{-64, 0.0f}, Tune{0, -100.0f}, Tune{-127, 100.0f}, Tune{-63, -1.5625f},
                        Tune{-65, 100.0f / 63.0f}}) {
    RunCase({"fine tune " + std::to_string(t.value),
             nullptr,
             [&] { Slide(Osc(n, "_Fine_Tune_Slider"), t.value); },
             8 + n,
             static_cast<int16_t>(t.value),
             {},
             [&] {
               for (int v : {0, 1, 3}) {
                 EXPECT_FLOAT_EQ(Pitch(v, n).Detune, t.cents) << v;
                 EXPECT_EQ(Pitch(v, 1).Detune, 0.0f) << v;
                 EXPECT_EQ(Pitch(v, Other()).Detune, 0.0f) << v;
               }
             }});
  }
  RunCases({
      {"transpose",
       nullptr,
       [&] { PressNumber(Osc(n, "_Transpose"), -5); },
       5 + n,
       -5,
       {},
       [&] {
         for (int v : {0, 1, 3}) {
           EXPECT_EQ(Pitch(v, n).Transpose, -5) << v;
           EXPECT_EQ(Pitch(v, Other()).Transpose, 0) << v;
         }
       }},
      {"sub-oscillator at full level",
       nullptr,
       [&] { PressNumber(Sub(n, "_Led"), 127); },
       68 + n,
       127,
       {OscVar("SubLev", n, &SubLevOf, 1.0, Reach::All)}},
      {"sub-oscillator silent",
       nullptr,
       [&] { PressNumber(Sub(n, "_Led"), 0); },
       68 + n,
       0,
       {OscVar("SubLev", n, &SubLevOf, 0.0, Reach::All)}},
      {"sub-oscillator two octaves down",
       nullptr,
       [&] { PressButton(Sub(n, "_Octave_Led"), true); },
       71 + n,
       4,
       {OscVar("SubOct", n, &SubOctOf, 4, Reach::All)}},
      {"sub-oscillator one octave down",
       nullptr,
       [&] { PressButton(Sub(n, "_Octave_Led"), false); },
       71 + n,
       2,
       {OscVar("SubOct", n, &SubOctOf, 2, Reach::All)}},
  });
}

// Every handler of the panel, run once: the edit buffer changes only at the
// oscillator's own six parameters, and the other oscillators' controls keep
// their state.
TEST_P(Osc23Handlers, EachPanelWritesOnlyItsOwnParameters) {
  const int n = N();
  for (int i = 0; i < 75; ++i) a_.Param[static_cast<size_t>(i)] = 9999;
  const std::vector<std::string> others = {"OSC1_Transpose",     Osc(Other(), "_Transpose"),
                                           "SubOSC1_Led",        Sub(Other(), "_Led"),
                                           "SubOSC1_Octave_Led", Sub(Other(), "_Octave_Led")};
  for (const std::string& name : others) {
    ButtonNamed(name).CaptionValue = 7;
    ButtonNamed(name).ForceStatus(true);
  }
  Slide(Osc(n, "_Fine_Tune_Slider"), -30);
  Slide(Osc(n, "_Level_Slider"), -500);
  PressButton(Osc(n, "_16_Button"), true);
  PressNumber(Osc(n, "_Transpose"), 3);
  W().Find<NiceButton>(Osc(n, "_Transp_Up_Button")).OutsidePress();
  PressNumber(Sub(n, "_Led"), 40);
  PressButton(Sub(n, "_Octave_Led"), true);
  {
    MenuAnswer menu("20");
    W().Find<WaveControlField>(Osc(n, "_WaveName")).MouseDown(1, 1);
  }
  W().Find<NiceButton>(Osc(n, "_WaveIndexUp")).OutsidePress();
  const std::set<int> own = {n - 1, 2 + n, 5 + n, 8 + n, 11 + n, 68 + n, 71 + n};
  for (int i = 0; i < 75; ++i) {
    if (!own.count(i)) {
      EXPECT_EQ(a_.Param[static_cast<size_t>(i)], 9999) << "parameter " << i;
    }
  }
  EXPECT_EQ(a_.Param[static_cast<size_t>(n - 1)], 16);
  EXPECT_EQ(a_.Param[static_cast<size_t>(2 + n)], 21);
  EXPECT_EQ(a_.Param[static_cast<size_t>(5 + n)], 4);
  EXPECT_EQ(a_.Param[static_cast<size_t>(8 + n)], -30);
  EXPECT_EQ(a_.Param[static_cast<size_t>(11 + n)], -500);
  EXPECT_EQ(a_.Param[static_cast<size_t>(68 + n)], 40);
  EXPECT_EQ(a_.Param[static_cast<size_t>(71 + n)], 4);
  for (const std::string& name : others) {
    EXPECT_EQ(ButtonNamed(name).CaptionValue, 7) << name;
    EXPECT_TRUE(ButtonNamed(name).value) << name;
  }
  EXPECT_EQ(WindowWaveform(1), 0);
  EXPECT_EQ(WindowWaveform(Other()), 0);
}

TEST_P(Osc23Handlers, FootageButtonsActAsOneRadioGroup) {
  const int n = N();
  const std::string names[] = {Osc(n, "_32_Button"), Osc(n, "_16_Button"), Osc(n, "_8_Button"),
                               Osc(n, "_4_Button"), Osc(n, "_2_Button")};
  const int16_t feet[] = {32, 16, 8, 4, 2};
  const float multiplier[] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(names[i]);
    for (const std::string& other : names) ButtonNamed(other).ForceStatus(true);
    ButtonNamed(Osc(Other(), "_8_Button")).ForceStatus(true);
    RunCase({names[i],
             nullptr,
             [&] { PressButton(names[i], true); },
             n - 1,
             feet[i],
             {},
             [&] {
               for (int j = 0; j < 5; ++j) EXPECT_EQ(ButtonNamed(names[j]).value, i == j);
               EXPECT_TRUE(ButtonNamed(Osc(Other(), "_8_Button")).value);
               for (int v : {0, 1, 3}) {
                 EXPECT_EQ(Pitch(v, n).Range, multiplier[i]) << v;
                 EXPECT_EQ(Pitch(v, Other()).Range, 1.0f) << v;
               }
             }});
  }
  // 4' pressed while 16' is on: a sounding oscillator goes up two octaves.
  PressButton(Osc(n, "_16_Button"), true);
  Voice(0).freq_OSC1 = Voice(0).freq_OSC2 = Voice(0).freq_OSC3 = 0.01;
  Click(ButtonNamed(Osc(n, "_4_Button")));
  EXPECT_DOUBLE_EQ(Oscillator(Voice(0), n).freq, 0.04);
  EXPECT_DOUBLE_EQ(Oscillator(Voice(0), Other()).freq, 0.01);
  EXPECT_FALSE(ButtonNamed(Osc(n, "_16_Button")).value);
  EXPECT_EQ(a_.Param[static_cast<size_t>(n - 1)], 4);
  // The user's press on the lit button applies it again: same pitch.
  Click(ButtonNamed(Osc(n, "_4_Button")));
  EXPECT_TRUE(ButtonNamed(Osc(n, "_4_Button")).value);
  EXPECT_DOUBLE_EQ(Oscillator(Voice(0), n).freq, 0.04);
  // A press from outside while the button is unlit changes nothing.
  a_.Param[static_cast<size_t>(n - 1)] = 2;
  ButtonNamed(Osc(n, "_32_Button")).OutsidePress();
  EXPECT_EQ(a_.Param[static_cast<size_t>(n - 1)], 2);
  EXPECT_TRUE(ButtonNamed(Osc(n, "_4_Button")).value);
  EXPECT_EQ(Pitch(0, n).Range, 2.0f);
}

// Each arrow step within -12..12 shows the new number on the unlit field and
// presses it once; at the limit nothing happens, nothing is stored and the
// program is not marked as edited.
TEST_P(Osc23Handlers, TransposeArrowsStepTheFieldWithinItsRange) {
  const int n = N();
  NiceButton& field = ButtonNamed(Osc(n, "_Transpose"));
  NiceButton& up = ButtonNamed(Osc(n, "_Transp_Up_Button"));
  NiceButton& down = ButtonNamed(Osc(n, "_Transp_Dn_Button"));
  struct Case {
    NiceButton* arrow;
    int32_t from;
    int32_t to;  // == from: no step
  };
  const Case cases[] = {
      {&up, 11, 12},     {&up, 12, 12},  {&down, -11, -12},
      {&down, -12, -12}, {&down, 0, -1}, {&up, -1, 0},
  };
  const auto index = static_cast<size_t>(5 + n);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + (c.arrow == &up ? " up" : " down"));
    field.CaptionValue = c.from;
    field.Caption = "?";
    field.ForceStatus(true);
    a_.Param[index] = 99;
    a_.ProgramTable[static_cast<size_t>(a_.CurrentProgram)] = a_.Param;
    Unmark();
    const int64_t before = W().HandlerCalls();
    c.arrow->OutsidePress();
    const bool stepped = c.to != c.from;
    EXPECT_EQ(field.CaptionValue, c.to);
    EXPECT_EQ(field.Caption, stepped ? std::to_string(c.to) : "?");
    EXPECT_EQ(field.value, !stepped);
    EXPECT_EQ(a_.Param[index], stepped ? c.to : 99);
    EXPECT_EQ(a_.ChangeMode, stepped);
    EXPECT_EQ(W().HandlerCalls(), before + (stepped ? 2 : 1));
    if (stepped) {
      EXPECT_EQ(Pitch(0, n).Transpose, c.to);
    }
  }
  // Held from -12 the up arrow runs through every step and stops at 12.
  field.CaptionValue = -12;
  for (int i = 0; i < 30; ++i) up.OutsidePress();
  EXPECT_EQ(field.CaptionValue, 12);
  EXPECT_EQ(a_.Param[index], 12);
}

TEST_P(Osc23Handlers, TheWaveformMenuListsTheWaveformsAndMovesItsOscillator) {
  const int n = N();
  WaveControlField& field = W().Find<WaveControlField>(Osc(n, "_WaveName"));
  // Again, now that the waveform names are loaded.
  if (n == 2) {
    W().OSC2_WaveName_Open();
  } else {
    W().OSC3_WaveName_Open();
  }
  {
    MenuAnswer dismissed;
    EXPECT_TRUE(field.MouseDown(60, 4));
    ASSERT_EQ(dismissed.shown, 1);
    ASSERT_EQ(dismissed.texts.size(), 88u);
    EXPECT_EQ(dismissed.texts[0], "Waveform 01: SINE");
    EXPECT_EQ(dismissed.tags[0], "00");
    EXPECT_EQ(dismissed.texts[87], "Waveform 88: WHITE NOISE");
    EXPECT_EQ(dismissed.tags[87], "87");
    EXPECT_EQ(dismissed.checked, std::vector<int>{0});
    EXPECT_EQ(dismissed.at, QPoint(W().Left() + field.Left(), W().Top() + field.Top()));
  }
  EXPECT_EQ(WindowWaveform(n), 0);
  RunCase({"white noise chosen",
           nullptr,
           [&] {
             MenuAnswer menu("87");
             EXPECT_TRUE(field.MouseDown(1, 1));
           },
           2 + n,
           87,
           {OscVar("CurrentWaveform", n, &WaveformOf, 87, Reach::All)},
           [&] {
             EXPECT_EQ(WindowWaveform(n), 87);
             EXPECT_EQ(field.MenuSelection, 87);
             EXPECT_EQ(field.Text(), "88: WHITE NOISE");
             EXPECT_EQ(WindowWaveform(Other()), 0);
             EXPECT_EQ(WindowWaveform(1), 0);
           }});
  {
    MenuAnswer again;
    field.MouseDown(1, 1);
    EXPECT_EQ(again.checked, std::vector<int>{87});
  }
  // The ticked entry chosen again applies it again.
  a_.Param[static_cast<size_t>(2 + n)] = 0;
  {
    MenuAnswer same("87");
    field.MouseDown(1, 1);
  }
  EXPECT_EQ(a_.Param[static_cast<size_t>(2 + n)], 87);
  // The arrows wrap around at both ends.
  NiceButton& up = ButtonNamed(Osc(n, "_WaveIndexUp"));
  NiceButton& down = ButtonNamed(Osc(n, "_WaveIndexDown"));
  up.OutsidePress();
  EXPECT_EQ(WindowWaveform(n), 0);
  EXPECT_EQ(field.Text(), "01: SINE");
  down.OutsidePress();
  EXPECT_EQ(WindowWaveform(n), 87);
  W().UpdateCurrentWaveform(41, 0, n);
  up.OutsidePress();
  EXPECT_EQ(WindowWaveform(n), 42);
  EXPECT_EQ(a_.Param[static_cast<size_t>(2 + n)], 42);
  EXPECT_EQ(WindowWaveform(Other()), 0);
  // Focus changes nothing of the sound or the program.
  const ParamSet before = a_.Param;
  field.GotFocus();
  field.LostFocus();
  EXPECT_EQ(a_.Param, before);
}

// The labels share one click time with oscillator 1's and the master tune's:
// a press within the double-click time of the last press on any of them is a
// double click and resets its slider (fine tune -64, level -699).
TEST_P(Osc23Handlers, LabelsResetTheirSliderOnADoubleClick) {
  const int n = N();
  platform::StaticText& tun = W().Find<platform::StaticText>(Osc(n, "_Text1"));
  platform::StaticText& lev = W().Find<platform::StaticText>(Osc(n, "_Text2"));
  platform::StaticText& otherLev = W().Find<platform::StaticText>(Osc(Other(), "_Text2"));
  platform::StaticText& masterTun = W().Master_Text1();
  const auto tuneIndex = static_cast<size_t>(8 + n);
  const auto levelIndex = static_cast<size_t>(11 + n);
  const auto otherLevelIndex = static_cast<size_t>(11 + Other());
  struct Press {
    platform::StaticText* label;
    int32_t ticksAfterLast;
    bool resets;
  };
  struct Case {
    const char* what;
    std::vector<Press> presses;
  };
  const Case cases[] = {
      {"a single press", {{&tun, 0, false}}},
      {"exactly the double-click time apart", {{&tun, 0, false}, {&tun, kDoubleClickTicks, true}}},
      {"one tick more", {{&tun, 0, false}, {&tun, kDoubleClickTicks + 1, false}}},
      {"three quick presses", {{&lev, 0, false}, {&lev, 5, true}, {&lev, 5, true}}},
      {"the master's label then this one", {{&masterTun, 0, false}, {&tun, 10, true}}},
      {"this tune label then the other oscillator's level",
       {{&tun, 0, false}, {&otherLev, 10, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Press& p : c.presses) {
      ticks_.Advance(p.ticksAfterLast == 0 ? 1000 : p.ticksAfterLast);
      // The sliders already at their reset values: a reset still runs the
      // slider's handler, which stores the value again.
      Slide(Osc(n, "_Fine_Tune_Slider"), -64);
      Slide(Osc(n, "_Level_Slider"), -699);
      Slide(Osc(Other(), "_Level_Slider"), -699);
      a_.Param[tuneIndex] = a_.Param[levelIndex] = a_.Param[otherLevelIndex] = 0;
      EXPECT_TRUE(p.label->MouseDown(3, 3));
      EXPECT_EQ(W().clickTicks, ticks_.Now());
      EXPECT_EQ(a_.Param[tuneIndex] != 0, p.resets && p.label == &tun);
      EXPECT_EQ(a_.Param[levelIndex] != 0, p.resets && p.label == &lev);
      EXPECT_EQ(a_.Param[otherLevelIndex] != 0, p.resets && p.label == &otherLev);
    }
  }
  // From elsewhere on their ranges the resets land on the centre and on the
  // level the parameters start at.
  Slide(Osc(n, "_Fine_Tune_Slider"), -3);
  Slide(Osc(n, "_Level_Slider"), -1200);
  ticks_.Advance(1000);
  tun.MouseDown(1, 1);
  ticks_.Advance(2);
  tun.MouseDown(1, 1);
  ticks_.Advance(2);
  lev.MouseDown(1, 1);
  EXPECT_EQ(SliderNamed(Osc(n, "_Fine_Tune_Slider")).Value(), -64);
  EXPECT_EQ(SliderNamed(Osc(n, "_Level_Slider")).Value(), -699);
  EXPECT_EQ(a_.Param[tuneIndex], -64);
  EXPECT_EQ(a_.Param[levelIndex], -699);
  EXPECT_NEAR(WindowLevel(n), 0.086649433, 1e-7);
  for (int v : {0, 1, 3}) EXPECT_EQ(Pitch(v, n).Detune, 0.0f) << v;
}

TEST_P(Osc23Handlers, LabelsShowTheHandOverThem) {
  const int n = N();
  for (const char* label : {"_Text1", "_Text2"}) {
    SCOPED_TRACE(label);
    platform::StaticText& text = W().Find<platform::StaticText>(Osc(n, label));
    W().Content().unsetCursor();
    text.MouseEnter();
    EXPECT_EQ(platform::ApplicationCursor(), FingerPointer());
    EXPECT_EQ(W().Content().cursor().shape(), FingerPointer()->Cursor().shape());
    text.MouseExit();
    EXPECT_EQ(platform::ApplicationCursor(), platform::MouseCursor::StandardPointer());
    // The window keeps the hand; only the application's cursor goes back.
    EXPECT_EQ(W().Content().cursor().shape(), FingerPointer()->Cursor().shape());
  }
  platform::SetApplicationCursor(nullptr);
}

}  // namespace
