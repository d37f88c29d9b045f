// The program's load into the panel: after the edit buffer has been
// replaced, every control is set to show its stored value in a fixed order,
// and each control's own handler carries the value to the engine, as if the
// user had set it. Only the oscillators' waveforms and the LFO shape are
// applied here directly.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "app/App.h"
#include "main_window/LfoShapes.h"
#include "main_window/PanelInput.h"
#include "main_window/RivurAvoruWindow.h"
#include "main_window/VoiceWrites.h"
#include "platform/Slider.h"
#include "programs/ParameterTable.h"
#include "skin/MenuControls.h"
#include "skin/NiceButton.h"

namespace {

// How a parameter reaches its control.
enum class Treatment {
  Slider,       // Value := stored value (which raises ValueChanged), then a redraw
  Radio,        // only the button of the stored value is lit and pressed
  Switch,       // lit when the stored value meets the row's condition; pressed either way
  NumberField,  // shows the stored number, unlit, pressed
  AmountLed,    // shows the stored number, lit unless 0, pressed
  Waveform,     // the oscillator's waveform, applied directly
  RingMode,     // the ring modulator's two mode switches
  BendRange,    // the bend field: range and release mode
  LfoShape,     // the LFO shape, applied directly
};

enum class SwitchOn { One, NotZero, Four };

struct RadioButton {
  int16_t value;
  std::string control;
};

struct LoadStep {
  Treatment treatment;
  int index;
  std::string control;  // the control's name (or the oscillator number of a waveform)
  SwitchOn on = SwitchOn::One;
  std::vector<RadioButton> radio = {};
};

std::string Osc(int n, const char* rest) { return "OSC" + std::to_string(n) + rest; }

std::vector<RadioButton> FootageButtons(int n) {
  return {{2, Osc(n, "_2_Button")},
          {4, Osc(n, "_4_Button")},
          {8, Osc(n, "_8_Button")},
          {16, Osc(n, "_16_Button")},
          {32, Osc(n, "_32_Button")}};
}

// The 75 parameters in the order of the load. Later steps rely on earlier
// ones: the ring mode's handler reads the rate slider before the rate step
// sets it, and the rate's own handler then computes the rate for the mode.
const std::vector<LoadStep>& LoadOrder() {
  static const std::vector<LoadStep> steps = [] {
    std::vector<LoadStep> s;
    const auto slider = [&s](int index, std::string name) {
      s.push_back({Treatment::Slider, index, std::move(name)});
    };
    const auto toggle = [&s](int index, std::string name, SwitchOn on) {
      s.push_back({Treatment::Switch, index, std::move(name), on});
    };
    for (int n = 1; n <= 3; ++n) {
      s.push_back({Treatment::Radio, n - 1, "", SwitchOn::One, FootageButtons(n)});
    }
    for (int n = 1; n <= 3; ++n) s.push_back({Treatment::Waveform, 2 + n, std::to_string(n)});
    for (int n = 1; n <= 3; ++n) s.push_back({Treatment::NumberField, 5 + n, Osc(n, "_Transpose")});
    for (int n = 1; n <= 3; ++n) slider(8 + n, Osc(n, "_Fine_Tune_Slider"));
    for (int n = 1; n <= 3; ++n) slider(11 + n, Osc(n, "_Level_Slider"));
    slider(15, "Tune_Slider");
    slider(16, "ANA_Slider");
    slider(17, "Volume_Slider");
    toggle(18, "MONO_Button", SwitchOn::NotZero);
    toggle(19, "LEGATO_Button", SwitchOn::NotZero);
    slider(20, "Porta_Slider");
    s.push_back({Treatment::Radio,
                 21,
                 "",
                 SwitchOn::One,
                 {{1, "Key_Low_Button"}, {2, "Key_High_Button"}, {3, "Key_Last_Button"}}});
    s.push_back({Treatment::RingMode, 22, ""});
    slider(23, "RDep_Slider");
    slider(24, "RFreq_Slider");
    toggle(25, "VBR_Button", SwitchOn::One);
    toggle(26, "WAH_Button", SwitchOn::One);
    toggle(27, "TRM_Button", SwitchOn::One);
    slider(28, "LFO1_Slider1");
    slider(29, "LFO1_Slider2");
    slider(30, "LFO1_Slider3");
    slider(31, "CutoffSlider");
    slider(32, "ResoSlider");
    slider(33, "Sat_Slider");
    toggle(34, "ADSR_Dir_Button", SwitchOn::One);
    slider(35, "FA1_Slider");
    slider(36, "FD1_Slider");
    slider(37, "FS1_Slider");
    slider(38, "FR1_Slider");
    slider(39, "FAMT1_Slider");
    slider(40, "A1_Slider");
    slider(41, "D1_Slider");
    slider(42, "S1_Slider");
    slider(43, "R1_Slider");
    s.push_back({Treatment::BendRange, 45, "BendRangeField"});
    slider(46, "PanSlider");
    s.push_back({Treatment::NumberField, 47, "TransposeField"});
    for (int k = 1; k <= 18; ++k) {
      s.push_back({Treatment::AmountLed, 47 + k, "ModSW" + std::to_string(k) + "_Led"});
    }
    toggle(66, "LFO_Sync_Button", SwitchOn::One);
    s.push_back({Treatment::LfoShape, 67, "LFO_Waveform_Canvas"});
    toggle(68, "PAN_Button", SwitchOn::One);
    for (int n = 1; n <= 3; ++n) {
      s.push_back({Treatment::AmountLed, 68 + n, "SubOSC" + std::to_string(n) + "_Led"});
    }
    for (int n = 1; n <= 3; ++n) {
      toggle(71 + n, "SubOSC" + std::to_string(n) + "_Octave_Led", SwitchOn::Four);
    }
    return s;
  }();
  return steps;
}

// A number beyond its field's range (a program file written elsewhere) is
// loaded at the nearer end, as a slider clamps what it is given: no control
// could set it, and the engine would take it as it is (a transpose past the
// tuning table silences every note, an amount past -64..63 turns its
// modulation inside out).
int16_t FieldNumber(int index, int16_t value) {
  const ParameterInfo& info = ParameterTable()[static_cast<std::size_t>(index)];
  return std::clamp(value, info.minimum, info.maximum);
}

bool SwitchState(SwitchOn on, int16_t value) {
  switch (on) {
    case SwitchOn::One:
      return value == 1;
    case SwitchOn::NotZero:
      return value != 0;
    case SwitchOn::Four:
      return value == 4;
  }
  return false;
}

}  // namespace

