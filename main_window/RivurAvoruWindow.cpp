/*
 * Builds the main window and ties each control's events to the window's handler methods by name.
 * The constructor installs the skin hooks and then runs Construct. Layout fixes the window's size
 * and look, and CreateControls creates the rows of seven creation tables in order through
 * CreateControl. Bind and BindTimer take each row binding's handler from the handler table through
 * HandlerOfShape, which checks the handler's shape, and store a lambda in the event's slot; the
 * lambda records the call with Ran and then calls the handler on this window. The accessors at the
 * end find each control by its name string through Find, and the timer through TimerNamed.
 */
#include "main_window/RivurAvoruWindow.h"

#include "allocation/EngineLed.h"
#include "app/App.h"
#include "display/HalvoDisplay.h"
#include "main_window/HandlerTable.h"
#include "main_window/WindowSkinHooks.h"
#include "platform/Exceptions.h"
#include "platform/GroupBox.h"
#include "platform/PopupMenu.h"
#include "platform/Slider.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "platform/UpDownArrows.h"
#include "skin/BackImage.h"
#include "skin/MenuControls.h"
#include "skin/NiceButton.h"
#include "skin/PelLogo.h"
#include "skin/SkinPictures.h"
#include "skin/StatusLed.h"

namespace {

// Copies the view into a std::string so it can be joined to string literals with operator+ in the
// exception messages below.
std::string Text(std::string_view v) { return std::string(v); }

}  // namespace

// The window is created as a Document window. InstallWindowSkinHooks runs before Construct, so the
// hooks already exist while Construct builds the window, and MasterVolume is zeroed before
// Construct as well.
RivurAvoruWindow::RivurAvoruWindow() : platform::Window(platform::WindowKind::Document) {
  main_window::InstallWindowSkinHooks();
  MasterVolume = 0.0f;
  Construct();
}

// A note that comes after the window has gone lights nothing.
RivurAvoruWindow::~RivurAvoruWindow() { allocation::SetEngineLedHook({}); }

// Fixes the panel at 851 by 590 with resizing and the maximize box off and the close and minimize
// boxes on. The window starts hidden until something makes it visible.
void RivurAvoruWindow::Layout() {
  // RivurAvoruMask2 is the window's backdrop picture. Skin_Open later stretches the Skin canvas
  // over the same 851 by 590 area.
  SetBackdrop(RivurAvoruMask2());
  SetWidth(851);
  SetHeight(590);
  SetTitle("Halvo Corvent");
  SetVisible(false);
  SetResizable(false);
  SetMinimumSize(0, 0);
  SetMaximumSize(0, 0);
  SetCloseBox(true);
  SetMinimizeBox(true);
  SetMaximizeBox(false);
}

// Runs the seven creation steps in a fixed order, 0 to 6, each creating its own table's rows in
// table order, so a control from an earlier step always exists before the controls of later steps
// are created.
void RivurAvoruWindow::CreateControls() {
  _CreateControls0();
  _CreateControls1();
  _CreateControls2();
  _CreateControls3();
  _CreateControls4();
  _CreateControls5();
  _CreateControls6();
}

// Each wrapper hands the creation table of its own index to CreateStep and does nothing else.
void RivurAvoruWindow::_CreateControls0() { CreateStep(CreationStep0()); }
void RivurAvoruWindow::_CreateControls1() { CreateStep(CreationStep1()); }
void RivurAvoruWindow::_CreateControls2() { CreateStep(CreationStep2()); }
void RivurAvoruWindow::_CreateControls3() { CreateStep(CreationStep3()); }
void RivurAvoruWindow::_CreateControls4() { CreateStep(CreationStep4()); }
void RivurAvoruWindow::_CreateControls5() { CreateStep(CreationStep5()); }
void RivurAvoruWindow::_CreateControls6() { CreateStep(CreationStep6()); }

// Rows are created in table order, and an empty table creates nothing. An exception from
// CreateControl ends the step, leaving the rows before it already created.
void RivurAvoruWindow::CreateStep(const CreationStep& rows) {
  for (const ControlRow& row : rows) CreateControl(row);
}

// Only the timer named "LedRefresh" is known here. Any other name, or that name while ledRefresh_
// is still unset, throws NilObjectException with the name in the message; asking for "Blink" gives
// "no timer named Blink".
platform::Timer& RivurAvoruWindow::TimerNamed(std::string_view name) const {
  if (name != "LedRefresh" || !ledRefresh_) {
    throw platform::NilObjectException("no timer named " + Text(name));
  }
  return *ledRefresh_;
}

// Every bound lambda calls this just before its handler. handlerCalls_ counts all calls, and
// lastHandler_ holds the name of the most recent one, even if that handler then throws.
void RivurAvoruWindow::Ran(std::string_view handler) {
  ++handlerCalls_;
  lastHandler_ = handler;
}

