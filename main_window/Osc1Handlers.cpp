// Oscillator 1: waveform, fine tune, level, footage, transpose, labels and
// sub-oscillator. The handlers hold no engine arithmetic: each hands its
// control's state to the window's parameter-to-engine methods for
// oscillator 1, which store the parameter and write the voices.
#include "app/App.h"
#include "main_window/PanelInput.h"
#include "main_window/RivurAvoruWindow.h"
#include "main_window/SliderTaper.h"
#include "main_window/WaveformMenu.h"
#include "platform/Slider.h"
#include "skin/MenuControls.h"
#include "skin/NiceButton.h"

namespace {
constexpr int32_t kOscillator = 1;
constexpr int32_t kTransposeLowest = -12;
constexpr int32_t kTransposeHighest = 12;
// The parameters' defaults, which a double click on a label restores.
constexpr int kFineTuneCentre = -64;
constexpr int kDefaultLevel = -699;
// The sub-oscillator's phase divisor: one octave down, or two.
constexpr int32_t kSubOneOctave = 2;
constexpr int32_t kSubTwoOctaves = 4;
}  // namespace

void RivurAvoruWindow::OSC1_WaveName_GotFocus() { app().FocusSafe = true; }
void RivurAvoruWindow::OSC1_WaveName_LostFocus() { app().FocusSafe = false; }

void RivurAvoruWindow::OSC1_WaveName_Open() {
  main_window::BuildWaveformMenu(*this, OSC1_WaveName());
}

bool RivurAvoruWindow::OSC1_WaveName_MouseDown(int32_t, int32_t) {
  main_window::ChooseWaveform(*this, OSC1_WaveName());
  return true;
}

void RivurAvoruWindow::OSC1_Fine_Tune_Slider_ValueChanged() {
  ChangeDetune(kOscillator, static_cast<int16_t>(OSC1_Fine_Tune_Slider().Value()));
}

// The level the slider shows when it is made; the first program load sets
// the real one.
void RivurAvoruWindow::OSC1_Level_Slider_Open() {
  OSC1_Level = main_window::OscillatorLevelOf(OSC1_Level_Slider().Value());
}

void RivurAvoruWindow::OSC1_Level_Slider_ValueChanged() {
  ChangeLevel(kOscillator, static_cast<int16_t>(OSC1_Level_Slider().Value()));
}

namespace {
// A footage button of oscillator 1: lit, it unlights the other four (their
// handlers do not run) and retunes the oscillator by its multiplier. An
// unlit button does nothing.
void Footage(RivurAvoruWindow& w, NiceButton& own, float multiplier) {
  if (!own.value) return;
  for (NiceButton* b : {&w.OSC1_32_Button(), &w.OSC1_16_Button(), &w.OSC1_8_Button(),
                        &w.OSC1_4_Button(), &w.OSC1_2_Button()}) {
    if (b != &own) b->ForceStatus(false);
  }
  w.ChangeRange(kOscillator, multiplier);
}
}  // namespace

void RivurAvoruWindow::OSC1_32_Button_Action() { Footage(*this, OSC1_32_Button(), 0.25f); }
void RivurAvoruWindow::OSC1_16_Button_Action() { Footage(*this, OSC1_16_Button(), 0.5f); }
void RivurAvoruWindow::OSC1_8_Button_Action() { Footage(*this, OSC1_8_Button(), 1.0f); }
void RivurAvoruWindow::OSC1_4_Button_Action() { Footage(*this, OSC1_4_Button(), 2.0f); }
void RivurAvoruWindow::OSC1_2_Button_Action() { Footage(*this, OSC1_2_Button(), 4.0f); }

void RivurAvoruWindow::OSC1_Transpose_Action() { SetTranspose(kOscillator); }

void RivurAvoruWindow::OSC1_Transp_Up_Button_Action() {
  main_window::StepNumberField(OSC1_Transpose(), 1, kTransposeHighest, false);
}

void RivurAvoruWindow::OSC1_Transp_Dn_Button_Action() {
  main_window::StepNumberField(OSC1_Transpose(), -1, kTransposeLowest, false);
}

bool RivurAvoruWindow::OSC1_Text1_MouseDown(int32_t, int32_t) {
  if (main_window::TakeLabelClick(clickTicks, doubleClickTime)) {
    OSC1_Fine_Tune_Slider().SetValue(kFineTuneCentre);
  }
  return true;
}

void RivurAvoruWindow::OSC1_Text1_MouseEnter() { main_window::ShowHandCursor(this); }
void RivurAvoruWindow::OSC1_Text1_MouseExit() { main_window::ShowArrowCursor(); }
void RivurAvoruWindow::OSC1_Text2_MouseEnter() { main_window::ShowHandCursor(this); }
void RivurAvoruWindow::OSC1_Text2_MouseExit() { main_window::ShowArrowCursor(); }

bool RivurAvoruWindow::OSC1_Text2_MouseDown(int32_t, int32_t) {
  if (main_window::TakeLabelClick(clickTicks, doubleClickTime)) {
    OSC1_Level_Slider().SetValue(kDefaultLevel);
  }
  return true;
}

void RivurAvoruWindow::OSC1_WaveIndexDown_Action() { DecreaseWaveform(kOscillator); }
void RivurAvoruWindow::OSC1_WaveIndexUp_Action() { IncreaseWaveform(kOscillator); }

void RivurAvoruWindow::SubOSC1_Led_Action() {
  UpdateSubOscillator(kOscillator, SubOSC1_Led().CaptionValue);
}

void RivurAvoruWindow::SubOSC1_Octave_Led_Action() {
  UpdateSubOscillatorOctave(kOscillator,
                            SubOSC1_Octave_Led().value ? kSubTwoOctaves : kSubOneOctave);
}
