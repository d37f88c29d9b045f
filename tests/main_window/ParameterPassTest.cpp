// The program's load into the panel, on its own: the silencing first, every
// control set by name from the edit buffer in the fixed order and pressed so
// that its handler runs, and the rows the load applies itself. The controls'
// handlers are replaced by recorders here, so what is seen is the load's own
// work, whatever the handlers do.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "LinkTestSupport.h"
#include "display/HalvoDisplay.h"
#include "main_window/EditedProgram.h"
#include "platform/Slider.h"
#include "skin/MenuControls.h"
#include "skin/NiceButton.h"
#include "skin/SkinPictures.h"

namespace {

// What a control showed when its handler ran.
struct Event {
  std::string control;
  int value;  // a slider's Value, a button's CaptionValue
  bool lit;   // a button's value
  std::string caption;
  bool operator==(const Event&) const = default;
};

void PrintTo(const Event& e, std::ostream* out) {
  *out << "{" << e.control << " " << e.value << " " << e.lit << " \"" << e.caption << "\"}";
}

class ParameterPass : public LinkTest {
 protected:
  ParameterPass() {
    for (int i = 0; i < W().ControlCount(); ++i) {
      platform::Control& c = W().ControlAt(i);
      const std::string name = c.Name();
      if (auto* s = dynamic_cast<platform::Slider*>(&c)) {
        s->ValueChanged = [this, s, name] { Ran({name, s->Value(), false, ""}); };
      } else if (auto* b = dynamic_cast<NiceButton*>(&c)) {
        b->Action = [this, b, name] { Ran({name, b->CaptionValue, b->value, b->Caption}); };
      }
    }
  }
  void Ran(const Event& e) {
    if (events_.empty()) silentAtFirstEvent_ = AllSilent();
    events_.push_back(e);
    if (const auto found = react_.find(e.control); found != react_.end()) found->second();
  }
  static bool AllSilent() {
    for (int v = 0; v < kVoiceCount; ++v) {
      if (Voice(v).Stage() != StageIdle) return false;
    }
    return true;
  }
  std::vector<std::string> Controls() const {
    std::vector<std::string> names;
    for (const Event& e : events_) names.push_back(e.control);
    return names;
  }
  const Event* Find(const std::string& control) const {
    for (const Event& e : events_) {
      if (e.control == control) return &e;
    }
    return nullptr;
  }
  NiceButton& Button(const std::string& name) { return W().Find<NiceButton>(name); }

  // A program with a distinct value at every parameter; out-of-range
  // values where the load has a rule for them.
  static ParamSet Program() {
    ParamSet p{};
    const int16_t values[75] = {
        16,   4,     2,    9,   200, -5,    3,   -12, 300,  -10,  -64, -127, -1270, -699, -127,
        -64,  0,     -900, 2,   0,   -5000, 2,   2,   -500, -600, 2,   1,    0,     -10,  -200,
        -300, -1000, -300, -50, 1,   -5,    -6,  -70, -8,   -90,  -11, -12,  -100,  -13,  1,
        12,   100,   -24,  0,   -62, 3,     -60, 5,   -58,  7,    -56, 9,    -54,   11,   -52,
        13,   -50,   15,   -48, 17,  -64,   1,   4,   0,    0,    127, -3,   4,     3,    2};
    for (int i = 0; i < 75; ++i) p[static_cast<std::size_t>(i)] = values[i];
    return p;
  }