// Maps the event name to the shape Bind will ask for. MouseDown and KeyDown have their own shapes,
// and every other name, including an unknown or misspelt event, is checked against VoidHandler.
// Returns false both for a handler name missing from the table and for one of the wrong shape.
bool RivurAvoruWindow::HasHandler(std::string_view handler, std::string_view event) {
  const WindowHandler* found = FindWindowHandler(handler);
  if (found == nullptr) return false;
  if (event == "MouseDown") return std::holds_alternative<MouseDownHandler>(*found);
  if (event == "KeyDown") return std::holds_alternative<KeyDownHandler>(*found);
  return std::holds_alternative<VoidHandler>(*found);
}

namespace {

// Returns the handler only if the table's variant holds exactly type T. Otherwise it throws, and
// the message tells a missing name ("no handler named X") apart from a wrong shape ("handler X
// does not fit Event"). The returned reference points into the table entry that FindWindowHandler
// found.
template <class T>
const T& HandlerOfShape(std::string_view handler, std::string_view event) {
  const WindowHandler* found = FindWindowHandler(handler);
  if (found == nullptr) throw platform::RuntimeException("no handler named " + Text(handler));
  const T* typed = std::get_if<T>(found);
  if (typed == nullptr) {
    throw platform::RuntimeException("handler " + Text(handler) + " does not fit " + Text(event));
  }
  return *typed;
}

// The control's handler slot of an event without arguments, or nullptr when
// the control raises no such event.
std::function<void()>* VoidSlot(platform::Control* c, std::string_view event) {
  // Open is checked before any type test, so every control offers it through the base Control.
  if (event == "Open") return &c->Open;
  // Each branch answers only its own events. A Slider asked for anything but ValueChanged falls
  // through to the later casts and, unless it is also one of those types, yields nullptr, which
  // Bind turns into a "no <event> event" exception.
  if (auto* s = dynamic_cast<platform::Slider*>(c); s && event == "ValueChanged") {
    return &s->ValueChanged;
  }
  if (auto* p = dynamic_cast<platform::PopupMenu*>(c); p && event == "Change") return &p->Change;
  if (auto* b = dynamic_cast<NiceButton*>(c); b && event == "Action") return &b->Action;
  // Arrows, texts, fields and canvases are tested in this order. A control that is more than one
  // of these types gets the slot from the first branch that matches both its type and the event
  // name.
  if (auto* a = dynamic_cast<platform::UpDownArrows*>(c)) {
    if (event == "Up") return &a->Up;
    if (event == "Down") return &a->Down;
    if (event == "MouseEnter") return &a->MouseEnter;
    if (event == "MouseExit") return &a->MouseExit;
  }
  if (auto* t = dynamic_cast<platform::StaticText*>(c)) {
    if (event == "MouseEnter") return &t->MouseEnter;
    if (event == "MouseExit") return &t->MouseExit;
  }
  if (auto* f = dynamic_cast<platform::TextField*>(c)) {
    if (event == "GotFocus") return &f->GotFocus;
    if (event == "LostFocus") return &f->LostFocus;
  }
  if (auto* v = dynamic_cast<platform::Canvas*>(c)) {
    if (event == "GotFocus") return &v->GotFocus;
    if (event == "LostFocus") return &v->LostFocus;
    if (event == "MouseEnter") return &v->MouseEnter;
    if (event == "MouseExit") return &v->MouseExit;
  }
  // Reached for any control and event pair not listed above, such as ValueChanged on a GroupBox or
  // Action on a Slider.
  return nullptr;
}

// The first matching type wins: StaticText, then TextField, then Canvas. Any other control, such
// as a Slider or a NiceButton, has no MouseDown slot here and gets nullptr.
std::function<bool(int, int)>* MouseDownSlot(platform::Control* c) {
  if (auto* t = dynamic_cast<platform::StaticText*>(c)) return &t->MouseDown;
  if (auto* f = dynamic_cast<platform::TextField*>(c)) return &f->MouseDown;
  if (auto* v = dynamic_cast<platform::Canvas*>(c)) return &v->MouseDown;
  return nullptr;
}

}  // namespace

