// The synthesizer's front panel, the main window. One object exists while
// the program runs (App::RivurAvoru). Building it applies the frame, creates
// the 190 controls and the engine-LED timer from the panel's control tables
// (ControlTable.h) in seven steps, binds each control's events to the
// window's handler of the name the table gives, and then opens the controls
// in creation order: the backdrop canvas stretches over the window and paints
// the panel, the display sizes itself to its character grid.
//
// Everything else reaches a control through its member below (a lookup by
// name) or through Find<T>(name).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "main_window/ControlTable.h"
#include "platform/Window.h"

namespace platform {
// These platform kinds are only named in this header, through accessor return types and the
// ledRefresh_ member, so a file that calls one of those accessors must include the kind's own
// header before it can use the control.
class Canvas;
class GroupBox;
class PopupMenu;
class Slider;
class StaticText;
class Timer;
class UpDownArrows;
}  // namespace platform

// The panel's own control kinds are only named here as well; each accessor below that returns one
// of them gives a reference to a control that exists once construction has finished.
class BackImage;
class CanvasMenu;
class HalvoDisplay;
class MenuField;
class NiceButton;
class PelLogo;
class StatusLed;
class WaveControlField;

// Derives from platform::Window and overrides its open, activate, cancel-close, deactivate and
// close events as well as Layout and CreateControls, so the platform drives the window through
// those entry points.
class RivurAvoruWindow : public platform::Window {
 public:
  // Builds the window hidden, 851 by 590, titled "Halvo Corvent"; its
  // controls exist and have opened. A control that cannot be made ends the
  // construction with an exception naming it.
  RivurAvoruWindow();
  // Declared here and defined elsewhere because ledRefresh_ is a unique_ptr to platform::Timer,
  // which this header leaves incomplete; a destructor generated here could not delete the timer.
  ~RivurAvoruWindow() override;

  // ----- own properties
  float MasterVolume = 0.0f;
  int32_t CurrentWaveform1 = 0;
  float MasterCutoff = 0.0f;
  int32_t CurrentWaveform2 = 0;
  int32_t CurrentWaveform3 = 0;
  float OSC1_Level = 0.0f;
  float OSC2_Level = 0.0f;
  float OSC3_Level = 0.0f;
  // The double-click interval in ticks, and the tick of the last press on one
  // of the seven double-clickable labels (one value shared by all seven).
  int32_t doubleClickTime = 0;
  int32_t clickTicks = 0;

  // ----- control creation
  // Creates one control from its row: instance under its name, pictures and
  // text settings, the row's settings over its kind's usual ones, container
  // and rectangle, then its events. Throws, naming the control, when the
  // kind, a setting, a parent, a picture name or a handler is unknown.
  void CreateControl(const ControlRow& row);

  // The handlers the window has run, and the name of the last one (the
  // panel's tests check that building it runs none but the Open handlers).
  int64_t HandlerCalls() const { return handlerCalls_; }
  // HandlerCalls starts at 0. LastHandler returns a view, not a copy: it is empty until
  // lastHandler_ is set, and it stays valid only as long as the characters it points to.
  std::string_view LastHandler() const { return lastHandler_; }
  // Whether the window has a handler of that name, and of a shape that fits
  // the event.
  static bool HasHandler(std::string_view handler, std::string_view event);

