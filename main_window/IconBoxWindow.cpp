/*
 * Builds the alert dialog's fixed frame and its three named controls, hooks the OK button and the
 * icon canvas's paint to this window's handlers, and keeps App.StopAction in step with the box:
 * activation sets it, while OK and closing clear it. The icon is picked from the title string each
 * time the canvas paints, so whatever title the caller sets before showing decides the picture.
 */
#include "main_window/IconBoxWindow.h"

#include <QColor>
#include <cmath>

#include "app/App.h"
#include "platform/ApplicationBase.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/SystemIcons.h"

namespace {

constexpr int kDesignWidth = 370;
constexpr int kDesignHeight = 149;

}  // namespace

IconBoxWindow::IconBoxWindow() : platform::Window(platform::WindowKind::MovableModal) {
  Construct();
}

// Looked up by the same names CreateControls0 gives to AddControl, so renaming one control means
// renaming both strings.
platform::StaticText& IconBoxWindow::MessageText() const {
  return Find<platform::StaticText>("MessageText");
}

platform::PushButton& IconBoxWindow::OKButton() const {
  return Find<platform::PushButton>("OKButton");
}

platform::Canvas& IconBoxWindow::IconCanvas() const { return Find<platform::Canvas>("IconCanvas"); }

void IconBoxWindow::Layout() {
  SetTitle("Note");
  SetCloseBox(false);
  SetMinimizeBox(false);
  SetMaximizeBox(false);
  SetResizable(false);
  SetMinimumSize(64, 64);
  SetMaximumSize(32000, 32000);
  // Centred on the main screen; App::IconBox moves it once it is fitted.
  const double screenWidth = platform::ApplicationBase::ScreenWidth();
  const double screenHeight = platform::ApplicationBase::ScreenHeight();
  // Example: on a 1440 by 900 screen the box starts at x = floor(1070 / 2) = 535 and y = floor(751
  // / 2) = 375.
  SetBounds(static_cast<int>(std::floor((screenWidth - kDesignWidth) / 2)),
            static_cast<int>(std::floor((screenHeight - kDesignHeight) / 2)), kDesignWidth,
            kDesignHeight);
}

void IconBoxWindow::CreateControls() { CreateControls0(); }

void IconBoxWindow::CreateControls0() {
  auto& message = AddControl<platform::StaticText>("MessageText");
  message.SetTextSize(12);
  message.SetTextUnit(0);
  message.SetBounds(67, 14, 283, 20);
  message.SetTextFont("System");
  message.SetMultiline(true);
  message.SetTextAlign(0);
  message.SetTextColor(QColor(0, 0, 0));
  message.SetText("");

  auto& ok = AddControl<platform::PushButton>("OKButton");
  ok.SetTextSize(12);
  ok.SetTextUnit(0);
  ok.SetBounds(289, 121, 61, 20);
  ok.SetTextFont("System");
  ok.SetCaption("OK");
  ok.SetDefault(true);
  ok.SetCancel(true);

  auto& canvas = AddControl<platform::Canvas>("IconCanvas");
  canvas.SetTextUnit(0);
  canvas.SetBounds(20, 14, 35, 35);
  canvas.SetAcceptFocus(false);
  canvas.SetUseFocusRing(false);
  canvas.SetDoubleBuffer(false);
  canvas.SetEraseBackground(true);

  // Hooked up only after all three controls are added and set up; each lambda calls back into this
  // window through this.
  ok.Action = [this] { OKButton_Action(); };
  canvas.Paint = [this](platform::Graphics& g) { IconCanvas_Paint(g); };
}

void IconBoxWindow::OKButton_Action() {
  // Cleared here as well as in Event_Close, and before Close runs.
  app().StopAction = false;
  Close();
}

void IconBoxWindow::IconCanvas_Paint(platform::Graphics& g) {
  const std::string title = Title();
  // Compared as exact strings, so a title of "note" or "Warning!" leaves the canvas blank.
  if (title == "Note") {
    platform::DrawNoteIcon(g, 0, 0);
  } else if (title == "Warning") {
    platform::DrawCautionIcon(g, 0, 0);
  } else if (title == "Error") {
    platform::DrawStopIcon(g, 0, 0);
  }
}

void IconBoxWindow::Event_Close() { app().StopAction = false; }

// Runs at every activation, so coming back from another application sets the
// flag again; losing the front leaves it as it is.
void IconBoxWindow::Event_Activate() { app().StopAction = true; }
