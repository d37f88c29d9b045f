// What each kind of case compares before it acts: a message sent twice,
// and a message whose wanted state the compared state already holds while
// the other copy of that state differs. Switch, radio and value-field
// cases then do nothing; slider and LED-field cases run their handler
// again (all sliders but the portamento's).
#include <functional>
#include <string>
#include <vector>

#include "ControllerTestSupport.h"

namespace {

class ControllerRepeat : public ControllerTest {
 protected:
  // The state a case could change: the edit buffer, the application's
  // copies of the switches, and every slider and button of the panel.
  struct PanelState {
    ParamSet param;
    std::vector<int32_t> app;
    std::vector<std::string> controls;
    bool operator==(const PanelState&) const = default;
  };
  PanelState Take() {
    PanelState s{a_.Param, {}, {}};
    s.app = {a_.LFO_Vibrato,  a_.LFO_Wah,          a_.LFO_Tremolo,       a_.LFO_AutoPan,
             a_.LFO_Sync,     a_.Legato,           a_.MonoMode,          a_.MonoKeyMode,
             a_.RING_Mode,    a_.PB_Release,       a_.PitchBendRange[0], a_.GlobalTranspose,
             a_.LFO_Waveform, W().CurrentWaveform1};
    for (int i = 0; i < W().ControlCount(); ++i) {
      platform::Control& c = W().ControlAt(i);
      if (auto* slider = dynamic_cast<platform::Slider*>(&c)) {
        s.controls.push_back(c.Name() + " " + std::to_string(slider->Value()));
      } else if (auto* b = dynamic_cast<NiceButton*>(&c)) {
        s.controls.push_back(c.Name() + " " + std::to_string(b->value) + " " +
                             std::to_string(b->CaptionValue) + " \"" + b->Caption + "\"");
      }
    }
    return s;
  }
};

struct Repeat {
  std::string what;
  int32_t controller;
  int32_t value;
  bool twice;                   // the same message sent before
  std::function<void()> setup;  // a state the message already matches
  int64_t runs;                 // handlers the (second) message runs
};

TEST_F(ControllerRepeat, EachKindComparesTheStateItsCaseNames) {
  const std::vector<Repeat> cases = {
      {"slider set, twice", 7, 64, true, nullptr, 1},
      {"slider set with the position it has", 117, 64, false, nullptr, 1},
      {"portamento, twice", 5, 64, true, nullptr, 0},
      {"switch, twice", 12, 127, true, nullptr, 0},
      {"switch off while off", 14, 63, false, nullptr, 0},
      {"switch: the flag is on, its button is not", 12, 127, false,
       [this] { a_.LFO_Vibrato = true; }, 0},
      {"switch: the flag is off, its button is lit", 13, 0, false,
       [this] { W().WAH_Button().ForceStatus(true); }, 0},
      {"sync switch: the flag is on", 19, 127, false, [this] { a_.LFO_Sync = true; }, 0},
      {"legato: the flag is on", 68, 64, false, [this] { a_.Legato = true; }, 0},
      {"release switch: the application's mode is on", 31, 127, false,
       [this] { a_.PB_Release = 1; }, 0},
      {"sub-octave: its own button is lit, the parameter is not", 61, 127, false,
       [this] { W().SubOSC1_Octave_Led().ForceStatus(true); }, 0},
      {"sub-octave, twice", 63, 100, true, nullptr, 0},
      {"inversion at 1, twice", 90, 1, true, nullptr, 0},
      {"inversion: its own button is lit", 90, 64, false,
       [this] { W().ADSR_Dir_Button().ForceStatus(true); }, 0},
      {"mono mode, twice whatever the value", 126, 127, false, [this] { Send(126, 0); }, 0},
      {"mono mode: the application is in mono already", 126, 0, false,
       [this] { a_.MonoMode = true; }, 0},
      {"poly mode in poly mode", 127, 127, false, nullptr, 0},
      {"footage, twice", 105, 127, true, nullptr, 0},
      {"footage: the chosen button is lit, the parameter says 8'", 107, 127, false,
       [this] { W().OSC3_2_Button().ForceStatus(true); }, 0},
      {"footage already on", 106, 64, false, nullptr, 0},
      {"ring speed, twice", 24, 127, true, nullptr, 0},
      {"ring speed: the application is in fast mode", 24, 127, false, [this] { a_.RING_Mode = 2; },
       0},
      {"ring off while off", 24, 0, false, nullptr, 0},
      {"key priority: the application has the lowest key", 76, 0, false,
       [this] { a_.MonoKeyMode = 1; }, 0},
      {"key priority, twice", 76, 64, true, nullptr, 0},
      {"transpose, twice", 108, 0, true, nullptr, 0},
      {"transpose: the field shows 5, the parameter 0", 109, 90, false,
       [this] { W().OSC2_Transpose().CaptionValue = 5; }, 0},
      {"bend range: the application's range, whatever the field shows", 23, 64, false,
       [this] { a_.PitchBendRange[0] = 33; }, 0},
      {"global transpose: the application's, whatever the field shows", 32, 64, false,
       [this] { W().TransposeField().CaptionValue = 5; }, 0},
      {"global transpose, twice", 32, 0, true, nullptr, 0},
      {"matrix amount, twice", 33, 64, true, nullptr, 1},
      {"matrix amount at the value it shows", 40, 64, false, nullptr, 1},
      {"sub-oscillator level, twice", 59, 20, true, nullptr, 1},
  };
  for (const Repeat& c : cases) {
    SCOPED_TRACE(c.what);
    LoadInitProgram();
    if (c.setup) c.setup();
    if (c.twice) Send(c.controller, c.value);
    const PanelState before = Take();
    const int64_t runs = Runs();
    Send(c.controller, c.value);
    EXPECT_EQ(Runs() - runs, c.runs);
    if (c.runs == 0) {
      EXPECT_TRUE(Take() == before) << "the message changed something";
    }
  }
}

TEST_F(ControllerRepeat, AFlagOffWithItsButtonLitGetsTheButtonPressedOn) {
  // The compared state is the flag: wanting on while it is off presses the
  // lit button on again, and its handler sets the flag.
  W().VBR_Button().ForceStatus(true);
  const int64_t runs = Runs();
  Send(12, 64);
  EXPECT_EQ(Runs() - runs, 1);
  EXPECT_TRUE(a_.LFO_Vibrato);
  EXPECT_EQ(a_.Param[25], 1);
}

TEST_F(ControllerRepeat, ASliderSetStoresItsValueAgain) {
  Send(7, 64);
  a_.Param[17] = 0;
  Send(7, 64);
  EXPECT_EQ(a_.Param[17], -703);
}

}  // namespace