  // ----- the controls, in creation order
  BackImage& Skin() const;
  PelLogo& PelLogoInstance() const;
  platform::GroupBox& FilterBox() const;
  platform::StaticText& Filter_text2() const;
  platform::Slider& CutoffSlider() const;
  platform::StaticText& Filter_text1() const;
  platform::Slider& ResoSlider() const;
  platform::Slider& Sat_Slider() const;
  platform::StaticText& Filter_text22() const;
  // Container rows come before their children's rows, as with FilterBox before CutoffSlider.
  // CreateControl throws when a row names a parent it cannot find, so moving a group box after its
  // contents would make construction fail.
  platform::GroupBox& MIDI_Box() const;
  platform::PopupMenu& Spopup() const;
  platform::StaticText& Source_Label() const;
  platform::PopupMenu& Dpopup() const;
  platform::StaticText& Dest_Label() const;
  NiceButton& ModSW1_Led() const;
  NiceButton& ModSW4_Led() const;
  NiceButton& ModSW7_Led() const;
  NiceButton& ModSW2_Led() const;
  NiceButton& ModSW5_Led() const;
  NiceButton& ModSW8_Led() const;
  NiceButton& ModSW3_Led() const;
  NiceButton& ModSW6_Led() const;
  NiceButton& ModSW9_Led() const;
  platform::StaticText& Velocity_Label() const;
  platform::StaticText& Wheel_Label() const;
  platform::StaticText& Aftertouch_Label() const;
  platform::StaticText& Amplitude_Label() const;
  platform::StaticText& Cutoff_Label() const;
  platform::StaticText& LFO_Depth_Label() const;
  NiceButton& ModSW16_Led() const;
  NiceButton& ModSW17_Led() const;
  NiceButton& ModSW18_Led() const;
  platform::StaticText& Ring_Freq_Label() const;
  NiceButton& ModSW10_Led() const;
  NiceButton& ModSW11_Led() const;
  NiceButton& ModSW12_Led() const;
  NiceButton& ModSW13_Led() const;
  NiceButton& ModSW14_Led() const;
  NiceButton& ModSW15_Led() const;
  platform::StaticText& LFO_Freq_Label() const;
  platform::StaticText& Ring_Depth_Label() const;
  platform::GroupBox& BendBox() const;
  NiceButton& BendRangeField() const;
  platform::UpDownArrows& BendRangeArrows() const;
  platform::GroupBox& TransposeBox() const;
  NiceButton& TransposeField() const;
  platform::UpDownArrows& TransposeArrows() const;
  platform::GroupBox& ChanBox() const;
  MenuField& ChannelField() const;
  platform::UpDownArrows& ChannelArrows() const;
  platform::Canvas& small_shadow() const;
  platform::GroupBox& LFO1_Box() const;
  platform::Slider& LFO1_Slider3() const;
  platform::StaticText& LFO1_text3() const;
  platform::Slider& LFO1_Slider1() const;
  platform::Slider& LFO1_Slider2() const;
  platform::StaticText& LFO1_text2() const;
  NiceButton& VBR_Button() const;
  NiceButton& WAH_Button() const;
  NiceButton& TRM_Button() const;
  NiceButton& LFO_Sync_Button() const;
  platform::StaticText& LFO1_text4() const;
  NiceButton& PAN_Button() const;
  CanvasMenu& LFO_Waveform_Canvas() const;
  platform::StaticText& LFO1_text1() const;
  platform::GroupBox& MasterBox() const;
  platform::Slider& Volume_Slider() const;
  platform::StaticText& Master_Text2() const;
  platform::Slider& Tune_Slider() const;
  platform::StaticText& Master_Text1() const;
  platform::Slider& ANA_Slider() const;
  platform::StaticText& Master_Text11() const;
  platform::GroupBox& VCA_Box() const;
  platform::Slider& A1_Slider() const;
  platform::Slider& D1_Slider() const;
  platform::Slider& S1_Slider() const;
  platform::Slider& R1_Slider() const;
  platform::StaticText& A1_text() const;
  platform::StaticText& D1_text() const;
  platform::StaticText& S1_text() const;
  platform::StaticText& R1_text() const;
  StatusLed& EngineLed() const;
  platform::GroupBox& OSC1_Box() const;
  WaveControlField& OSC1_WaveName() const;
  platform::Slider& OSC1_Fine_Tune_Slider() const;
  platform::Slider& OSC1_Level_Slider() const;
  NiceButton& OSC1_32_Button() const;
  NiceButton& OSC1_16_Button() const;
  NiceButton& OSC1_8_Button() const;
  NiceButton& OSC1_4_Button() const;
  NiceButton& OSC1_Transpose() const;
  NiceButton& OSC1_Transp_Up_Button() const;
  NiceButton& OSC1_Transp_Dn_Button() const;
  platform::StaticText& OSC1_Text1() const;
  platform::StaticText& OSC1_Text2() const;
  NiceButton& OSC1_2_Button() const;
  NiceButton& OSC1_WaveIndexDown() const;
  NiceButton& OSC1_WaveIndexUp() const;
  platform::StaticText& OSC1_Text11() const;
  NiceButton& SubOSC1_Led() const;
  platform::StaticText& SubOSC1_Label() const;
  NiceButton& SubOSC1_Octave_Led() const;
  platform::Canvas& large_shadow1() const;
  HalvoDisplay& Display() const;
  platform::GroupBox& VolumeBox1() const;
  platform::Slider& PanSlider() const;
  platform::StaticText& L() const;
  platform::StaticText& R() const;
  platform::GroupBox& VCA_Box1() const;
  platform::Slider& FA1_Slider() const;
  platform::Slider& FD1_Slider() const;
  platform::Slider& FS1_Slider() const;
  platform::Slider& FR1_Slider() const;
  platform::StaticText& FA1_text() const;
  platform::StaticText& FD1_text() const;
  platform::StaticText& FS1_text() const;
  platform::StaticText& FR1_text() const;
  platform::Slider& FAMT1_Slider() const;
  platform::StaticText& LFO1_text11() const;
  NiceButton& ADSR_Dir_Button() const;
  platform::GroupBox& RingBox() const;
  platform::StaticText& Ring_text2() const;
  platform::Slider& RDep_Slider() const;
  platform::StaticText& Ring_text1() const;
  platform::Slider& RFreq_Slider() const;
  NiceButton& RING_Slow_Button() const;
  NiceButton& RING_Fast_Button() const;
  platform::StaticText& Ring_text3() const;
  platform::GroupBox& MonoBox() const;
  platform::StaticText& Mono_text2() const;
  platform::Slider& Porta_Slider() const;
  NiceButton& MONO_Button() const;
  NiceButton& LEGATO_Button() const;
  NiceButton& Key_Low_Button() const;
  NiceButton& Key_High_Button() const;
  NiceButton& Key_Last_Button() const;
  platform::StaticText& Mono_text1() const;
  platform::StaticText& Mono_text3() const;
  platform::GroupBox& OSC2_Box() const;
  platform::Slider& OSC2_Fine_Tune_Slider() const;
  platform::Slider& OSC2_Level_Slider() const;
  NiceButton& OSC2_32_Button() const;
  NiceButton& OSC2_16_Button() const;
  NiceButton& OSC2_8_Button() const;
  NiceButton& OSC2_4_Button() const;
  NiceButton& OSC2_2_Button() const;
  NiceButton& OSC2_Transp_Up_Button() const;
  NiceButton& OSC2_Transpose() const;
  NiceButton& OSC2_Transp_Dn_Button() const;
  platform::StaticText& OSC2_Text1() const;
  platform::StaticText& OSC2_Text2() const;
  NiceButton& OSC2_WaveIndexDown() const;
  NiceButton& OSC2_WaveIndexUp() const;
  platform::StaticText& OSC1_Text111() const;
  WaveControlField& OSC2_WaveName() const;
  NiceButton& SubOSC2_Led() const;
  platform::StaticText& SubOSC2_Label() const;
  NiceButton& SubOSC2_Octave_Led() const;
  platform::Canvas& large_shadow2() const;
  platform::GroupBox& OSC3_Box() const;
  platform::Slider& OSC3_Fine_Tune_Slider() const;
  platform::Slider& OSC3_Level_Slider() const;
  NiceButton& OSC3_32_Button() const;
  NiceButton& OSC3_16_Button() const;
  NiceButton& OSC3_8_Button() const;
  NiceButton& OSC3_4_Button() const;
  NiceButton& OSC3_2_Button() const;
  NiceButton& OSC3_Transp_Up_Button() const;
  NiceButton& OSC3_Transpose() const;
  NiceButton& OSC3_Transp_Dn_Button() const;
  platform::StaticText& OSC3_Text1() const;
  platform::StaticText& OSC3_Text2() const;
  NiceButton& OSC3_WaveIndexUp() const;
  NiceButton& OSC3_WaveIndexDown() const;
  platform::StaticText& OSC1_Text1111() const;
  WaveControlField& OSC3_WaveName() const;
  NiceButton& SubOSC3_Led() const;
  platform::StaticText& SubOSC3_Label() const;
  NiceButton& SubOSC3_Octave_Led() const;
  platform::Canvas& large_shadow3() const;
  NiceButton& LoadBank_Button() const;
  NiceButton& SaveBank_Button() const;
  NiceButton& Panic_Button() const;
  NiceButton& LoadTuning_Button() const;
  NiceButton& SwapTuning_Button() const;
  NiceButton& PROG_LOAD_Button() const;
  NiceButton& PROG_SAVE_Button() const;
  NiceButton& PROG_DOWN_Button() const;
  NiceButton& PROG_UP_Button() const;
  NiceButton& PROG_STORE_Button() const;
  // The window owns a timer through ledRefresh_, and TimerNamed returns a timer found by name;
  // this accessor hands out a reference, so ownership stays with the window.
  platform::Timer& LedRefresh() const;

