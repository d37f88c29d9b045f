// One oscillator's panel as its handlers see it. The three panels work the
// same way: each control hands its state to the window's
// parameter-to-engine methods for the panel's oscillator, which store the
// parameter and write the voices. Only what belongs to the controls
// themselves is done here: the footage buttons' radio group and multipliers,
// the transpose arrows' limits, the labels' double-click resets and the
// sub-oscillator switch's divisor.
//
// Every control is reached by its name on the window ("OSC2_Level_Slider"),
// so a panel touches its own oscillator's controls and no others.
#pragma once

#include <cstdint>
#include <string>

class RivurAvoruWindow;
class NiceButton;
class WaveControlField;
namespace platform {
class Slider;
}

namespace main_window {

// The footage buttons of a panel, in the order they are switched off.
enum class Footage { Feet32, Feet16, Feet8, Feet4, Feet2 };

// The transpose field's range, which its arrows keep to.
inline constexpr int32_t kOscillatorTransposeLowest = -12;
inline constexpr int32_t kOscillatorTransposeHighest = 12;
// What a double click on a label restores: the fine tune's centre (no
// detune) and the level the parameters start at.
inline constexpr int kFineTuneCentre = -64;
inline constexpr int kDefaultOscillatorLevel = -699;

class OscillatorPanel {
 public:
  // oscillator: 1..3.
  OscillatorPanel(RivurAvoruWindow& window, int32_t oscillator);

  // The level the slider shows when it is made; the first program load sets
  // the real one.
  void LevelSliderOpened();
  void FineTuneChanged();
  void LevelChanged();
  // A footage button's Action: lit, it unlights the other four (their
  // handlers do not run) and retunes the oscillator by its multiplier. An
  // unlit button does nothing.
  void FootagePressed(Footage footage);
  void TransposePressed();
  // An arrow: one step of the transpose field within its range, pressed so
  // that the field's own handler stores it.
  void TransposeArrow(int32_t step);
  // The "TUN" and "LEV" labels: a press that completes a double click puts
  // the slider back to its reset value. Every press counts as the last one.
  void TuneLabelPressed();
  void LevelLabelPressed();
  void SubLevelPressed();
  void SubOctavePressed();
  void WaveFieldOpened();
  void WaveFieldPressed();

 private:
  std::string Name(const char* control) const;
  platform::Slider& FineTuneSlider() const;
  platform::Slider& LevelSlider() const;
  NiceButton& Button(const std::string& name) const;
  WaveControlField& WaveField() const;
  float& LevelProperty() const;

  RivurAvoruWindow& window_;
  int32_t oscillator_;
};

}  // namespace main_window
