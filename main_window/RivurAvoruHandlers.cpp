// The control handlers of the main window. Each is bound to one event of one
// control by the control tables. Only what the panel needs in order to appear
// is built here (the backdrop canvas's opening); the other handlers do nothing
// until the control-handler code fills them in.
#include "main_window/RivurAvoruWindow.h"
#include "skin/BackImage.h"

// The backdrop canvas lies beneath every control; when the window opens it
// covers the whole window and paints the panel from the controls as placed.
void RivurAvoruWindow::Skin_Open() {
  // Skin() finds the canvas through Find under the name "Skin" on each call, so the reference is
  // taken once and used for both steps.
  BackImage& skin = Skin();
  // Width() and Height() are the 851 and 590 that Layout sets, so the canvas spans (0, 0) to (851,
  // 590). Layout also turns resizing off, which keeps these bounds matching the window after it
  // opens.
  skin.SetBounds(0, 0, Width(), Height());
  // Comes after SetBounds, so the refresh happens with the canvas already covering the whole
  // window.
  skin.RefreshBackdrop();
}

// Bind stores each handler below in its control's event slot, wrapped in a lambda that calls Ran
// first. Even a handler with no body therefore increments handlerCalls_ and sets lastHandler_ to
// its name each time the control fires. A slider's ValueChanged reaches its handler through
// VoidSlot's Slider branch.
void RivurAvoruWindow::CutoffSlider_ValueChanged() {}
// Open is the one event that VoidSlot accepts from any control, before it tests the control's
// type.
void RivurAvoruWindow::CutoffSlider_Open() {}
void RivurAvoruWindow::ResoSlider_ValueChanged() {}
void RivurAvoruWindow::Sat_Slider_ValueChanged() {}
// Spopup and Dpopup are PopupMenus, whose Change event VoidSlot maps to the menu's Change slot.
void RivurAvoruWindow::Spopup_Change() {}
void RivurAvoruWindow::Dpopup_Change() {}
// The ModSW LEDs are NiceButtons, so their Action binds through VoidSlot's NiceButton branch. Each
// must be a VoidHandler in the handler table, or HandlerOfShape throws a "does not fit" exception.
void RivurAvoruWindow::ModSW1_Led_Action() {}
void RivurAvoruWindow::ModSW4_Led_Action() {}
void RivurAvoruWindow::ModSW7_Led_Action() {}
void RivurAvoruWindow::ModSW2_Led_Action() {}
void RivurAvoruWindow::ModSW5_Led_Action() {}
void RivurAvoruWindow::ModSW8_Led_Action() {}
void RivurAvoruWindow::ModSW3_Led_Action() {}
void RivurAvoruWindow::ModSW6_Led_Action() {}
void RivurAvoruWindow::ModSW9_Led_Action() {}
void RivurAvoruWindow::ModSW16_Led_Action() {}
void RivurAvoruWindow::ModSW17_Led_Action() {}
void RivurAvoruWindow::ModSW18_Led_Action() {}
void RivurAvoruWindow::ModSW10_Led_Action() {}
void RivurAvoruWindow::ModSW11_Led_Action() {}
void RivurAvoruWindow::ModSW12_Led_Action() {}
void RivurAvoruWindow::ModSW13_Led_Action() {}
void RivurAvoruWindow::ModSW14_Led_Action() {}
void RivurAvoruWindow::ModSW15_Led_Action() {}
// BendRangeField is a NiceButton. BendRangeArrows is an UpDownArrows, and its Up, Down, MouseEnter
// and MouseExit are exactly the four events VoidSlot maps for that type.
void RivurAvoruWindow::BendRangeField_Action() {}
void RivurAvoruWindow::BendRangeArrows_Down() {}
void RivurAvoruWindow::BendRangeArrows_Up() {}
void RivurAvoruWindow::BendRangeArrows_MouseEnter() {}
void RivurAvoruWindow::BendRangeArrows_MouseExit() {}
void RivurAvoruWindow::TransposeField_Action() {}
void RivurAvoruWindow::TransposeArrows_Down() {}
void RivurAvoruWindow::TransposeArrows_MouseEnter() {}
void RivurAvoruWindow::TransposeArrows_MouseExit() {}
void RivurAvoruWindow::TransposeArrows_Up() {}
// ChannelField is a MenuField. VoidSlot hands out GotFocus and LostFocus slots only for TextField
// and Canvas controls, so these bind only if a MenuField is one of those; otherwise Bind throws.
void RivurAvoruWindow::ChannelField_GotFocus() {}
void RivurAvoruWindow::ChannelField_LostFocus() {}
// Bind accepts KeyDown only on a platform::TextField and returns this false unchanged from the
// field's KeyDown slot. The key text is not read.
bool RivurAvoruWindow::ChannelField_KeyDown(const std::string&) { return false; }
void RivurAvoruWindow::ChannelField_Open() {}
// The true is returned as is from the control's MouseDown slot, and the click position is ignored.
// MouseDownSlot finds such a slot only on StaticText, TextField and Canvas controls.
bool RivurAvoruWindow::ChannelField_MouseDown(int32_t, int32_t) { return true; }
void RivurAvoruWindow::ChannelArrows_Down() {}
void RivurAvoruWindow::ChannelArrows_MouseEnter() {}
void RivurAvoruWindow::ChannelArrows_MouseExit() {}
void RivurAvoruWindow::ChannelArrows_Up() {}
// Binding goes by name through FindWindowHandler, so the 3, 1, 2 order of these slider handlers
// has no effect on which slider each one serves.
void RivurAvoruWindow::LFO1_Slider3_ValueChanged() {}
void RivurAvoruWindow::LFO1_Slider1_ValueChanged() {}
void RivurAvoruWindow::LFO1_Slider2_ValueChanged() {}
void RivurAvoruWindow::VBR_Button_Action() {}
void RivurAvoruWindow::WAH_Button_Action() {}
void RivurAvoruWindow::TRM_Button_Action() {}
void RivurAvoruWindow::LFO_Sync_Button_Action() {}
void RivurAvoruWindow::PAN_Button_Action() {}
// LFO_Waveform_Canvas is a CanvasMenu. Its GotFocus, LostFocus and MouseDown bind only if a
// CanvasMenu is a platform::Canvas or a platform::TextField, the types that VoidSlot and
// MouseDownSlot test for these events.
void RivurAvoruWindow::LFO_Waveform_Canvas_GotFocus() {}
void RivurAvoruWindow::LFO_Waveform_Canvas_LostFocus() {}
void RivurAvoruWindow::LFO_Waveform_Canvas_Open() {}
bool RivurAvoruWindow::LFO_Waveform_Canvas_MouseDown(int32_t, int32_t) { return true; }
void RivurAvoruWindow::Volume_Slider_Open() {}
void RivurAvoruWindow::Volume_Slider_ValueChanged() {}
void RivurAvoruWindow::Tune_Slider_ValueChanged() {}
// Master_Text1 is a StaticText, for which MouseDownSlot and VoidSlot supply the MouseDown,
// MouseEnter and MouseExit slots.
bool RivurAvoruWindow::Master_Text1_MouseDown(int32_t, int32_t) { return true; }
void RivurAvoruWindow::Master_Text1_MouseEnter() {}
void RivurAvoruWindow::Master_Text1_MouseExit() {}
void RivurAvoruWindow::ANA_Slider_ValueChanged() {}
void RivurAvoruWindow::A1_Slider_ValueChanged() {}
void RivurAvoruWindow::D1_Slider_ValueChanged() {}
void RivurAvoruWindow::S1_Slider_ValueChanged() {}
void RivurAvoruWindow::R1_Slider_ValueChanged() {}
// OSC1_WaveName is a WaveControlField. As with ChannelField, its focus events need it to be a
// TextField or a Canvas, and its MouseDown needs it to be a StaticText, TextField or Canvas.
void RivurAvoruWindow::OSC1_WaveName_GotFocus() {}
void RivurAvoruWindow::OSC1_WaveName_LostFocus() {}
void RivurAvoruWindow::OSC1_WaveName_Open() {}
bool RivurAvoruWindow::OSC1_WaveName_MouseDown(int32_t, int32_t) { return true; }
void RivurAvoruWindow::OSC1_Fine_Tune_Slider_ValueChanged() {}
void RivurAvoruWindow::OSC1_Level_Slider_Open() {}
void RivurAvoruWindow::OSC1_Level_Slider_ValueChanged() {}
// The numbered oscillator buttons are NiceButtons with one Action each. OSC2 and OSC3 further down
// repeat this set, and the transpose, text and wave handlers, with the same shapes.
void RivurAvoruWindow::OSC1_32_Button_Action() {}
void RivurAvoruWindow::OSC1_16_Button_Action() {}
void RivurAvoruWindow::OSC1_8_Button_Action() {}
void RivurAvoruWindow::OSC1_4_Button_Action() {}
void RivurAvoruWindow::OSC1_Transpose_Action() {}
void RivurAvoruWindow::OSC1_Transp_Up_Button_Action() {}
void RivurAvoruWindow::OSC1_Transp_Dn_Button_Action() {}
bool RivurAvoruWindow::OSC1_Text1_MouseDown(int32_t, int32_t) { return true; }
void RivurAvoruWindow::OSC1_Text1_MouseEnter() {}
void RivurAvoruWindow::OSC1_Text1_MouseExit() {}
void RivurAvoruWindow::OSC1_Text2_MouseEnter() {}
void RivurAvoruWindow::OSC1_Text2_MouseExit() {}
bool RivurAvoruWindow::OSC1_Text2_MouseDown(int32_t, int32_t) { return true; }
void RivurAvoruWindow::OSC1_2_Button_Action() {}
void RivurAvoruWindow::OSC1_WaveIndexDown_Action() {}
void RivurAvoruWindow::OSC1_WaveIndexUp_Action() {}
void RivurAvoruWindow::SubOSC1_Led_Action() {}
void RivurAvoruWindow::SubOSC1_Octave_Led_Action() {}
// Display is a HalvoDisplay. MouseDownSlot accepts it only as a StaticText, TextField or Canvas,
// and MouseEnter and MouseExit need it to match VoidSlot's UpDownArrows, StaticText or Canvas
// branch.
bool RivurAvoruWindow::Display_MouseDown(int32_t, int32_t) { return true; }
void RivurAvoruWindow::Display_MouseEnter() {}
void RivurAvoruWindow::Display_MouseExit() {}
void RivurAvoruWindow::PanSlider_ValueChanged() {}
void RivurAvoruWindow::FA1_Slider_ValueChanged() {}
void RivurAvoruWindow::FD1_Slider_ValueChanged() {}
void RivurAvoruWindow::FS1_Slider_ValueChanged() {}
void RivurAvoruWindow::FR1_Slider_ValueChanged() {}
void RivurAvoruWindow::FAMT1_Slider_ValueChanged() {}
void RivurAvoruWindow::ADSR_Dir_Button_Action() {}
void RivurAvoruWindow::RDep_Slider_ValueChanged() {}
void RivurAvoruWindow::RFreq_Slider_ValueChanged() {}
void RivurAvoruWindow::RING_Slow_Button_Action() {}
void RivurAvoruWindow::RING_Fast_Button_Action() {}
void RivurAvoruWindow::Porta_Slider_ValueChanged() {}
void RivurAvoruWindow::MONO_Button_Action() {}
void RivurAvoruWindow::LEGATO_Button_Action() {}
void RivurAvoruWindow::Key_Low_Button_Action() {}
void RivurAvoruWindow::Key_High_Button_Action() {}
void RivurAvoruWindow::Key_Last_Button_Action() {}
void RivurAvoruWindow::OSC2_Fine_Tune_Slider_ValueChanged() {}
void RivurAvoruWindow::OSC2_Level_Slider_Open() {}
void RivurAvoruWindow::OSC2_Level_Slider_ValueChanged() {}
void RivurAvoruWindow::OSC2_32_Button_Action() {}
void RivurAvoruWindow::OSC2_16_Button_Action() {}
void RivurAvoruWindow::OSC2_8_Button_Action() {}
void RivurAvoruWindow::OSC2_4_Button_Action() {}
void RivurAvoruWindow::OSC2_2_Button_Action() {}
void RivurAvoruWindow::OSC2_Transp_Up_Button_Action() {}
void RivurAvoruWindow::OSC2_Transpose_Action() {}
void RivurAvoruWindow::OSC2_Transp_Dn_Button_Action() {}
// A MouseDown handler must take two int32_t and return bool to fit MouseDownHandler. Bind's lambda
// passes the slot's x and y straight through to it.
bool RivurAvoruWindow::OSC2_Text1_MouseDown(int32_t, int32_t) { return true; }
void RivurAvoruWindow::OSC2_Text1_MouseEnter() {}
void RivurAvoruWindow::OSC2_Text1_MouseExit() {}
bool RivurAvoruWindow::OSC2_Text2_MouseDown(int32_t, int32_t) { return true; }
void RivurAvoruWindow::OSC2_Text2_MouseEnter() {}
void RivurAvoruWindow::OSC2_Text2_MouseExit() {}
void RivurAvoruWindow::OSC2_WaveIndexDown_Action() {}
void RivurAvoruWindow::OSC2_WaveIndexUp_Action() {}
void RivurAvoruWindow::OSC2_WaveName_GotFocus() {}
void RivurAvoruWindow::OSC2_WaveName_LostFocus() {}
bool RivurAvoruWindow::OSC2_WaveName_MouseDown(int32_t, int32_t) { return true; }
void RivurAvoruWindow::OSC2_WaveName_Open() {}
void RivurAvoruWindow::SubOSC2_Led_Action() {}
void RivurAvoruWindow::SubOSC2_Octave_Led_Action() {}
void RivurAvoruWindow::OSC3_Fine_Tune_Slider_ValueChanged() {}
void RivurAvoruWindow::OSC3_Level_Slider_Open() {}
void RivurAvoruWindow::OSC3_Level_Slider_ValueChanged() {}
void RivurAvoruWindow::OSC3_32_Button_Action() {}
void RivurAvoruWindow::OSC3_16_Button_Action() {}
void RivurAvoruWindow::OSC3_8_Button_Action() {}
void RivurAvoruWindow::OSC3_4_Button_Action() {}
void RivurAvoruWindow::OSC3_2_Button_Action() {}
void RivurAvoruWindow::OSC3_Transp_Up_Button_Action() {}
void RivurAvoruWindow::OSC3_Transpose_Action() {}
void RivurAvoruWindow::OSC3_Transp_Dn_Button_Action() {}
bool RivurAvoruWindow::OSC3_Text1_MouseDown(int32_t, int32_t) { return true; }
void RivurAvoruWindow::OSC3_Text1_MouseEnter() {}
void RivurAvoruWindow::OSC3_Text1_MouseExit() {}
bool RivurAvoruWindow::OSC3_Text2_MouseDown(int32_t, int32_t) { return true; }
void RivurAvoruWindow::OSC3_Text2_MouseEnter() {}
void RivurAvoruWindow::OSC3_Text2_MouseExit() {}
void RivurAvoruWindow::OSC3_WaveIndexUp_Action() {}
void RivurAvoruWindow::OSC3_WaveIndexDown_Action() {}
void RivurAvoruWindow::OSC3_WaveName_GotFocus() {}
void RivurAvoruWindow::OSC3_WaveName_LostFocus() {}
bool RivurAvoruWindow::OSC3_WaveName_MouseDown(int32_t, int32_t) { return true; }
void RivurAvoruWindow::OSC3_WaveName_Open() {}
void RivurAvoruWindow::SubOSC3_Led_Action() {}
void RivurAvoruWindow::SubOSC3_Octave_Led_Action() {}
// Event_Deactivate in RivurAvoruMethods.cpp disables all of the window's NiceButtons.
// Event_Activate keeps PROG_UP_Button and PROG_DOWN_Button disabled while the program-name window
// shows.
void RivurAvoruWindow::LoadBank_Button_Action() {}
void RivurAvoruWindow::SaveBank_Button_Action() {}
void RivurAvoruWindow::Panic_Button_Action() {}
void RivurAvoruWindow::LoadTuning_Button_Action() {}
void RivurAvoruWindow::SwapTuning_Button_Action() {}
void RivurAvoruWindow::PROG_LOAD_Button_Action() {}
void RivurAvoruWindow::PROG_SAVE_Button_Action() {}
void RivurAvoruWindow::PROG_DOWN_Button_Action() {}
void RivurAvoruWindow::PROG_UP_Button_Action() {}
void RivurAvoruWindow::PROG_STORE_Button_Action() {}
// Bound by BindTimer rather than Bind, to the Action of the timer that LedRefresh() returns.
// BindTimer rejects any other event name for a timer.
void RivurAvoruWindow::LedRefresh_Action() {}
