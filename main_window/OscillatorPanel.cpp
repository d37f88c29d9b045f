/*
 * Implements the per-oscillator panel that the oscillator handlers build for each event: the
 * constructor checks the number, and every accessor finds its control on the window by a name
 * built from it. Slider and button handlers read the control's current state and pass it to the
 * window's ChangeDetune, ChangeLevel, ChangeRange, SetTranspose, UpdateSubOscillator or
 * UpdateSubOscillatorOctave. The footage buttons' radio group is kept here by forcing the other
 * buttons off, while the transpose arrows and label resets go through the shared PanelInput
 * helpers. Between events the panel holds nothing but the window reference and the number.
 */
#include "main_window/OscillatorPanel.h"

#include <array>

#include "main_window/PanelInput.h"
#include "main_window/RivurAvoruWindow.h"
#include "main_window/SliderTaper.h"
#include "main_window/WaveformMenu.h"
#include "platform/Exceptions.h"
#include "platform/Slider.h"
#include "skin/MenuControls.h"
#include "skin/NiceButton.h"

namespace main_window {
namespace {

// A footage table row: the suffix that Name appends and the pitch multiplier given to ChangeRange;
// the table's order matches the Footage enum, whose value indexes it.
struct FootageButton {
  const char* name;  // after "OSCn"
  float multiplier;  // of the oscillator's pitch
};

// In the order the other buttons are switched off: 32' .. 2'.
constexpr std::array<FootageButton, 5> kFootageButtons = {{
    {"_32_Button", 0.25f},
    {"_16_Button", 0.5f},
    {"_8_Button", 1.0f},
    {"_4_Button", 2.0f},
    {"_2_Button", 4.0f},
}};

// The sub-oscillator's phase divisor: one octave down, or two.
constexpr int32_t kSubOneOctave = 2;
// kSubTwoOctaves is sent when the octave LED is lit, kSubOneOctave otherwise.
constexpr int32_t kSubTwoOctaves = 4;

}  // namespace

OscillatorPanel::OscillatorPanel(RivurAvoruWindow& window, int32_t oscillator)
    : window_(window), oscillator_(oscillator) {
  // Rejecting 0 or 4 here keeps LevelProperty's default branch from quietly choosing oscillator 3.
  if (oscillator < 1 || oscillator > 3) {
    throw platform::OutOfBoundsException("no oscillator " + std::to_string(oscillator));
  }
}

// For oscillator 2, Name("_Level_Slider") gives "OSC2_Level_Slider".
std::string OscillatorPanel::Name(const char* control) const {
  return "OSC" + std::to_string(oscillator_) + control;
}

platform::Slider& OscillatorPanel::FineTuneSlider() const {
  return window_.Find<platform::Slider>(Name("_Fine_Tune_Slider"));
}

platform::Slider& OscillatorPanel::LevelSlider() const {
  return window_.Find<platform::Slider>(Name("_Level_Slider"));
}

NiceButton& OscillatorPanel::Button(const std::string& name) const {
  return window_.Find<NiceButton>(name);
}

WaveControlField& OscillatorPanel::WaveField() const {
  return window_.Find<WaveControlField>(Name("_WaveName"));
}

float& OscillatorPanel::LevelProperty() const {
  switch (oscillator_) {
    case 1:
      return window_.OSC1_Level;
    case 2:
      return window_.OSC2_Level;
    default:
      return window_.OSC3_Level;
  }
}

// Sets only the window's level field from the slider; no parameter is stored and no voice is
// written.
void OscillatorPanel::LevelSliderOpened() {
  LevelProperty() = OscillatorLevelOf(LevelSlider().Value());
}

// The sliders' ranges (-127..0, -1270..-127) fit the link's 16-bit values.
void OscillatorPanel::FineTuneChanged() {
  window_.ChangeDetune(oscillator_, static_cast<int16_t>(FineTuneSlider().Value()));
}

void OscillatorPanel::LevelChanged() {
  window_.ChangeLevel(static_cast<int16_t>(oscillator_),
                      static_cast<int16_t>(LevelSlider().Value()));
}

// Only a lit button acts: for Feet8 (index 2) it forces indices 0, 1, 3 and 4 off without running
// their handlers, then calls ChangeRange with 1.0.
void OscillatorPanel::FootagePressed(Footage footage) {
  const auto own = static_cast<std::size_t>(footage);
  NiceButton& pressed = Button(Name(kFootageButtons[own].name));
  if (!pressed.value) return;
  for (std::size_t i = 0; i < kFootageButtons.size(); ++i) {
    if (i != own) Button(Name(kFootageButtons[i].name)).ForceStatus(false);
  }
  window_.ChangeRange(oscillator_, kFootageButtons[own].multiplier);
}

void OscillatorPanel::TransposePressed() { window_.SetTranspose(oscillator_); }

// Passes lit=false, so the stepped transpose field is pressed in the dark state.
void OscillatorPanel::TransposeArrow(int32_t step) {
  StepNumberField(Button(Name("_Transpose")), step,
                  step > 0 ? kOscillatorTransposeHighest : kOscillatorTransposeLowest, false);
}

void OscillatorPanel::TuneLabelPressed() {
  if (TakeLabelClick(window_.clickTicks, window_.doubleClickTime)) {
    FineTuneSlider().SetValue(kFineTuneCentre);
  }
}

void OscillatorPanel::LevelLabelPressed() {
  if (TakeLabelClick(window_.clickTicks, window_.doubleClickTime)) {
    LevelSlider().SetValue(kDefaultOscillatorLevel);
  }
}

// The level is the LED's CaptionValue, which PressAmountLed leaves at 0 when the LED is dark.
void OscillatorPanel::SubLevelPressed() {
  window_.UpdateSubOscillator(oscillator_,
                              Button("SubOSC" + std::to_string(oscillator_) + "_Led").CaptionValue);
}

void OscillatorPanel::SubOctavePressed() {
  const bool twoOctaves = Button("SubOSC" + std::to_string(oscillator_) + "_Octave_Led").value;
  window_.UpdateSubOscillatorOctave(oscillator_, twoOctaves ? kSubTwoOctaves : kSubOneOctave);
}

void OscillatorPanel::WaveFieldOpened() { BuildWaveformMenu(window_, WaveField()); }

void OscillatorPanel::WaveFieldPressed() { ChooseWaveform(window_, WaveField()); }

}  // namespace main_window
