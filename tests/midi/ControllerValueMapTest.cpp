// The controller value map as one table: a controller value puts the
// control into the state the row gives, and the control's own handler (or
// the direct case) stores the parameter. Rows cover every kind of case and
// the values on both sides of every band edge; messages listed before a
// row first put its control elsewhere, so the row's own message has
// something to change.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ControllerTestSupport.h"
#include "skin/MenuControls.h"

namespace {

// One expected outcome: the message (controller, value) is sent after the messages in before, then
// the named control must show shown, lit and caption, the buttons in dark must be unlit, and
// Param[index] must equal stored. For a button, shown is compared only when caption is set; lit
// and caption are compared only when they hold a value.
struct Row {
  int32_t controller;
  int32_t value;
  std::string control;
  int32_t shown;  // a slider's Value, a field's number, a selector's selection
  std::optional<bool> lit = std::nullopt;             // a button's state
  std::optional<std::string> caption = std::nullopt;  // a field's text
  int index = -1;                                     // the parameter stored
  int16_t stored = 0;
  std::vector<std::pair<int32_t, int32_t>> before = {};  // (controller, value) sent first
  std::vector<std::string> dark = {};                    // buttons the row leaves unlit
};

// Slider rows store the slider position itself as the parameter; for example, controller 7 at 64
// expects both Volume_Slider and Param[17] at -703. With lit and caption empty, only the slider's
// Value is compared.
Row SliderRow(int32_t cc, int32_t v, std::string slider, int32_t position, int index) {
  return {cc,
          v,
          std::move(slider),
          position,
          std::nullopt,
          std::nullopt,
          index,
          static_cast<int16_t>(position)};
}

// Only the button's lit state is checked, because caption stays empty. stored is given separately
// because not every switch stores 1 and 0: the sub-octave switches store 4 and 2.
Row SwitchRow(int32_t cc, int32_t v, std::string button, bool on, int index, int16_t stored) {
  // First the other way round, so that the row's message presses it.
  const int32_t away = on ? 0 : 127;
  // For on, the earlier message is (cc, 0); otherwise it is (cc, 127). Either way the row's own
  // value has to flip the button.
  return {cc, v, std::move(button), 0, on, std::nullopt, index, stored, {{cc, away}}};
}

// A value field shows its number, 0 included; an LED field shows nothing
// at 0.
Row ValueFieldRow(int32_t cc, int32_t v, std::string field, int32_t number, bool lit, int index,
                  std::vector<std::pair<int32_t, int32_t>> before = {}) {
  // The caption is always the number as text, so a transpose of 0 must read "0". The field's
  // number doubles as the stored parameter.
  return {cc,
          v,
          std::move(field),
          number,
          lit,
          std::to_string(number),
          index,
          static_cast<int16_t>(number),
          std::move(before)};
}

// A number of 0 expects the LED unlit with an empty caption. Any other number expects it lit and
// showing that number, such as "-64".
Row LedRow(int32_t cc, int32_t v, std::string led, int32_t number, int index,
           std::vector<std::pair<int32_t, int32_t>> before = {}) {
  return {cc,
          v,
          std::move(led),
          number,
          number != 0,
          number == 0 ? "" : std::to_string(number),
          index,
          static_cast<int16_t>(number),
          std::move(before)};
}

// Osc(2, "_Level_Slider") yields "OSC2_Level_Slider".
std::string Osc(int n, const std::string& rest) { return "OSC" + std::to_string(n) + rest; }

// The rows are independent of their order: the test reloads the init program before each one.
std::vector<Row> Rows() {
  std::vector<Row> rows;
  const auto add = [&rows](Row r) { rows.push_back(std::move(r)); };

  // Sliders of range -1270..-127: -(9v + 127), the rounding rule deciding 75, 83, 91, 99.
  for (const auto& [v, position] : std::vector<std::pair<int, int>>{{0, -127},
                                                                    {1, -136},
                                                                    {63, -694},
                                                                    {64, -703},
                                                                    {74, -793},
                                                                    {75, -802},
                                                                    {76, -811},
                                                                    {127, -1270}}) {
    // Worked example: at v = 75 the formula gives -(9·75 + 127) = -802, the value listed.
    add(SliderRow(7, v, "Volume_Slider", position, 17));
  }
  add(SliderRow(21, 75, "LFO1_Slider2", -802, 29));
  add(SliderRow(22, 64, "LFO1_Slider3", -703, 30));
  add(SliderRow(25, 1, "RDep_Slider", -136, 23));
  // At 126, the formula gives -(9·126 + 127) = -1261.
  add(SliderRow(26, 126, "RFreq_Slider", -1261, 24));
  add(SliderRow(77, 0, "CutoffSlider", -127, 31));
  add(SliderRow(77, 75, "CutoffSlider", -802, 31));
  add(SliderRow(77, 127, "CutoffSlider", -1270, 31));
  add(SliderRow(78, 99, "ResoSlider", -1018, 32));
  add(SliderRow(78, 91, "ResoSlider", -946, 32));
  // The level sliders sit on controllers 114 to 116 and store parameters 12 to 14.
  for (int n = 1; n <= 3; ++n) {
    add(SliderRow(113 + n, 0, Osc(n, "_Level_Slider"), -127, 11 + n));
    add(SliderRow(113 + n, 83, Osc(n, "_Level_Slider"), -874, 11 + n));
    add(SliderRow(113 + n, 127, Osc(n, "_Level_Slider"), -1270, 11 + n));
  }
  // Sliders of range -127..0 take -v; the pan slider v itself.
  for (int n = 1; n <= 3; ++n) {
    // The fine-tune sliders sit on controllers 111 to 113 and store parameters 9 to 11.
    add(SliderRow(110 + n, 0, Osc(n, "_Fine_Tune_Slider"), 0, 8 + n));
    add(SliderRow(110 + n, 127, Osc(n, "_Fine_Tune_Slider"), -127, 8 + n));
  }
  // Controller 113 is 110 + 3, so this row checks OSC3's fine tune at mid value.
  add(SliderRow(113, 64, "OSC3_Fine_Tune_Slider", -64, 11));
  add(SliderRow(117, 0, "Tune_Slider", 0, 15));
  add(SliderRow(117, 127, "Tune_Slider", -127, 15));
  add(SliderRow(118, 127, "ANA_Slider", -127, 16));
  add(SliderRow(20, 63, "LFO1_Slider1", -63, 28));
  add(SliderRow(20, 127, "LFO1_Slider1", -127, 28));
  add(SliderRow(27, 127, "A1_Slider", -127, 40));
  add(SliderRow(28, 64, "D1_Slider", -64, 41));
  add(SliderRow(29, 0, "S1_Slider", 0, 42));
  add(SliderRow(30, 1, "R1_Slider", -1, 43));
  add(SliderRow(79, 64, "Sat_Slider", -64, 33));
  add(SliderRow(85, 127, "FA1_Slider", -127, 35));
  add(SliderRow(86, 1, "FD1_Slider", -1, 36));
  add(SliderRow(87, 64, "FS1_Slider", -64, 37));
  add(SliderRow(88, 126, "FR1_Slider", -126, 38));
  add(SliderRow(89, 0, "FAMT1_Slider", 0, 39));
  // The pan slider is the only slider here whose position rises with the value: 127 shows 127.
  add(SliderRow(10, 0, "PanSlider", 0, 46));
  add(SliderRow(10, 127, "PanSlider", 127, 46));
  // Portamento: -(v / 127 x 9999 + 1), rounded.
  for (const auto& [v, position] : std::vector<std::pair<int, int>>{
           {0, -1}, {1, -80}, {63, -4961}, {64, -5040}, {126, -9921}, {127, -10000}}) {
    // Worked example: at v = 64, 64 · 9999 / 127 ≈ 5038.9, plus 1 is 5039.9, which rounds to 5040,
    // so the position is -5040.
    add(SliderRow(5, v, "Porta_Slider", position, 20));
  }

  // Switches at 64; the inversion switch at 1.
  add(SwitchRow(12, 64, "VBR_Button", true, 25, 1));
  // 63 is just below the switch threshold, so the vibrato switch goes off after a 127 has turned
  // it on.
  add(SwitchRow(12, 63, "VBR_Button", false, 25, 0));
  add(SwitchRow(13, 127, "WAH_Button", true, 26, 1));
  add(SwitchRow(14, 63, "TRM_Button", false, 27, 0));
  add(SwitchRow(15, 64, "PAN_Button", true, 68, 1));
  add(SwitchRow(19, 64, "LFO_Sync_Button", true, 66, 1));
  add(SwitchRow(68, 64, "LEGATO_Button", true, 19, 1));
  add(SwitchRow(68, 63, "LEGATO_Button", false, 19, 0));
  // The inversion switch turns on at 1 and stays off only at 0.
  add(SwitchRow(90, 1, "ADSR_Dir_Button", true, 34, 1));
  add(SwitchRow(90, 0, "ADSR_Dir_Button", false, 34, 0));
  for (int n = 1; n <= 3; ++n) {
    const std::string led = "SubOSC" + std::to_string(n) + "_Octave_Led";
    // The sub-octave switches on controllers 61 to 63 store parameters 72 to 74.
    add(SwitchRow(60 + n, 64, led, true, 71 + n, 4));
    add(SwitchRow(60 + n, 63, led, false, 71 + n, 2));
  }
  // The release switch is the bend field's lit state; its range stays.
  add({31, 64, "BendRangeField", 2, true, "2", 44, 1, {{31, 0}}});
  // The field keeps showing a range of 2 while only its lit state follows the release switch.
  add({31, 63, "BendRangeField", 2, false, "2", 44, 0, {{31, 127}}});
  // Mono and poly mode whatever the value.
  add({126, 0, "MONO_Button", 0, true, std::nullopt, 18, 1});
  // Controller 127 returns to poly after a 126 has lit the mono button, whatever the value.
  add({127, 64, "MONO_Button", 0, false, std::nullopt, 18, 0, {{126, 0}}});

  // Radio groups. Footage: bands 0-15, 16-47, 48-79, 80-111, 112-127.
  const std::pair<int, int> bands[] = {{0, 32}, {15, 32}, {16, 16}, {47, 16}, {48, 8},
                                       {79, 8}, {80, 4},  {111, 4}, {112, 2}, {127, 2}};
  // Footage uses controllers 105 to 107 and parameters 0 to 2. Each band edge is sent after a
  // message that picks a different footage. For example, the 32' row at 15 is preceded by 127
  // (2'), and every other row is preceded by 0 (32').
  for (int n = 1; n <= 3; ++n) {
    for (const auto& [v, footage] : bands) {
      // A radio button is checked only for being lit: shown is 0 and there is no caption.
      Row r{104 + n, v, Osc(n, "_" + std::to_string(footage) + "_Button"), 0, true};
      r.index = n - 1;
      r.stored = static_cast<int16_t>(footage);
      r.before = {{104 + n, footage == 32 ? 127 : 0}};
      // The four other footage buttons of the same oscillator must all be unlit.
      for (int other : {32, 16, 8, 4, 2}) {
        if (other != footage) r.dark.push_back(Osc(n, "_" + std::to_string(other) + "_Button"));
      }
      add(r);
    }
  }
  // Key priority: 0-31 lowest, 32-95 highest, 96-127 last key.
  add({76,
       31,
       "Key_Low_Button",
       0,
       true,
       std::nullopt,
       21,
       1,
       {},
       {"Key_High_Button", "Key_Last_Button"}});
  // 32 is the first value of the highest-key band.
  add({76,
       32,
       "Key_High_Button",
       0,
       true,
       std::nullopt,
       21,
       2,
       {},
       {"Key_Low_Button", "Key_Last_Button"}});
  // At the top of the highest-key band, this row checks only the lit button and the stored
  // parameter.
  add({76, 95, "Key_High_Button", 0, true, std::nullopt, 21, 2});
  // The earlier 0 picks the lowest key, so the last-key value 96 has something to change.
  add({76,
       96,
       "Key_Last_Button",
       0,
       true,
       std::nullopt,
       21,
       3,
       {{76, 0}},
       {"Key_Low_Button", "Key_High_Button"}});
  // Ring speed: 0-31 off, 32-95 slow, 96-127 fast.
  add({24,
       31,
       "RING_Slow_Button",
       0,
       false,
       std::nullopt,
       22,
       0,
       {{24, 64}},
       {"RING_Fast_Button"}});
  // The earlier 127 picks fast, so 32 must move the choice to slow and unlight the fast button.
  add({24,
       32,
       "RING_Slow_Button",
       0,
       true,
       std::nullopt,
       22,
       1,
       {{24, 127}},
       {"RING_Fast_Button"}});
  // 95 is the top of the slow band.
  add({24, 95, "RING_Slow_Button", 0, true, std::nullopt, 22, 1, {}, {"RING_Fast_Button"}});
  // Starting from slow, 96 enters the fast band.
  add({24, 96, "RING_Fast_Button", 0, true, std::nullopt, 22, 2, {{24, 64}}, {"RING_Slow_Button"}});
  // Starting from fast, 0 turns the ring off, leaving both buttons unlit.
  add({24,
       0,
       "RING_Fast_Button",
       0,
       false,
       std::nullopt,
       22,
       0,
       {{24, 127}},
       {"RING_Slow_Button"}});

  // Value fields: the number, unlit (the bend field keeps the release state).
  add(ValueFieldRow(23, 0, "BendRangeField", 1, false, 45));
  // Values 0 and 1 both give a bend range of 1.
  add(ValueFieldRow(23, 1, "BendRangeField", 1, false, 45));
  add(ValueFieldRow(23, 64, "BendRangeField", 33, false, 45));
  // Only this row lights the field: the earlier 31 at 127 turns the release state on, and setting
  // the range leaves that state as it is.
  add(ValueFieldRow(23, 127, "BendRangeField", 64, true, 45, {{31, 127}}));
  // Values 0 and 1 both give a global transpose of -24, and 2 gives -23.
  add(ValueFieldRow(32, 0, "TransposeField", -24, false, 47));
  add(ValueFieldRow(32, 1, "TransposeField", -24, false, 47));
  add(ValueFieldRow(32, 2, "TransposeField", -23, false, 47));
  // 63 and 64 both give 0. They are sent after the extremes so that the field actually moves.
  add(ValueFieldRow(32, 63, "TransposeField", 0, false, 47, {{32, 0}}));
  add(ValueFieldRow(32, 64, "TransposeField", 0, false, 47, {{32, 127}}));
  add(ValueFieldRow(32, 127, "TransposeField", 24, false, 47));
  for (int n = 1; n <= 3; ++n) {
    const std::string field = Osc(n, "_Transpose");
    // The oscillator transposes use controllers 108 to 110 and parameters 6 to 8. The band for 0
    // spans 61 to 66.
    add(ValueFieldRow(107 + n, 0, field, -12, false, 5 + n));
    add(ValueFieldRow(107 + n, 2, field, -12, false, 5 + n));
    add(ValueFieldRow(107 + n, 60, field, -1, false, 5 + n));
    add(ValueFieldRow(107 + n, 61, field, 0, false, 5 + n, {{107 + n, 0}}));
    add(ValueFieldRow(107 + n, 66, field, 0, false, 5 + n, {{107 + n, 127}}));
    add(ValueFieldRow(107 + n, 67, field, 1, false, 5 + n));
    add(ValueFieldRow(107 + n, 125, field, 12, false, 5 + n));
  }
  // LED fields: lit with the number, dark and empty at 0.
  for (const auto& [v, amount] :
       std::vector<std::pair<int, int>>{{0, -64}, {63, -1}, {64, 0}, {65, 1}, {127, 63}}) {
    // The matrix amount is v - 64, so 127 gives 63. The earlier 0 means rows other than v = 0 must
    // move the field.
    add(LedRow(33, v, "ModSW1_Led", amount, 48, {{33, 0}}));
  }
  // Controller 41 is matrix field 9 and stores parameter 56. Controller 50 is field 18 and stores
  // parameter 65.
  add(LedRow(41, 127, "ModSW9_Led", 63, 56));
  add(LedRow(50, 0, "ModSW18_Led", -64, 65));
  for (int n = 1; n <= 3; ++n) {
    const std::string led = "SubOSC" + std::to_string(n) + "_Led";
    // The sub-oscillator levels use controllers 58 to 60 and parameters 69 to 71 and show the
    // value itself. The 0 row is preceded by 127 so that it has something to clear.
    add(LedRow(57 + n, 0, led, 0, 68 + n, {{57 + n, 127}}));
    add(LedRow(57 + n, 1, led, 1, 68 + n));
    add(LedRow(57 + n, 127, led, 127, 68 + n));
  }

  // Direct: the LFO shape in six bands, the waveform number 0..87.
  const std::pair<int, int> shapes[] = {{12, 0}, {13, 1}, {38, 1},  {39, 2},  {63, 2}, {64, 3},
                                        {88, 3}, {89, 4}, {114, 4}, {115, 5}, {127, 5}};
  // Each row sends both edges of a shape band. The earlier message is 127 for shape 0 and 0 for
  // every other shape, so the shape always changes.
  for (const auto& [v, shape] : shapes) {
    add({18,
         v,
         "LFO_Waveform_Canvas",
         shape,
         std::nullopt,
         std::nullopt,
         67,
         static_cast<int16_t>(shape),
         {{18, shape == 0 ? 127 : 0}}});
  }
  // The waveforms use controllers 102 to 104 and parameters 3 to 5. The values checked are the
  // listed pairs: 64 gives 44 and 127 gives 87.
  for (int n = 1; n <= 3; ++n) {
    for (const auto& [v, w] :
         std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {63, 43}, {64, 44}, {127, 87}}) {
      add({101 + n,
           v,
           Osc(n, "_WaveName"),
           w,
           std::nullopt,
           std::nullopt,
           2 + n,
           static_cast<int16_t>(w),
           {{101 + n, w == 0 ? 127 : 0}}});
    }
  }
  return rows;
}