// Installs one lambda per binding of the row into the control's slot for that event. A later
// binding for the same event replaces an earlier one. If a binding throws, the slots assigned
// before it stay in place.
void RivurAvoruWindow::Bind(platform::Control* control, const ControlRow& row) {
  for (const Binding& b : row.events) {
    // A view of the row's handler name. The lambdas capture this view, so the text it refers to
    // must outlive the control's slots.
    const std::string_view name = b.handler;
    if (b.event == "MouseDown") {
      auto* slot = MouseDownSlot(control);
      // The slot is checked before the handler is looked up, so a control without MouseDown
      // reports that first, even if the handler name is also wrong.
      if (slot == nullptr) throw platform::RuntimeException("no MouseDown event");
      // A copy of the member-function pointer, so firing the event needs no further table lookup.
      const auto method = HandlerOfShape<MouseDownHandler>(name, b.event);
      *slot = [this, method, name](int x, int y) {
        // this is captured as a plain pointer, so the slot must not fire after the window is gone.
        // The call is recorded first, then x and y are forwarded and the handler's bool goes back
        // to the control.
        Ran(name);
        return (this->*method)(x, y);
      };
    } else if (b.event == "KeyDown") {
      // KeyDown is offered only by platform::TextField, so no helper like MouseDownSlot is needed
      // for it.
      auto* field = dynamic_cast<platform::TextField*>(control);
      if (field == nullptr) throw platform::RuntimeException("no KeyDown event");
      const auto method = HandlerOfShape<KeyDownHandler>(name, b.event);
      field->KeyDown = [this, method, name](const std::string& key) {
        Ran(name);
        return (this->*method)(key);
      };
    } else {
      // Every other event name goes through VoidSlot, for example Action on a NiceButton, Up on an
      // UpDownArrows or Open on any control.
      auto* slot = VoidSlot(control, b.event);
      // For example, a ValueChanged binding on a GroupBox throws "no ValueChanged event".
      if (slot == nullptr) throw platform::RuntimeException("no " + Text(b.event) + " event");
      const auto method = HandlerOfShape<VoidHandler>(name, b.event);
      *slot = [this, method, name] {
        Ran(name);
        (this->*method)();
      };
    }
  }
}

// Every binding of the row is assigned to the timer's single Action slot, so with several bindings
// the last one wins. The event name is checked before the handler, so a non-Action binding throws
// even when its handler exists.
void RivurAvoruWindow::BindTimer(platform::Timer& timer, const ControlRow& row) {
  for (const Binding& b : row.events) {
    if (b.event != "Action") throw platform::RuntimeException("a timer raises only Action");
    const std::string_view name = b.handler;
    const auto method = HandlerOfShape<VoidHandler>(name, b.event);
    // The same record-then-call wrapper as Bind's void branch.
    timer.Action = [this, method, name] {
      Ran(name);
      (this->*method)();
    };
  }
}