void RivurAvoruWindow::ParameterPass() {
  StopSoundSoft();
  App& a = app();
  // Read at the moment its control is set: the handlers before it store
  // their own values back.
  const auto stored = [&a](int index) { return a.Param[static_cast<std::size_t>(index)]; };

  for (const LoadStep& step : LoadOrder()) {
    const int16_t value = stored(step.index);
    switch (step.treatment) {
      case Treatment::Slider: {
        auto& slider = Find<platform::Slider>(step.control);
        slider.SetValue(value);
        slider.Refresh();
        break;
      }
      case Treatment::Radio:
        // A value that no button shows leaves the group and the engine alone.
        for (const RadioButton& button : step.radio) {
          if (button.value == value) {
            main_window::PressButton(Find<NiceButton>(button.control), true);
          }
        }
        break;
      case Treatment::Switch:
        main_window::PressButton(Find<NiceButton>(step.control), SwitchState(step.on, value));
        break;
      case Treatment::NumberField:
        main_window::PressNumberField(Find<NiceButton>(step.control),
                                      FieldNumber(step.index, value), false);
        break;
      case Treatment::AmountLed:
        main_window::PressAmountLed(Find<NiceButton>(step.control), FieldNumber(step.index, value));
        break;
      case Treatment::Waveform: {
        const int oscillator = step.index - 2;
        UpdateCurrentWaveform(value, 0, oscillator);
        break;
      }
      case Treatment::RingMode: {
        auto& slow = Find<NiceButton>("RING_Slow_Button");
        auto& fast = Find<NiceButton>("RING_Fast_Button");
        if (value == 0) {
          // Both unlit: the slow switch's handler turns the ring modulator off.
          slow.ForceStatus(false);
          fast.ForceStatus(false);
          slow.OutsidePress();
        } else if (value == 1) {
          main_window::PressButton(slow, true);
        } else if (value == 2) {
          main_window::PressButton(fast, true);
        }
        break;
      }
      case Treatment::BendRange: {
        // The range first, then the release mode, both read before the
        // field's handler stores them again. The range goes as stored, also
        // beyond the arrows' 1..64: the bend limits take it within 0..64
        // themselves, and a foreign program's 0 (no bend) must stay 0.
        const int16_t releaseMode = stored(44);
        main_window::PressNumberField(Find<NiceButton>(step.control), value, releaseMode == 1);
        break;
      }
      case Treatment::LfoShape: {
        a.LFO_Waveform = value;
        auto& canvas = Find<CanvasMenu>(step.control);
        if (const main_window::LfoShape* shape = main_window::FindLfoShape(value)) {
          canvas.SetBackdrop(shape->picture());
        }
        canvas.Refresh();
        canvas.MenuSelection = a.LFO_Waveform;
        main_window::ForEachExistingVoice([&a](VoiceVars& v) { v.LFO_Waveform = a.LFO_Waveform; });
        break;
      }
    }
  }
}