  // ----- control handlers
  void Skin_Open();
  void CutoffSlider_ValueChanged();
  void CutoffSlider_Open();
  void ResoSlider_ValueChanged();
  void Sat_Slider_ValueChanged();
  void Spopup_Change();
  void Dpopup_Change();
  void ModSW1_Led_Action();
  void ModSW4_Led_Action();
  void ModSW7_Led_Action();
  void ModSW2_Led_Action();
  void ModSW5_Led_Action();
  void ModSW8_Led_Action();
  void ModSW3_Led_Action();
  void ModSW6_Led_Action();
  void ModSW9_Led_Action();
  void ModSW16_Led_Action();
  void ModSW17_Led_Action();
  void ModSW18_Led_Action();
  void ModSW10_Led_Action();
  void ModSW11_Led_Action();
  void ModSW12_Led_Action();
  void ModSW13_Led_Action();
  void ModSW14_Led_Action();
  void ModSW15_Led_Action();
  void BendRangeField_Action();
  void BendRangeArrows_Down();
  void BendRangeArrows_Up();
  void BendRangeArrows_MouseEnter();
  void BendRangeArrows_MouseExit();
  void TransposeField_Action();
  void TransposeArrows_Down();
  void TransposeArrows_MouseEnter();
  void TransposeArrows_MouseExit();
  void TransposeArrows_Up();
  void ChannelField_GotFocus();
  void ChannelField_LostFocus();
  // The key and mouse-down handlers take the event's data and return bool, while every other
  // handler takes nothing and returns nothing. A table row's handler must have the shape that fits
  // its event, which HasHandler checks.
  bool ChannelField_KeyDown(const std::string& key);
  void ChannelField_Open();
  bool ChannelField_MouseDown(int32_t x, int32_t y);
  void ChannelArrows_Down();
  void ChannelArrows_MouseEnter();
  void ChannelArrows_MouseExit();
  void ChannelArrows_Up();
  void LFO1_Slider3_ValueChanged();
  void LFO1_Slider1_ValueChanged();
  void LFO1_Slider2_ValueChanged();
  void VBR_Button_Action();
  void WAH_Button_Action();
  void TRM_Button_Action();
  void LFO_Sync_Button_Action();
  void PAN_Button_Action();
  void LFO_Waveform_Canvas_GotFocus();
  void LFO_Waveform_Canvas_LostFocus();
  void LFO_Waveform_Canvas_Open();
  bool LFO_Waveform_Canvas_MouseDown(int32_t x, int32_t y);
  void Volume_Slider_Open();
  void Volume_Slider_ValueChanged();
  // The master tune slider is one of the centred pitch sliders of SliderCents.h. A raw value of
  // -96 gives (96 - 64) / 63 x 100, about 50.8 cents, and -32 gives (32 - 64) / 64 x 100, exactly
  // -50 cents.
  void Tune_Slider_ValueChanged();
  // Master_Text1 and the three oscillators' Text1 and Text2 labels are the seven StaticText
  // controls given a MouseDown handler in this window.
  bool Master_Text1_MouseDown(int32_t x, int32_t y);
  void Master_Text1_MouseEnter();
  void Master_Text1_MouseExit();
  void ANA_Slider_ValueChanged();
  void A1_Slider_ValueChanged();
  void D1_Slider_ValueChanged();
  void S1_Slider_ValueChanged();
  void R1_Slider_ValueChanged();
  void OSC1_WaveName_GotFocus();
  void OSC1_WaveName_LostFocus();
  void OSC1_WaveName_Open();
  bool OSC1_WaveName_MouseDown(int32_t x, int32_t y);
  // The oscillators' fine tune sliders use the same centred mapping as the master tune: a raw
  // value of 0 is -100 cents, -64 is 0 and -127 is +100.
  void OSC1_Fine_Tune_Slider_ValueChanged();
  void OSC1_Level_Slider_Open();
  void OSC1_Level_Slider_ValueChanged();
  void OSC1_32_Button_Action();
  void OSC1_16_Button_Action();
  void OSC1_8_Button_Action();
  void OSC1_4_Button_Action();
  void OSC1_Transpose_Action();
  void OSC1_Transp_Up_Button_Action();
  void OSC1_Transp_Dn_Button_Action();
  bool OSC1_Text1_MouseDown(int32_t x, int32_t y);
  void OSC1_Text1_MouseEnter();
  void OSC1_Text1_MouseExit();
  void OSC1_Text2_MouseEnter();
  void OSC1_Text2_MouseExit();
  bool OSC1_Text2_MouseDown(int32_t x, int32_t y);
  void OSC1_2_Button_Action();
  void OSC1_WaveIndexDown_Action();
  void OSC1_WaveIndexUp_Action();
  void SubOSC1_Led_Action();
  void SubOSC1_Octave_Led_Action();
  bool Display_MouseDown(int32_t x, int32_t y);
  void Display_MouseEnter();
  void Display_MouseExit();
  void PanSlider_ValueChanged();
  void FA1_Slider_ValueChanged();
  void FD1_Slider_ValueChanged();
  void FS1_Slider_ValueChanged();
  void FR1_Slider_ValueChanged();
  void FAMT1_Slider_ValueChanged();
  void ADSR_Dir_Button_Action();
  void RDep_Slider_ValueChanged();
  void RFreq_Slider_ValueChanged();
  void RING_Slow_Button_Action();
  void RING_Fast_Button_Action();
  void Porta_Slider_ValueChanged();
  void MONO_Button_Action();
  void LEGATO_Button_Action();
  void Key_Low_Button_Action();
  void Key_High_Button_Action();
  void Key_Last_Button_Action();
  void OSC2_Fine_Tune_Slider_ValueChanged();
  void OSC2_Level_Slider_Open();
  void OSC2_Level_Slider_ValueChanged();
  void OSC2_32_Button_Action();
  void OSC2_16_Button_Action();
  void OSC2_8_Button_Action();
  void OSC2_4_Button_Action();
  void OSC2_2_Button_Action();
  void OSC2_Transp_Up_Button_Action();
  void OSC2_Transpose_Action();
  void OSC2_Transp_Dn_Button_Action();
  bool OSC2_Text1_MouseDown(int32_t x, int32_t y);
  void OSC2_Text1_MouseEnter();
  void OSC2_Text1_MouseExit();
  bool OSC2_Text2_MouseDown(int32_t x, int32_t y);
  void OSC2_Text2_MouseEnter();
  void OSC2_Text2_MouseExit();
  void OSC2_WaveIndexDown_Action();
  void OSC2_WaveIndexUp_Action();
  void OSC2_WaveName_GotFocus();
  void OSC2_WaveName_LostFocus();
  bool OSC2_WaveName_MouseDown(int32_t x, int32_t y);
  void OSC2_WaveName_Open();
  void SubOSC2_Led_Action();
  void SubOSC2_Octave_Led_Action();
  void OSC3_Fine_Tune_Slider_ValueChanged();
  void OSC3_Level_Slider_Open();
  void OSC3_Level_Slider_ValueChanged();
  void OSC3_32_Button_Action();
  void OSC3_16_Button_Action();
  void OSC3_8_Button_Action();
  void OSC3_4_Button_Action();
  void OSC3_2_Button_Action();
  void OSC3_Transp_Up_Button_Action();
  void OSC3_Transpose_Action();
  void OSC3_Transp_Dn_Button_Action();
  bool OSC3_Text1_MouseDown(int32_t x, int32_t y);
  void OSC3_Text1_MouseEnter();
  void OSC3_Text1_MouseExit();
  bool OSC3_Text2_MouseDown(int32_t x, int32_t y);
  void OSC3_Text2_MouseEnter();
  void OSC3_Text2_MouseExit();
  void OSC3_WaveIndexUp_Action();
  void OSC3_WaveIndexDown_Action();
  void OSC3_WaveName_GotFocus();
  void OSC3_WaveName_LostFocus();
  bool OSC3_WaveName_MouseDown(int32_t x, int32_t y);
  void OSC3_WaveName_Open();
  void SubOSC3_Led_Action();
  void SubOSC3_Octave_Led_Action();
  void LoadBank_Button_Action();
  void SaveBank_Button_Action();
  void Panic_Button_Action();
  void LoadTuning_Button_Action();
  void SwapTuning_Button_Action();
  void PROG_LOAD_Button_Action();
  void PROG_SAVE_Button_Action();
  void PROG_DOWN_Button_Action();
  void PROG_UP_Button_Action();
  void PROG_STORE_Button_Action();
  void LedRefresh_Action();