// ----- the controls, by name
BackImage& RivurAvoruWindow::Skin() const { return Find<BackImage>("Skin"); }
// Each accessor calls Find with the control's type and a name string identical to the accessor's
// own name. The lookup runs on every call, so hold the reference when using a control several
// times, as Skin_Open does.
PelLogo& RivurAvoruWindow::PelLogoInstance() const { return Find<PelLogo>("PelLogoInstance"); }
platform::GroupBox& RivurAvoruWindow::FilterBox() const {
  return Find<platform::GroupBox>("FilterBox");
}
platform::StaticText& RivurAvoruWindow::Filter_text2() const {
  return Find<platform::StaticText>("Filter_text2");
}
platform::Slider& RivurAvoruWindow::CutoffSlider() const {
  return Find<platform::Slider>("CutoffSlider");
}
platform::StaticText& RivurAvoruWindow::Filter_text1() const {
  return Find<platform::StaticText>("Filter_text1");
}
platform::Slider& RivurAvoruWindow::ResoSlider() const {
  return Find<platform::Slider>("ResoSlider");
}
platform::Slider& RivurAvoruWindow::Sat_Slider() const {
  return Find<platform::Slider>("Sat_Slider");
}
platform::StaticText& RivurAvoruWindow::Filter_text22() const {
  return Find<platform::StaticText>("Filter_text22");
}
platform::GroupBox& RivurAvoruWindow::MIDI_Box() const {
  return Find<platform::GroupBox>("MIDI_Box");
}
platform::PopupMenu& RivurAvoruWindow::Spopup() const {
  return Find<platform::PopupMenu>("Spopup");
}
platform::StaticText& RivurAvoruWindow::Source_Label() const {
  return Find<platform::StaticText>("Source_Label");
}
platform::PopupMenu& RivurAvoruWindow::Dpopup() const {
  return Find<platform::PopupMenu>("Dpopup");
}
platform::StaticText& RivurAvoruWindow::Dest_Label() const {
  return Find<platform::StaticText>("Dest_Label");
}
// The nine ModSW LEDs here and the nine below (16 to 18, then 10 to 15) are NiceButtons, found
// under the same names their _Led_Action handlers carry.
NiceButton& RivurAvoruWindow::ModSW1_Led() const { return Find<NiceButton>("ModSW1_Led"); }
NiceButton& RivurAvoruWindow::ModSW4_Led() const { return Find<NiceButton>("ModSW4_Led"); }
NiceButton& RivurAvoruWindow::ModSW7_Led() const { return Find<NiceButton>("ModSW7_Led"); }
NiceButton& RivurAvoruWindow::ModSW2_Led() const { return Find<NiceButton>("ModSW2_Led"); }
NiceButton& RivurAvoruWindow::ModSW5_Led() const { return Find<NiceButton>("ModSW5_Led"); }
NiceButton& RivurAvoruWindow::ModSW8_Led() const { return Find<NiceButton>("ModSW8_Led"); }
NiceButton& RivurAvoruWindow::ModSW3_Led() const { return Find<NiceButton>("ModSW3_Led"); }
NiceButton& RivurAvoruWindow::ModSW6_Led() const { return Find<NiceButton>("ModSW6_Led"); }
NiceButton& RivurAvoruWindow::ModSW9_Led() const { return Find<NiceButton>("ModSW9_Led"); }
platform::StaticText& RivurAvoruWindow::Velocity_Label() const {
  return Find<platform::StaticText>("Velocity_Label");
}
platform::StaticText& RivurAvoruWindow::Wheel_Label() const {
  return Find<platform::StaticText>("Wheel_Label");
}
platform::StaticText& RivurAvoruWindow::Aftertouch_Label() const {
  return Find<platform::StaticText>("Aftertouch_Label");
}
platform::StaticText& RivurAvoruWindow::Amplitude_Label() const {
  return Find<platform::StaticText>("Amplitude_Label");
}
platform::StaticText& RivurAvoruWindow::Cutoff_Label() const {
  return Find<platform::StaticText>("Cutoff_Label");
}
platform::StaticText& RivurAvoruWindow::LFO_Depth_Label() const {
  return Find<platform::StaticText>("LFO_Depth_Label");
}
NiceButton& RivurAvoruWindow::ModSW16_Led() const { return Find<NiceButton>("ModSW16_Led"); }
NiceButton& RivurAvoruWindow::ModSW17_Led() const { return Find<NiceButton>("ModSW17_Led"); }
NiceButton& RivurAvoruWindow::ModSW18_Led() const { return Find<NiceButton>("ModSW18_Led"); }
platform::StaticText& RivurAvoruWindow::Ring_Freq_Label() const {
  return Find<platform::StaticText>("Ring_Freq_Label");
}
NiceButton& RivurAvoruWindow::ModSW10_Led() const { return Find<NiceButton>("ModSW10_Led"); }
NiceButton& RivurAvoruWindow::ModSW11_Led() const { return Find<NiceButton>("ModSW11_Led"); }
NiceButton& RivurAvoruWindow::ModSW12_Led() const { return Find<NiceButton>("ModSW12_Led"); }
NiceButton& RivurAvoruWindow::ModSW13_Led() const { return Find<NiceButton>("ModSW13_Led"); }
NiceButton& RivurAvoruWindow::ModSW14_Led() const { return Find<NiceButton>("ModSW14_Led"); }
NiceButton& RivurAvoruWindow::ModSW15_Led() const { return Find<NiceButton>("ModSW15_Led"); }
platform::StaticText& RivurAvoruWindow::LFO_Freq_Label() const {
  return Find<platform::StaticText>("LFO_Freq_Label");
}
platform::StaticText& RivurAvoruWindow::Ring_Depth_Label() const {
  return Find<platform::StaticText>("Ring_Depth_Label");
}
platform::GroupBox& RivurAvoruWindow::BendBox() const {
  return Find<platform::GroupBox>("BendBox");
}
// BendRangeField and TransposeField are NiceButtons, not text fields, so they raise Action through
// Bind rather than focus or key events.
NiceButton& RivurAvoruWindow::BendRangeField() const { return Find<NiceButton>("BendRangeField"); }
platform::UpDownArrows& RivurAvoruWindow::BendRangeArrows() const {
  return Find<platform::UpDownArrows>("BendRangeArrows");
}
platform::GroupBox& RivurAvoruWindow::TransposeBox() const {
  return Find<platform::GroupBox>("TransposeBox");
}
NiceButton& RivurAvoruWindow::TransposeField() const { return Find<NiceButton>("TransposeField"); }
platform::UpDownArrows& RivurAvoruWindow::TransposeArrows() const {
  return Find<platform::UpDownArrows>("TransposeArrows");
}
platform::GroupBox& RivurAvoruWindow::ChanBox() const {
  return Find<platform::GroupBox>("ChanBox");
}
// ChannelField is a MenuField and the only control with a KeyDown handler, which Bind accepts only
// from a platform::TextField.
MenuField& RivurAvoruWindow::ChannelField() const { return Find<MenuField>("ChannelField"); }
platform::UpDownArrows& RivurAvoruWindow::ChannelArrows() const {
  return Find<platform::UpDownArrows>("ChannelArrows");
}
platform::Canvas& RivurAvoruWindow::small_shadow() const {
  return Find<platform::Canvas>("small_shadow");
}
platform::GroupBox& RivurAvoruWindow::LFO1_Box() const {
  return Find<platform::GroupBox>("LFO1_Box");
}
platform::Slider& RivurAvoruWindow::LFO1_Slider3() const {
  return Find<platform::Slider>("LFO1_Slider3");
}
platform::StaticText& RivurAvoruWindow::LFO1_text3() const {
  return Find<platform::StaticText>("LFO1_text3");
}
platform::Slider& RivurAvoruWindow::LFO1_Slider1() const {
  return Find<platform::Slider>("LFO1_Slider1");
}
platform::Slider& RivurAvoruWindow::LFO1_Slider2() const {
  return Find<platform::Slider>("LFO1_Slider2");
}
platform::StaticText& RivurAvoruWindow::LFO1_text2() const {
  return Find<platform::StaticText>("LFO1_text2");
}
NiceButton& RivurAvoruWindow::VBR_Button() const { return Find<NiceButton>("VBR_Button"); }
NiceButton& RivurAvoruWindow::WAH_Button() const { return Find<NiceButton>("WAH_Button"); }
NiceButton& RivurAvoruWindow::TRM_Button() const { return Find<NiceButton>("TRM_Button"); }
NiceButton& RivurAvoruWindow::LFO_Sync_Button() const {
  return Find<NiceButton>("LFO_Sync_Button");
}
platform::StaticText& RivurAvoruWindow::LFO1_text4() const {
  return Find<platform::StaticText>("LFO1_text4");
}
NiceButton& RivurAvoruWindow::PAN_Button() const { return Find<NiceButton>("PAN_Button"); }
// A CanvasMenu rather than a plain Canvas. Its MouseDown binds only through MouseDownSlot's type
// tests.
CanvasMenu& RivurAvoruWindow::LFO_Waveform_Canvas() const {
  return Find<CanvasMenu>("LFO_Waveform_Canvas");
}
platform::StaticText& RivurAvoruWindow::LFO1_text1() const {
  return Find<platform::StaticText>("LFO1_text1");
}
platform::GroupBox& RivurAvoruWindow::MasterBox() const {
  return Find<platform::GroupBox>("MasterBox");
}
platform::Slider& RivurAvoruWindow::Volume_Slider() const {
  return Find<platform::Slider>("Volume_Slider");
}
platform::StaticText& RivurAvoruWindow::Master_Text2() const {
  return Find<platform::StaticText>("Master_Text2");
}
platform::Slider& RivurAvoruWindow::Tune_Slider() const {
  return Find<platform::Slider>("Tune_Slider");
}
platform::StaticText& RivurAvoruWindow::Master_Text1() const {
  return Find<platform::StaticText>("Master_Text1");
}
platform::Slider& RivurAvoruWindow::ANA_Slider() const {
  return Find<platform::Slider>("ANA_Slider");
}
platform::StaticText& RivurAvoruWindow::Master_Text11() const {
  return Find<platform::StaticText>("Master_Text11");
}
platform::GroupBox& RivurAvoruWindow::VCA_Box() const {
  return Find<platform::GroupBox>("VCA_Box");
}
platform::Slider& RivurAvoruWindow::A1_Slider() const {
  return Find<platform::Slider>("A1_Slider");
}
platform::Slider& RivurAvoruWindow::D1_Slider() const {
  return Find<platform::Slider>("D1_Slider");
}
platform::Slider& RivurAvoruWindow::S1_Slider() const {
  return Find<platform::Slider>("S1_Slider");
}
platform::Slider& RivurAvoruWindow::R1_Slider() const {
  return Find<platform::Slider>("R1_Slider");
}
platform::StaticText& RivurAvoruWindow::A1_text() const {
  return Find<platform::StaticText>("A1_text");
}
platform::StaticText& RivurAvoruWindow::D1_text() const {
  return Find<platform::StaticText>("D1_text");
}
platform::StaticText& RivurAvoruWindow::S1_text() const {
  return Find<platform::StaticText>("S1_text");
}
platform::StaticText& RivurAvoruWindow::R1_text() const {
  return Find<platform::StaticText>("R1_text");
}
StatusLed& RivurAvoruWindow::EngineLed() const { return Find<StatusLed>("EngineLed"); }
platform::GroupBox& RivurAvoruWindow::OSC1_Box() const {
  return Find<platform::GroupBox>("OSC1_Box");
}
// The three WaveName fields are WaveControlFields. Their GotFocus, LostFocus and MouseDown bind
// only through the TextField or Canvas branches of VoidSlot and MouseDownSlot.
WaveControlField& RivurAvoruWindow::OSC1_WaveName() const {
  return Find<WaveControlField>("OSC1_WaveName");
}
platform::Slider& RivurAvoruWindow::OSC1_Fine_Tune_Slider() const {
  return Find<platform::Slider>("OSC1_Fine_Tune_Slider");
}
platform::Slider& RivurAvoruWindow::OSC1_Level_Slider() const {
  return Find<platform::Slider>("OSC1_Level_Slider");
}
NiceButton& RivurAvoruWindow::OSC1_32_Button() const { return Find<NiceButton>("OSC1_32_Button"); }
NiceButton& RivurAvoruWindow::OSC1_16_Button() const { return Find<NiceButton>("OSC1_16_Button"); }
NiceButton& RivurAvoruWindow::OSC1_8_Button() const { return Find<NiceButton>("OSC1_8_Button"); }
NiceButton& RivurAvoruWindow::OSC1_4_Button() const { return Find<NiceButton>("OSC1_4_Button"); }
NiceButton& RivurAvoruWindow::OSC1_Transpose() const { return Find<NiceButton>("OSC1_Transpose"); }
NiceButton& RivurAvoruWindow::OSC1_Transp_Up_Button() const {
  return Find<NiceButton>("OSC1_Transp_Up_Button");
}
NiceButton& RivurAvoruWindow::OSC1_Transp_Dn_Button() const {
  return Find<NiceButton>("OSC1_Transp_Dn_Button");
}
platform::StaticText& RivurAvoruWindow::OSC1_Text1() const {
  return Find<platform::StaticText>("OSC1_Text1");
}
platform::StaticText& RivurAvoruWindow::OSC1_Text2() const {
  return Find<platform::StaticText>("OSC1_Text2");
}
NiceButton& RivurAvoruWindow::OSC1_2_Button() const { return Find<NiceButton>("OSC1_2_Button"); }
NiceButton& RivurAvoruWindow::OSC1_WaveIndexDown() const {
  return Find<NiceButton>("OSC1_WaveIndexDown");
}
NiceButton& RivurAvoruWindow::OSC1_WaveIndexUp() const {
  return Find<NiceButton>("OSC1_WaveIndexUp");
}
platform::StaticText& RivurAvoruWindow::OSC1_Text11() const {
  return Find<platform::StaticText>("OSC1_Text11");
}
NiceButton& RivurAvoruWindow::SubOSC1_Led() const { return Find<NiceButton>("SubOSC1_Led"); }
platform::StaticText& RivurAvoruWindow::SubOSC1_Label() const {
  return Find<platform::StaticText>("SubOSC1_Label");
}
NiceButton& RivurAvoruWindow::SubOSC1_Octave_Led() const {
  return Find<NiceButton>("SubOSC1_Octave_Led");
}
platform::Canvas& RivurAvoruWindow::large_shadow1() const {
  return Find<platform::Canvas>("large_shadow1");
}
// Display is a HalvoDisplay. Its mouse events bind only if it matches one of the branches in
// MouseDownSlot and VoidSlot.
HalvoDisplay& RivurAvoruWindow::Display() const { return Find<HalvoDisplay>("Display"); }
platform::GroupBox& RivurAvoruWindow::VolumeBox1() const {
  return Find<platform::GroupBox>("VolumeBox1");
}
platform::Slider& RivurAvoruWindow::PanSlider() const {
  return Find<platform::Slider>("PanSlider");
}
platform::StaticText& RivurAvoruWindow::L() const { return Find<platform::StaticText>("L"); }
platform::StaticText& RivurAvoruWindow::R() const { return Find<platform::StaticText>("R"); }
platform::GroupBox& RivurAvoruWindow::VCA_Box1() const {
  return Find<platform::GroupBox>("VCA_Box1");
}
platform::Slider& RivurAvoruWindow::FA1_Slider() const {
  return Find<platform::Slider>("FA1_Slider");
}
platform::Slider& RivurAvoruWindow::FD1_Slider() const {
  return Find<platform::Slider>("FD1_Slider");
}
platform::Slider& RivurAvoruWindow::FS1_Slider() const {
  return Find<platform::Slider>("FS1_Slider");
}
platform::Slider& RivurAvoruWindow::FR1_Slider() const {
  return Find<platform::Slider>("FR1_Slider");
}
platform::StaticText& RivurAvoruWindow::FA1_text() const {
  return Find<platform::StaticText>("FA1_text");
}
platform::StaticText& RivurAvoruWindow::FD1_text() const {
  return Find<platform::StaticText>("FD1_text");
}
platform::StaticText& RivurAvoruWindow::FS1_text() const {
  return Find<platform::StaticText>("FS1_text");
}
platform::StaticText& RivurAvoruWindow::FR1_text() const {
  return Find<platform::StaticText>("FR1_text");
}
platform::Slider& RivurAvoruWindow::FAMT1_Slider() const {
  return Find<platform::Slider>("FAMT1_Slider");
}
platform::StaticText& RivurAvoruWindow::LFO1_text11() const {
  return Find<platform::StaticText>("LFO1_text11");
}
NiceButton& RivurAvoruWindow::ADSR_Dir_Button() const {
  return Find<NiceButton>("ADSR_Dir_Button");
}
platform::GroupBox& RivurAvoruWindow::RingBox() const {
  return Find<platform::GroupBox>("RingBox");
}
platform::StaticText& RivurAvoruWindow::Ring_text2() const {
  return Find<platform::StaticText>("Ring_text2");
}
platform::Slider& RivurAvoruWindow::RDep_Slider() const {
  return Find<platform::Slider>("RDep_Slider");
}
platform::StaticText& RivurAvoruWindow::Ring_text1() const {
  return Find<platform::StaticText>("Ring_text1");
}
platform::Slider& RivurAvoruWindow::RFreq_Slider() const {
  return Find<platform::Slider>("RFreq_Slider");
}
NiceButton& RivurAvoruWindow::RING_Slow_Button() const {
  return Find<NiceButton>("RING_Slow_Button");
}
NiceButton& RivurAvoruWindow::RING_Fast_Button() const {
  return Find<NiceButton>("RING_Fast_Button");
}
platform::StaticText& RivurAvoruWindow::Ring_text3() const {
  return Find<platform::StaticText>("Ring_text3");
}
platform::GroupBox& RivurAvoruWindow::MonoBox() const {
  return Find<platform::GroupBox>("MonoBox");
}
platform::StaticText& RivurAvoruWindow::Mono_text2() const {
  return Find<platform::StaticText>("Mono_text2");
}
platform::Slider& RivurAvoruWindow::Porta_Slider() const {
  return Find<platform::Slider>("Porta_Slider");
}
NiceButton& RivurAvoruWindow::MONO_Button() const { return Find<NiceButton>("MONO_Button"); }
NiceButton& RivurAvoruWindow::LEGATO_Button() const { return Find<NiceButton>("LEGATO_Button"); }
NiceButton& RivurAvoruWindow::Key_Low_Button() const { return Find<NiceButton>("Key_Low_Button"); }
NiceButton& RivurAvoruWindow::Key_High_Button() const {
  return Find<NiceButton>("Key_High_Button");
}
NiceButton& RivurAvoruWindow::Key_Last_Button() const {
  return Find<NiceButton>("Key_Last_Button");
}
platform::StaticText& RivurAvoruWindow::Mono_text1() const {
  return Find<platform::StaticText>("Mono_text1");
}
platform::StaticText& RivurAvoruWindow::Mono_text3() const {
  return Find<platform::StaticText>("Mono_text3");
}
platform::GroupBox& RivurAvoruWindow::OSC2_Box() const {
  return Find<platform::GroupBox>("OSC2_Box");
}
platform::Slider& RivurAvoruWindow::OSC2_Fine_Tune_Slider() const {
  return Find<platform::Slider>("OSC2_Fine_Tune_Slider");
}
platform::Slider& RivurAvoruWindow::OSC2_Level_Slider() const {
  return Find<platform::Slider>("OSC2_Level_Slider");
}
NiceButton& RivurAvoruWindow::OSC2_32_Button() const { return Find<NiceButton>("OSC2_32_Button"); }
NiceButton& RivurAvoruWindow::OSC2_16_Button() const { return Find<NiceButton>("OSC2_16_Button"); }
NiceButton& RivurAvoruWindow::OSC2_8_Button() const { return Find<NiceButton>("OSC2_8_Button"); }
NiceButton& RivurAvoruWindow::OSC2_4_Button() const { return Find<NiceButton>("OSC2_4_Button"); }
NiceButton& RivurAvoruWindow::OSC2_2_Button() const { return Find<NiceButton>("OSC2_2_Button"); }
NiceButton& RivurAvoruWindow::OSC2_Transp_Up_Button() const {
  return Find<NiceButton>("OSC2_Transp_Up_Button");
}
NiceButton& RivurAvoruWindow::OSC2_Transpose() const { return Find<NiceButton>("OSC2_Transpose"); }
NiceButton& RivurAvoruWindow::OSC2_Transp_Dn_Button() const {
  return Find<NiceButton>("OSC2_Transp_Dn_Button");
}
platform::StaticText& RivurAvoruWindow::OSC2_Text1() const {
  return Find<platform::StaticText>("OSC2_Text1");
}
platform::StaticText& RivurAvoruWindow::OSC2_Text2() const {
  return Find<platform::StaticText>("OSC2_Text2");
}
NiceButton& RivurAvoruWindow::OSC2_WaveIndexDown() const {
  return Find<NiceButton>("OSC2_WaveIndexDown");
}
NiceButton& RivurAvoruWindow::OSC2_WaveIndexUp() const {
  return Find<NiceButton>("OSC2_WaveIndexUp");
}
platform::StaticText& RivurAvoruWindow::OSC1_Text111() const {
  return Find<platform::StaticText>("OSC1_Text111");
}
WaveControlField& RivurAvoruWindow::OSC2_WaveName() const {
  return Find<WaveControlField>("OSC2_WaveName");
}
NiceButton& RivurAvoruWindow::SubOSC2_Led() const { return Find<NiceButton>("SubOSC2_Led"); }
platform::StaticText& RivurAvoruWindow::SubOSC2_Label() const {
  return Find<platform::StaticText>("SubOSC2_Label");
}
NiceButton& RivurAvoruWindow::SubOSC2_Octave_Led() const {
  return Find<NiceButton>("SubOSC2_Octave_Led");
}
platform::Canvas& RivurAvoruWindow::large_shadow2() const {
  return Find<platform::Canvas>("large_shadow2");
}
platform::GroupBox& RivurAvoruWindow::OSC3_Box() const {
  return Find<platform::GroupBox>("OSC3_Box");
}
platform::Slider& RivurAvoruWindow::OSC3_Fine_Tune_Slider() const {
  return Find<platform::Slider>("OSC3_Fine_Tune_Slider");
}
platform::Slider& RivurAvoruWindow::OSC3_Level_Slider() const {
  return Find<platform::Slider>("OSC3_Level_Slider");
}
NiceButton& RivurAvoruWindow::OSC3_32_Button() const { return Find<NiceButton>("OSC3_32_Button"); }
NiceButton& RivurAvoruWindow::OSC3_16_Button() const { return Find<NiceButton>("OSC3_16_Button"); }
NiceButton& RivurAvoruWindow::OSC3_8_Button() const { return Find<NiceButton>("OSC3_8_Button"); }
NiceButton& RivurAvoruWindow::OSC3_4_Button() const { return Find<NiceButton>("OSC3_4_Button"); }
NiceButton& RivurAvoruWindow::OSC3_2_Button() const { return Find<NiceButton>("OSC3_2_Button"); }
NiceButton& RivurAvoruWindow::OSC3_Transp_Up_Button() const {
  return Find<NiceButton>("OSC3_Transp_Up_Button");
}
NiceButton& RivurAvoruWindow::OSC3_Transpose() const { return Find<NiceButton>("OSC3_Transpose"); }
NiceButton& RivurAvoruWindow::OSC3_Transp_Dn_Button() const {
  return Find<NiceButton>("OSC3_Transp_Dn_Button");
}
platform::StaticText& RivurAvoruWindow::OSC3_Text1() const {
  return Find<platform::StaticText>("OSC3_Text1");
}
platform::StaticText& RivurAvoruWindow::OSC3_Text2() const {
  return Find<platform::StaticText>("OSC3_Text2");
}
NiceButton& RivurAvoruWindow::OSC3_WaveIndexUp() const {
  return Find<NiceButton>("OSC3_WaveIndexUp");
}
NiceButton& RivurAvoruWindow::OSC3_WaveIndexDown() const {
  return Find<NiceButton>("OSC3_WaveIndexDown");
}
platform::StaticText& RivurAvoruWindow::OSC1_Text1111() const {
  return Find<platform::StaticText>("OSC1_Text1111");
}
WaveControlField& RivurAvoruWindow::OSC3_WaveName() const {
  return Find<WaveControlField>("OSC3_WaveName");
}
NiceButton& RivurAvoruWindow::SubOSC3_Led() const { return Find<NiceButton>("SubOSC3_Led"); }
platform::StaticText& RivurAvoruWindow::SubOSC3_Label() const {
  return Find<platform::StaticText>("SubOSC3_Label");
}
NiceButton& RivurAvoruWindow::SubOSC3_Octave_Led() const {
  return Find<NiceButton>("SubOSC3_Octave_Led");
}
platform::Canvas& RivurAvoruWindow::large_shadow3() const {
  return Find<platform::Canvas>("large_shadow3");
}
// These are the bank, tuning and program buttons. While the program-name window shows,
// Event_Activate in RivurAvoruMethods.cpp disables PROG_UP_Button and PROG_DOWN_Button.
NiceButton& RivurAvoruWindow::LoadBank_Button() const {
  return Find<NiceButton>("LoadBank_Button");
}
NiceButton& RivurAvoruWindow::SaveBank_Button() const {
  return Find<NiceButton>("SaveBank_Button");
}
NiceButton& RivurAvoruWindow::Panic_Button() const { return Find<NiceButton>("Panic_Button"); }
NiceButton& RivurAvoruWindow::LoadTuning_Button() const {
  return Find<NiceButton>("LoadTuning_Button");
}
NiceButton& RivurAvoruWindow::SwapTuning_Button() const {
  return Find<NiceButton>("SwapTuning_Button");
}
NiceButton& RivurAvoruWindow::PROG_LOAD_Button() const {
  return Find<NiceButton>("PROG_LOAD_Button");
}
NiceButton& RivurAvoruWindow::PROG_SAVE_Button() const {
  return Find<NiceButton>("PROG_SAVE_Button");
}
NiceButton& RivurAvoruWindow::PROG_DOWN_Button() const {
  return Find<NiceButton>("PROG_DOWN_Button");
}
NiceButton& RivurAvoruWindow::PROG_UP_Button() const { return Find<NiceButton>("PROG_UP_Button"); }
NiceButton& RivurAvoruWindow::PROG_STORE_Button() const {
  return Find<NiceButton>("PROG_STORE_Button");
}
// The one accessor that does not use Find. It goes through TimerNamed, so it throws
// NilObjectException while ledRefresh_ is unset instead of searching the controls.
platform::Timer& RivurAvoruWindow::LedRefresh() const { return TimerNamed("LedRefresh"); }
