// Oscillator 3: waveform, fine tune, level, footage, transpose, labels and
// sub-oscillator. The handlers hold no engine arithmetic: each hands its
// control's state to the window's parameter-to-engine methods for
// oscillator 3, which store the parameter and write the voices.
#include "app/App.h"
#include "main_window/OscillatorPanel.h"
#include "main_window/PanelInput.h"
#include "main_window/RivurAvoruWindow.h"

using main_window::Footage;
using main_window::OscillatorPanel;

namespace {
constexpr int32_t kOscillator = 3;
}  // namespace

// Raised on focus and lowered on blur, sharing the App-wide flag with oscillator 1's waveform
// field.
void RivurAvoruWindow::OSC3_WaveName_GotFocus() { app().FocusSafe = true; }
void RivurAvoruWindow::OSC3_WaveName_LostFocus() { app().FocusSafe = false; }

// A new OscillatorPanel is built per event and reaches controls by "OSC3_..." names, so nothing
// carries over between calls.
void RivurAvoruWindow::OSC3_WaveName_Open() {
  OscillatorPanel(*this, kOscillator).WaveFieldOpened();
}

// Coordinates are unused; the press reaches ChooseWaveform via the panel, and true is returned.
bool RivurAvoruWindow::OSC3_WaveName_MouseDown(int32_t, int32_t) {
  OscillatorPanel(*this, kOscillator).WaveFieldPressed();
  return true;
}

void RivurAvoruWindow::OSC3_WaveIndexDown_Action() { DecreaseWaveform(kOscillator); }
void RivurAvoruWindow::OSC3_WaveIndexUp_Action() { IncreaseWaveform(kOscillator); }

void RivurAvoruWindow::OSC3_Fine_Tune_Slider_ValueChanged() {
  OscillatorPanel(*this, kOscillator).FineTuneChanged();
}

void RivurAvoruWindow::OSC3_Level_Slider_Open() {
  OscillatorPanel(*this, kOscillator).LevelSliderOpened();
}

void RivurAvoruWindow::OSC3_Level_Slider_ValueChanged() {
  OscillatorPanel(*this, kOscillator).LevelChanged();
}

// Each footage handler passes only its Footage value: Feet2 indexes the last table row,
// "OSC3_2_Button", with multiplier 4.0.
void RivurAvoruWindow::OSC3_32_Button_Action() {
  OscillatorPanel(*this, kOscillator).FootagePressed(Footage::Feet32);
}
void RivurAvoruWindow::OSC3_16_Button_Action() {
  OscillatorPanel(*this, kOscillator).FootagePressed(Footage::Feet16);
}
void RivurAvoruWindow::OSC3_8_Button_Action() {
  OscillatorPanel(*this, kOscillator).FootagePressed(Footage::Feet8);
}
void RivurAvoruWindow::OSC3_4_Button_Action() {
  OscillatorPanel(*this, kOscillator).FootagePressed(Footage::Feet4);
}
void RivurAvoruWindow::OSC3_2_Button_Action() {
  OscillatorPanel(*this, kOscillator).FootagePressed(Footage::Feet2);
}

void RivurAvoruWindow::OSC3_Transpose_Action() {
  OscillatorPanel(*this, kOscillator).TransposePressed();
}

// +1 moves "OSC3_Transpose" toward 12 and -1 toward -12; a field already at its limit is not
// pressed.
void RivurAvoruWindow::OSC3_Transp_Up_Button_Action() {
  OscillatorPanel(*this, kOscillator).TransposeArrow(1);
}

void RivurAvoruWindow::OSC3_Transp_Dn_Button_Action() {
  OscillatorPanel(*this, kOscillator).TransposeArrow(-1);
}

// Text1 resets the fine tune slider and Text2 the level slider, but only when this press follows
// the previous label press within doubleClickTime.
bool RivurAvoruWindow::OSC3_Text1_MouseDown(int32_t, int32_t) {
  OscillatorPanel(*this, kOscillator).TuneLabelPressed();
  return true;
}

bool RivurAvoruWindow::OSC3_Text2_MouseDown(int32_t, int32_t) {
  OscillatorPanel(*this, kOscillator).LevelLabelPressed();
  return true;
}

// The hand cursor goes to the application and this window; the arrow is restored on the
// application only.
void RivurAvoruWindow::OSC3_Text1_MouseEnter() { main_window::ShowHandCursor(this); }
void RivurAvoruWindow::OSC3_Text1_MouseExit() { main_window::ShowArrowCursor(); }
void RivurAvoruWindow::OSC3_Text2_MouseEnter() { main_window::ShowHandCursor(this); }
void RivurAvoruWindow::OSC3_Text2_MouseExit() { main_window::ShowArrowCursor(); }

// The sub level comes from the LED's CaptionValue, and the octave divisor (2 or 4) from the octave
// LED's lit state.
void RivurAvoruWindow::SubOSC3_Led_Action() {
  OscillatorPanel(*this, kOscillator).SubLevelPressed();
}

void RivurAvoruWindow::SubOSC3_Octave_Led_Action() {
  OscillatorPanel(*this, kOscillator).SubOctavePressed();
}