  // ----- window events
  void Event_Open() override;
  void Event_Activate() override;
  bool Event_CancelClose(bool appQuitting) override;
  void Event_Deactivate() override;
  // The main window's close is one of the three closes that can start RunShutDownSequence.
  // Whichever runs first writes the preferences; a later one finds the program already quitting
  // and returns at once.
  void Event_Close() override;

  // ----- methods
  void SetPan();
  void Init();
  void Only_Main_LED_ON();
  void Init_ADSR();
  double CleverBend(int32_t value, double downLimitCents, double upLimitCents);
  // Forwards to main_window::StopSound in StopSoundSoft.h, just as StopSoundSoft forwards to its
  // free function of the same name.
  void StopSound();
  void UpdateCurrentWaveform(int32_t currentWaveform, int32_t step, int32_t oscillator);
  void IncreaseWaveform(int32_t oscillator);
  void DecreaseWaveform(int32_t oscillator);
  void FilterFactorsRefresh();
  void ChangeRange(int32_t oscillator, float rangeMultiplier);
  void ChangeDetune(int32_t oscillator, int16_t sliderValue);
  void ChangeMasterTune(float cents);
  void ParameterPass();
  void ChangeLevel(int16_t oscillator, int16_t sliderValue);
  void UpdateCurrentProgram(int32_t step);
  void ChangeModeDisplay(int32_t parameterIndex);
  void UpdateModSwitch(uint8_t cell, int32_t amount);
  void UpdateSubOscillator(int32_t oscillator, int32_t level);
  void SetTranspose(int32_t oscillator);
  void UpdateSubOscillatorOctave(int32_t oscillator, int32_t octave);
  // During shut-down, a platform::IOException from this method is first written to the system log
  // with its message and then reported as unhandled. The sequence still sets the quitting mark and
  // stops the voices afterwards.
  void SavePreferencesFile();
  void StoreProgram();
  void SwapInternalTuning();
  void DisableFileButtons();
  void EnableFileButtons();
  void RefreshProgramMenu();
  // The shut-down sequence calls this before writing the preferences, inside its own guard, so a
  // failure here does not stop the preferences from being saved.
  void StopSoundSoft();