class ControllerValueMap : public ControllerTest {
 protected:
  // The control is read by its dynamic type, tried in this order: slider, button, menu canvas,
  // wave field. Any other kind adds a failure. The dark list is checked whatever the kind.
  void ExpectShown(const Row& r) {
    platform::Control& c = W().ControlByName(r.control);
    if (auto* slider = dynamic_cast<platform::Slider*>(&c)) {
      EXPECT_EQ(slider->Value(), r.shown) << r.control;
    } else if (auto* button = dynamic_cast<NiceButton*>(&c)) {
      if (r.lit) {
        EXPECT_EQ(button->value, *r.lit) << r.control;
      }
      if (r.caption) {
        EXPECT_EQ(button->CaptionValue, r.shown) << r.control;
        EXPECT_EQ(button->Caption, *r.caption) << r.control;
      }
    } else if (auto* selector = dynamic_cast<CanvasMenu*>(&c)) {
      EXPECT_EQ(selector->MenuSelection, r.shown) << r.control;
    } else if (auto* field = dynamic_cast<WaveControlField*>(&c)) {
      EXPECT_EQ(field->MenuSelection, r.shown) << r.control;
    } else {
      ADD_FAILURE() << r.control << " is no control a row can read";
    }
    for (const std::string& name : r.dark) EXPECT_FALSE(ButtonNamed(name).value) << name;
  }
};

// Each row starts from the init program, sends its earlier messages and then its own message, and
// checks both the panel and the stored parameter. No row may log an error.
TEST_F(ControllerValueMap, EachValuePutsItsControlWhereTheRowSaysAndItsHandlerStoresIt) {
  for (const Row& r : Rows()) {
    SCOPED_TRACE(::testing::Message() << "controller " << r.controller << " value " << r.value);
    LoadInitProgram();
    for (const auto& [controller, value] : r.before) Send(controller, value);
    Send(r.controller, r.value);
    ExpectShown(r);
    // The index is the row's own parameter; other parameters are not compared.
    EXPECT_EQ(a_.Param[static_cast<size_t>(r.index)], r.stored) << "parameter " << r.index;
  }
  EXPECT_TRUE(log_.lines().empty());
}

}  // namespace
