// Oscillator 1: waveform, fine tune, level, footage, transpose, labels and
// sub-oscillator. The handlers hold no engine arithmetic: each hands its
// control's state to the window's parameter-to-engine methods for
// oscillator 1, which store the parameter and write the voices.
#include "app/App.h"
#include "main_window/OscillatorPanel.h"
#include "main_window/PanelInput.h"
#include "main_window/RivurAvoruWindow.h"

using main_window::Footage;
using main_window::OscillatorPanel;

namespace {
// Passed to every OscillatorPanel built below and to the waveform steppers; OscillatorPanel's
// constructor throws for any number outside 1..3, so this value must stay in that range.
constexpr int32_t kOscillator = 1;
}  // namespace

// The waveform field sets the App-wide FocusSafe flag while it has focus and clears it on losing
// focus; oscillator 3's field writes the same member, so the latest focus event wins.
void RivurAvoruWindow::OSC1_WaveName_GotFocus() { app().FocusSafe = true; }
void RivurAvoruWindow::OSC1_WaveName_LostFocus() { app().FocusSafe = false; }

// Each handler builds a throwaway OscillatorPanel for oscillator 1; it holds only the window
// reference and the number, and finds its controls by names such as "OSC1_WaveName" at every call.
void RivurAvoruWindow::OSC1_WaveName_Open() {
  OscillatorPanel(*this, kOscillator).WaveFieldOpened();
}

// The press coordinates are ignored; the press goes through the panel to ChooseWaveform, and the
// handler then returns true.
bool RivurAvoruWindow::OSC1_WaveName_MouseDown(int32_t, int32_t) {
  OscillatorPanel(*this, kOscillator).WaveFieldPressed();
  return true;
}

void RivurAvoruWindow::OSC1_WaveIndexDown_Action() { DecreaseWaveform(kOscillator); }
void RivurAvoruWindow::OSC1_WaveIndexUp_Action() { IncreaseWaveform(kOscillator); }

void RivurAvoruWindow::OSC1_Fine_Tune_Slider_ValueChanged() {
  OscillatorPanel(*this, kOscillator).FineTuneChanged();
}

void RivurAvoruWindow::OSC1_Level_Slider_Open() {
  OscillatorPanel(*this, kOscillator).LevelSliderOpened();
}

void RivurAvoruWindow::OSC1_Level_Slider_ValueChanged() {
  OscillatorPanel(*this, kOscillator).LevelChanged();
}

// The five footage handlers differ only in the Footage value, which FootagePressed uses as an
// index into its button table: Feet32 selects "OSC1_32_Button" and the multiplier 0.25.
void RivurAvoruWindow::OSC1_32_Button_Action() {
  OscillatorPanel(*this, kOscillator).FootagePressed(Footage::Feet32);
}
void RivurAvoruWindow::OSC1_16_Button_Action() {
  OscillatorPanel(*this, kOscillator).FootagePressed(Footage::Feet16);
}
void RivurAvoruWindow::OSC1_8_Button_Action() {
  OscillatorPanel(*this, kOscillator).FootagePressed(Footage::Feet8);
}
void RivurAvoruWindow::OSC1_4_Button_Action() {
  OscillatorPanel(*this, kOscillator).FootagePressed(Footage::Feet4);
}
void RivurAvoruWindow::OSC1_2_Button_Action() {
  OscillatorPanel(*this, kOscillator).FootagePressed(Footage::Feet2);
}

void RivurAvoruWindow::OSC1_Transpose_Action() {
  OscillatorPanel(*this, kOscillator).TransposePressed();
}

// The arrows step the "OSC1_Transpose" field by +1 or -1 toward 12 or -12; at that limit nothing
// is pressed.
void RivurAvoruWindow::OSC1_Transp_Up_Button_Action() {
  OscillatorPanel(*this, kOscillator).TransposeArrow(1);
}

void RivurAvoruWindow::OSC1_Transp_Dn_Button_Action() {
  OscillatorPanel(*this, kOscillator).TransposeArrow(-1);
}

// Text1 is the fine-tune label and Text2 the level label; a press within the window's
// doubleClickTime of the previous label press resets that slider.
bool RivurAvoruWindow::OSC1_Text1_MouseDown(int32_t, int32_t) {
  OscillatorPanel(*this, kOscillator).TuneLabelPressed();
  return true;
}

bool RivurAvoruWindow::OSC1_Text2_MouseDown(int32_t, int32_t) {
  OscillatorPanel(*this, kOscillator).LevelLabelPressed();
  return true;
}

// Entering shows the hand cursor on both the application and this window; leaving restores only
// the application's arrow.
void RivurAvoruWindow::OSC1_Text1_MouseEnter() { main_window::ShowHandCursor(this); }
void RivurAvoruWindow::OSC1_Text1_MouseExit() { main_window::ShowArrowCursor(); }
void RivurAvoruWindow::OSC1_Text2_MouseEnter() { main_window::ShowHandCursor(this); }
void RivurAvoruWindow::OSC1_Text2_MouseExit() { main_window::ShowArrowCursor(); }

// The sub LED's CaptionValue becomes the sub level; the octave LED's lit state selects a divisor
// of 4 for two octaves or 2 for one.
void RivurAvoruWindow::SubOSC1_Led_Action() {
  OscillatorPanel(*this, kOscillator).SubLevelPressed();
}

void RivurAvoruWindow::SubOSC1_Octave_Led_Action() {
  OscillatorPanel(*this, kOscillator).SubOctavePressed();
}