 protected:
  // Protected, so only the platform base and subclasses reach them. The seven private
  // _CreateControls steps below match the seven creation steps of construction: CreateStep takes
  // one step's rows and CreateOne takes a single row.
  void Layout() override;
  void CreateControls() override;

 private:
  void _CreateControls0();
  void _CreateControls1();
  void _CreateControls2();
  void _CreateControls3();
  void _CreateControls4();
  void _CreateControls5();
  void _CreateControls6();
  void CreateStep(const CreationStep& rows);
  void CreateOne(const ControlRow& row);
  // Const, yet it returns a modifiable timer reference, just as the control accessors do.
  platform::Timer& TimerNamed(std::string_view name) const;

  // Installs the row's events on the control.
  void Bind(platform::Control* control, const ControlRow& row);
  // Timers get their own binder, taking a Timer reference where Bind takes a Control pointer,
  // because the timer is held apart from the controls.
  void BindTimer(platform::Timer& timer, const ControlRow& row);
  void Ran(std::string_view handler);

  // The window owns the LED timer, and it is destroyed with the window in the out-of-line
  // destructor.
  std::unique_ptr<platform::Timer> ledRefresh_;
  // These two fields are private; from outside the class they can only be read, through
  // HandlerCalls and LastHandler.
  int64_t handlerCalls_ = 0;
  // A string_view does not own its characters, so whatever it is set to must outlive the window's
  // use of it through LastHandler.
  std::string_view lastHandler_;
};