  std::vector<Event> events_;
  bool silentAtFirstEvent_ = false;
  std::map<std::string, std::function<void()>> react_;
};

TEST_F(ParameterPass, SilencesFirstThenPressesEveryControlInTheFixedOrder) {
  Press(60);
  Press(64);
  for (int v = 0; v < 2; ++v) Voice(v).SetStage(StageSustain);
  a_.Param = Program();
  W().ParameterPass();
  EXPECT_TRUE(silentAtFirstEvent_);
  EXPECT_EQ(clearedLimiters_, (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_TRUE(a_.VOICE_FIFO.empty());

  std::vector<std::string> order = {"OSC1_16_Button",
                                    "OSC2_4_Button",
                                    "OSC3_2_Button",
                                    "OSC1_Transpose",
                                    "OSC2_Transpose",
                                    "OSC3_Transpose",
                                    "OSC1_Fine_Tune_Slider",
                                    "OSC2_Fine_Tune_Slider",
                                    "OSC3_Fine_Tune_Slider",
                                    "OSC1_Level_Slider",
                                    "OSC2_Level_Slider",
                                    "OSC3_Level_Slider",
                                    "Tune_Slider",
                                    "ANA_Slider",
                                    "Volume_Slider",
                                    "MONO_Button",
                                    "LEGATO_Button",
                                    "Porta_Slider",
                                    "Key_High_Button",
                                    "RING_Fast_Button",
                                    "RDep_Slider",
                                    "RFreq_Slider",
                                    "VBR_Button",
                                    "WAH_Button",
                                    "TRM_Button",
                                    "LFO1_Slider1",
                                    "LFO1_Slider2",
                                    "LFO1_Slider3",
                                    "CutoffSlider",
                                    "ResoSlider",
                                    "Sat_Slider",
                                    "ADSR_Dir_Button",
                                    "FA1_Slider",
                                    "FD1_Slider",
                                    "FS1_Slider",
                                    "FR1_Slider",
                                    "FAMT1_Slider",
                                    "A1_Slider",
                                    "D1_Slider",
                                    "S1_Slider",
                                    "R1_Slider",
                                    "BendRangeField",
                                    "PanSlider",
                                    "TransposeField"};
  for (int k = 1; k <= 18; ++k) order.push_back("ModSW" + std::to_string(k) + "_Led");
  order.insert(order.end(),
               {"LFO_Sync_Button", "PAN_Button", "SubOSC1_Led", "SubOSC2_Led", "SubOSC3_Led",
                "SubOSC1_Octave_Led", "SubOSC2_Octave_Led", "SubOSC3_Octave_Led"});
  EXPECT_EQ(Controls(), order);
  EXPECT_EQ(events_.size(), 70u);
}

TEST_F(ParameterPass, EachControlShowsItsStoredValueWhenItsHandlerRuns) {
  a_.Param = Program();
  W().ParameterPass();
  // Number fields show the number as stored, always unlit; amount LEDs show
  // it lit unless it is 0, negative ones too; the bend field shows the range
  // and is lit by the release mode. A number beyond its field's range shows
  // at the nearer end (300 as 12, -3 as 0).
  const Event numbers[] = {
      {"OSC1_Transpose", 3, false, "3"},   {"OSC2_Transpose", -12, false, "-12"},
      {"OSC3_Transpose", 12, false, "12"}, {"TransposeField", -24, false, "-24"},
      {"BendRangeField", 12, true, "12"},  {"ModSW1_Led", 0, false, ""},
      {"ModSW2_Led", -62, true, "-62"},    {"ModSW17_Led", 17, true, "17"},
      {"ModSW18_Led", -64, true, "-64"},   {"SubOSC1_Led", 0, false, ""},
      {"SubOSC2_Led", 127, true, "127"},   {"SubOSC3_Led", 0, false, ""},
  };
  for (const Event& e : numbers) {
    const Event* seen = Find(e.control);
    ASSERT_NE(seen, nullptr) << e.control;
    EXPECT_EQ(*seen, e);
  }
  // Sliders hold the stored value, clamped to their range.
  const std::pair<const char*, int> sliders[] = {{"OSC1_Fine_Tune_Slider", -10},
                                                 {"OSC1_Level_Slider", -1270},
                                                 {"ANA_Slider", 0},
                                                 {"Porta_Slider", -5000},
                                                 {"PanSlider", 100},
                                                 {"R1_Slider", -13},
                                                 {"Sat_Slider", -50},
                                                 {"CutoffSlider", -1000},
                                                 {"FAMT1_Slider", -90}};
  for (const auto& [name, value] : sliders) {
    const Event* seen = Find(name);
    ASSERT_NE(seen, nullptr) << name;
    EXPECT_EQ(seen->value, value) << name;
  }
  // Switches: MONO and LEG on for anything but 0, the others for 1 only,
  // the octave LEDs for 4 only; radio buttons lit when they match.
  const std::pair<const char*, bool> switches[] = {
      {"OSC1_16_Button", true},     {"OSC2_4_Button", true},      {"OSC3_2_Button", true},
      {"Key_High_Button", true},    {"RING_Fast_Button", true},   {"MONO_Button", true},
      {"LEGATO_Button", false},     {"VBR_Button", false},        {"WAH_Button", true},
      {"TRM_Button", false},        {"ADSR_Dir_Button", true},    {"LFO_Sync_Button", true},
      {"PAN_Button", false},        {"SubOSC1_Octave_Led", true}, {"SubOSC2_Octave_Led", false},
      {"SubOSC3_Octave_Led", false}};
  for (const auto& [name, lit] : switches) {
    const Event* seen = Find(name);
    ASSERT_NE(seen, nullptr) << name;
    EXPECT_EQ(seen->lit, lit) << name;
    EXPECT_EQ(Button(name).value, lit) << name;
  }
}

TEST_F(ParameterPass, ValuesNoControlShowsLeaveTheirControlsAlone) {
  ParamSet p = Program();
  p[0] = 3;   // no footage button
  p[21] = 4;  // no key priority
  p[22] = 3;  // no ring mode
  p[67] = 7;  // no LFO shape
  a_.Param = p;
  for (const char* name : {"OSC1_32_Button", "OSC1_16_Button", "OSC1_8_Button", "OSC1_4_Button",
                           "OSC1_2_Button", "Key_Low_Button", "Key_High_Button", "Key_Last_Button",
                           "RING_Slow_Button", "RING_Fast_Button"}) {
    Button(name).ForceStatus(std::string(name).find("8_") != std::string::npos ||
                             std::string(name).find("Slow") != std::string::npos);
  }
  CoreAudioModule.Voice1.reset();
  V01.LFO_Waveform = 2;
  auto& canvas = W().LFO_Waveform_Canvas();
  const auto picture = canvas.Backdrop();
  W().ParameterPass();
  EXPECT_EQ(Find("OSC1_8_Button"), nullptr);
  for (const char* name : {"Key_Low_Button", "Key_High_Button", "Key_Last_Button",
                           "RING_Slow_Button", "RING_Fast_Button"}) {
    EXPECT_EQ(Find(name), nullptr) << name;
  }
  EXPECT_TRUE(Button("OSC1_8_Button").value);
  EXPECT_FALSE(Button("OSC1_16_Button").value);
  EXPECT_TRUE(Button("RING_Slow_Button").value);
  EXPECT_EQ(events_.size(), 67u);
  // The LFO number reaches the application, the menu tick and the existing
  // voices, and leaves the picture.
  EXPECT_EQ(a_.LFO_Waveform, 7);
  EXPECT_EQ(canvas.MenuSelection, 7);
  EXPECT_EQ(canvas.Backdrop(), picture);
  for (int v : {0, 2, 3}) EXPECT_EQ(Voice(v).LFO_Waveform, 7) << v;
  EXPECT_EQ(V01.LFO_Waveform, 2);
  // The edit buffer keeps what no handler stored back.
  EXPECT_EQ(a_.Param[0], 3);
  EXPECT_EQ(a_.Param[21], 4);
  EXPECT_EQ(a_.Param[22], 3);
  EXPECT_EQ(a_.Param[67], 7);
}

TEST_F(ParameterPass, RingModeZeroUnlightsBothAndRunsTheSlowSwitch) {
  for (int16_t mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    events_.clear();
    Button("RING_Slow_Button").ForceStatus(true);
    Button("RING_Fast_Button").ForceStatus(true);
    ParamSet p = Program();
    p[22] = mode;
    a_.Param = p;
    W().ParameterPass();
    const std::string pressed = mode == 2 ? "RING_Fast_Button" : "RING_Slow_Button";
    const std::string other = mode == 2 ? "RING_Slow_Button" : "RING_Fast_Button";
    ASSERT_NE(Find(pressed), nullptr);
    EXPECT_EQ(Find(pressed)->lit, mode != 0);
    EXPECT_EQ(Find(other), nullptr);
    // Switching the other one off is the pressed switch's handler's work;
    // only mode 0 unlights it here.
    EXPECT_EQ(Button(other).value, mode != 0);
  }
}

TEST_F(ParameterPass, TheLoadAppliesTheWaveformsAndTheLfoShapeItself) {
  a_.Param = Program();
  a_.ProgramTable[0] = a_.Param;
  W().ParameterPass();
  // Waveforms: through the waveform selection, numbers outside brought in.
  EXPECT_EQ(W().CurrentWaveform1, 9);
  EXPECT_EQ(W().CurrentWaveform2, 87);
  EXPECT_EQ(W().CurrentWaveform3, 0);
  EXPECT_EQ(W().OSC1_WaveName().Text(), "10: ANAPULSE_2");
  EXPECT_EQ(W().OSC2_WaveName().Text(), "88: WHITE NOISE");
  for (int v = 0; v < kVoiceCount; ++v) EXPECT_EQ(Voice(v).WaveIndex2, a_.GetWaveIndex(87));
  EXPECT_EQ(a_.Param[4], 87);
  EXPECT_EQ(a_.Param[5], 0);
  // The LFO shape: application, picture, menu tick, voices.
  EXPECT_EQ(a_.LFO_Waveform, 4);
  EXPECT_EQ(W().LFO_Waveform_Canvas().Backdrop(), SawWave2_Small());
  EXPECT_EQ(W().LFO_Waveform_Canvas().MenuSelection, 4);
  for (int v = 0; v < kVoiceCount; ++v) EXPECT_EQ(Voice(v).LFO_Waveform, 4);
  // Loaded from a file (not a program change), a value the panel had to
  // bring into range marks the program edited.
  EXPECT_TRUE(a_.ChangeMode);
  EXPECT_EQ(W().Display().Dot_ON_color, main_window::kEditedDotColor);
}

TEST_F(ParameterPass, DuringAProgramChangeNothingMarksTheProgram) {
  a_.Param = Program();
  a_.IsMoveProgram = true;
  W().ParameterPass();
  EXPECT_FALSE(a_.ChangeMode);
  EXPECT_EQ(W().CurrentWaveform2, 87);
}

TEST_F(ParameterPass, EachValueIsReadWhenItsControlIsSet) {
  // A handler that stores into a later parameter (as the bend field's
  // handler stores 45 after reading it) changes what the later control gets.
  react_["ANA_Slider"] = [this] { a_.Param[17] = -555; };
  react_["BendRangeField"] = [this] { a_.Param[46] = 7; };
  a_.Param = Program();
  W().ParameterPass();
  EXPECT_EQ(Find("Volume_Slider")->value, -555);
  EXPECT_EQ(Find("PanSlider")->value, 7);
}

TEST_F(ParameterPass, BeforeTheVoicesExistOnlyTheKeysAreForgotten) {
  CoreAudioModule.Release();
  for (int v = 0; v < kVoiceCount; ++v) Voice(v).SetStage(StageSustain);
  a_.KeyPressedArray = {60};
  a_.Param = Program();
  W().ParameterPass();
  EXPECT_FALSE(silentAtFirstEvent_);
  EXPECT_TRUE(a_.KeyPressedArray.empty());
  EXPECT_EQ(a_.LFO_Waveform, 4);
  for (int v = 0; v < kVoiceCount; ++v) EXPECT_EQ(Voice(v).LFO_Waveform, 0);
  EXPECT_EQ(events_.size(), 70u);
}

TEST_F(ParameterPass, RunningItTwiceLeavesThePanelAsOnce) {
  a_.Param = Program();
  W().ParameterPass();
  const auto first = events_;
  const ParamSet after = a_.Param;
  events_.clear();
  W().ParameterPass();
  EXPECT_EQ(events_, first);
  EXPECT_EQ(a_.Param, after);
}

}  // namespace
