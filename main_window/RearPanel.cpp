/*
 * Builds the rear panel, a fixed 851 by 590 window with a row of five skin buttons along its
 * bottom, and routes its events. The Skin image is stretched to the window's size when it opens.
 * RESET and WEBSITE do the only work, and the other three handlers are empty. Every way back to
 * the main window, after RESET or by a click on the panel, goes through BackToTheFront, which
 * needs the application to hold a main window and throws otherwise. Closing the panel runs the
 * shut-down sequence that ends in a quit.
 */
#include "main_window/RearPanel.h"

#include <memory>
#include <string>

#include "app/App.h"
#include "display/HalvoDisplay.h"
#include "main_window/RivurAvoruWindow.h"
#include "main_window/ShutDown.h"
#include "main_window/WindowExchange.h"
#include "main_window/WindowSkinHooks.h"
#include "platform/MouseCursor.h"
#include "platform/ShowUrl.h"
#include "skin/BackImage.h"
#include "skin/NiceButton.h"
#include "skin/SkinPictures.h"

namespace {

constexpr int kPanelWidth = 851;
constexpr int kPanelHeight = 590;
// The buttons run from y 532 to 550, which leaves 40 pixels below them in the 590-pixel window.
constexpr int kButtonTop = 532;
constexpr int kButtonHeight = 18;

// The main window, which every way off the panel leads to.
RivurAvoruWindow& MainWindow() {
  App& application = app();
  // This throws rather than returning a null reference, so a handler that calls it stops there
  // when there is no main window.
  if (!application.RivurAvoru) throw platform::NilObjectException("there is no main window");
  return *application.RivurAvoru;
}

// The canvas settings every control of the panel shares: drawn over its
// background, never taking the keyboard focus.
void PanelControlSettings(platform::Canvas& c) {
  c.SetEnabled(true);
  c.SetVisible(true);
  c.SetEraseBackground(true);
  c.SetDoubleBuffer(false);
  c.SetAcceptFocus(false);
  c.SetTabStop(false);
}

}  // namespace

RearPanel::RearPanel() : platform::Window(platform::WindowKind::Document) {
  main_window::InstallWindowSkinHooks();
  Construct();
}

void RearPanel::Layout() {
  SetWidth(kPanelWidth);
  SetHeight(kPanelHeight);
  SetMinimumSize(64, 64);
  SetMaximumSize(32000, 32000);
  SetTitle("Halvo Corvent");
  SetResizable(false);
  SetCloseBox(true);
  SetMinimizeBox(true);
  SetMaximizeBox(false);
  SetVisible(false);
}

void RearPanel::CreateControls() { _CreateControls0(); }

void RearPanel::_CreateControls0() {
  auto& skin = AddControl<BackImage>("Skin");
  PanelControlSettings(skin);
  // These 100 by 25 bounds hold only until Skin_Open stretches the skin to the whole window.
  skin.SetBounds(0, 0, 100, 25);
  skin.Open = [this] { Skin_Open(); };

  struct ButtonRow {
    const char* name;
    int left;
    int width;
    const char* caption;
    void (RearPanel::*handler)();
  };
  // Left to right the buttons are 1 to 5; they are made in this order.
  const ButtonRow rows[] = {
      {"FunctionButton1", 241, 70, "RESET", &RearPanel::FunctionButton1_Action},
      {"FunctionButton2", 315, 70, "WEBSITE", &RearPanel::FunctionButton2_Action},
      {"FunctionButton4", 464, 70, "---", &RearPanel::FunctionButton4_Action},
      {"FunctionButton5", 538, 70, "---", &RearPanel::FunctionButton5_Action},
      {"FunctionButton3", 389, 71, "---", &RearPanel::FunctionButton3_Action},
  };
  for (const ButtonRow& row : rows) {
    auto& b = AddControl<NiceButton>(row.name);
    // Only FunctionButton3 is 71 pixels wide and takes the 71-pixel pictures. The lefts leave 4
    // pixels between neighbours: 241+70=311 to 315, 315+70=385 to 389, 389+71=460 to 464, and
    // 464+70=534 to 538.
    const bool wide = row.width == 71;
    const SkinPicture off = wide ? BUTTON_71_OFF() : BUTTON_70_OFF();
    const SkinPicture pressed = wide ? BUTTON_71_PRESSED() : BUTTON_70_PRESSED();
    // Disabled and off share one picture and lit and pressed share another, so a lit button looks
    // pressed.
    b.DISABLED_Backdrop = off;
    b.ON_Backdrop = pressed;
    b.PRESS_Backdrop = pressed;
    b.OFF_Backdrop = off;
    b.SetBackdrop(off);

    b.ButtonType = 0;
    b.value = false;
    b.Caption = row.caption;
    b.CaptionFont = "Arial";
    b.CaptionSize = 10;
    b.CaptionBold = true;
    b.CaptionItalics = false;
    b.CaptionUnderline = false;
    b.ImmediateAction = false;
    b.ClickAndHold = false;
    b.HoldSpeed = 15;
    b.HasDragCaption = false;
    b.MinDragPixel = 0;
    b.MaxDragPixel = 0;
    b.CaptionValue = 0;
    b.DrawCaptionZero = true;
    b.DoubleClickZero = false;
    b.HasDisabledBackdrop = false;
    PanelControlSettings(b);
    b.SetBounds(row.left, kButtonTop, row.width, kButtonHeight);

    // The member pointer is copied into the lambda by value, because rows ends with this function
    // while the action stays on the button.
    const auto handler = row.handler;
    b.Action = [this, handler] { (this->*handler)(); };
  }
}

BackImage& RearPanel::Skin() const { return Find<BackImage>("Skin"); }
NiceButton& RearPanel::FunctionButton1() const { return Find<NiceButton>("FunctionButton1"); }
NiceButton& RearPanel::FunctionButton2() const { return Find<NiceButton>("FunctionButton2"); }
NiceButton& RearPanel::FunctionButton3() const { return Find<NiceButton>("FunctionButton3"); }
NiceButton& RearPanel::FunctionButton4() const { return Find<NiceButton>("FunctionButton4"); }
NiceButton& RearPanel::FunctionButton5() const { return Find<NiceButton>("FunctionButton5"); }

void RearPanel::Skin_Open() {
  BackImage& skin = Skin();
  skin.SetBounds(0, 0, Width(), Height());
  skin.RefreshBackdrop();
}

// RESET: equal temperament and the factory presets, without asking; the
// main window stays hidden until both are in place.
void RearPanel::FunctionButton1_Action() {
  App& application = app();
  RivurAvoruWindow& mainWindow = MainWindow();
  application.InitTuning();
  HalvoDisplay& display = mainWindow.Display();
  // The display shows the new tuning's name on row 1 before the presets load.
  display.SingleLine = "Tuning: " + application.CurrentTuningName;
  display.SingleLineRow = 1;
  display.DrawDisplay();
  application.LoadPresets(true);
  BackToTheFront();
}

// WEBSITE: the page opens in the user's browser; the panel stays.
void RearPanel::FunctionButton2_Action() { platform::ShowURL(std::string(kRearPanelWebsite)); }

void RearPanel::FunctionButton4_Action() {}
void RearPanel::FunctionButton5_Action() {}
void RearPanel::FunctionButton3_Action() {}

// A click on the panel outside its buttons returns to the main window.
std::optional<bool> RearPanel::Event_MouseDown(int, int) {
  BackToTheFront();
  return false;
}

// The finger pointer shows while the mouse is over the panel.
void RearPanel::Event_MouseEnter() { platform::SetApplicationCursor(FingerPointer()); }

void RearPanel::Event_MouseExit() {
  platform::SetApplicationCursor(platform::MouseCursor::StandardPointer());
}

// No close is refused, whether the application is quitting or not.
bool RearPanel::Event_CancelClose(bool) { return false; }

// The panel's buttons are disabled while it is inactive and enabled again, with the standard
// cursor, when it becomes active.
void RearPanel::Event_Deactivate() { app().DisableAllNiceButtons(*this); }

void RearPanel::Event_Activate() {
  platform::SetApplicationCursor(platform::MouseCursor::StandardPointer());
  app().EnableAllNiceButtons(*this);
}

void RearPanel::Event_Close() {
  main_window::RunShutDownSequence(app().RivurAvoru.get(), main_window::AfterShutDown::Quit);
}

void RearPanel::BackToTheFront() { main_window::TurnTo(*this, MainWindow()); }

// Unlike the program-name window, the panel is made once and kept, and the same hidden panel is
// reused on every call.
RearPanel& rearPanel() {
  App& application = app();
  if (!application.RearPanelInstance) application.RearPanelInstance = std::make_shared<RearPanel>();
  return *application.RearPanelInstance;
}
