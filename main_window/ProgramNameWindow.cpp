/*
 * Builds the floating window that asks for a program name and passes the answer back through the
 * application object. OK copies the field's text into UserProgramName and sets UserOK, Cancel
 * clears UserOK, and both close the window. programNameWindow() keeps one instance in the
 * application and makes a fresh hidden one whenever the held one has closed, while
 * ProgramNameWindowShows only looks at whatever instance is held.
 */
#include "main_window/ProgramNameWindow.h"

#include <QColor>

#include "app/App.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/TextField.h"
#include "platform/WidgetCatchUp.h"

namespace {

// The field refuses text beyond 20 characters, the count the info label announces to the user.
constexpr int kNameLimit = 20;

}  // namespace

ProgramNameWindow::ProgramNameWindow() : platform::Window(platform::WindowKind::Floating) {
  Construct();
}

void ProgramNameWindow::Layout() {
  SetWidth(330);
  SetHeight(95);
  SetMinimumSize(64, 64);
  SetMaximumSize(32000, 32000);
  // The store replaces the 000 with the destination's tag before each showing.
  SetTitle("Store current patch as Program 000");
  SetResizable(false);
  SetCloseBox(true);
  SetMinimizeBox(true);
  SetMaximizeBox(false);
  SetVisible(false);
}

void ProgramNameWindow::CreateControls() { _CreateControls0(); }

// Creation order is the tab order: the focus starts in the name field.
void ProgramNameWindow::_CreateControls0() {
  auto& name = AddControl<platform::TextField>("ProgName");
  name.SetTextSize(16);
  name.SetTextUnit(0);
  name.SetTextFont("Arial");
  name.SetBold(true);
  name.SetBounds(10, 27, 310, 22);
  name.SetLimitText(kNameLimit);
  name.SetBorder(true);
  name.SetUseFocusRing(true);
  name.SetTextColor(QColor(0, 0, 0));
  name.SetBackColor(QColor(255, 255, 255));
  name.SetReadOnly(false);
  name.SetTabStop(true);
  name.SetText("");

  auto& cancel = AddControl<platform::PushButton>("Canc_Button");
  cancel.SetTextUnit(0);
  cancel.SetTextFont("System");
  cancel.SetBounds(71, 61, 80, 20);
  cancel.SetCaption("Cancel");
  // Cancel is marked as the window's cancel button and OK below as its default one.
  cancel.SetCancel(true);

  auto& ok = AddControl<platform::PushButton>("OK_Button");
  ok.SetTextUnit(0);
  ok.SetTextFont("System");
  ok.SetBounds(179, 61, 80, 20);
  ok.SetCaption("OK");
  ok.SetDefault(true);

  auto& info = AddControl<platform::StaticText>("InfoLabel");
  info.SetTextSize(12);
  info.SetTextUnit(0);
  info.SetTextFont("Arial");
  info.SetItalic(true);
  info.SetBounds(0, 6, 330, 20);
  info.SetTextAlign(1);
  info.SetMultiline(false);
  info.SetTextColor(QColor(0, 0, 0));
  info.SetText("Enter Program Name (20 char. max.):");

  // The actions are attached only once every control exists, each calling its handler on this
  // window.
  cancel.Action = [this] { Canc_Button_Action(); };
  ok.Action = [this] { OK_Button_Action(); };
}

platform::TextField& ProgramNameWindow::ProgName() const {
  return Find<platform::TextField>("ProgName");
}
platform::PushButton& ProgramNameWindow::Canc_Button() const {
  return Find<platform::PushButton>("Canc_Button");
}
platform::PushButton& ProgramNameWindow::OK_Button() const {
  return Find<platform::PushButton>("OK_Button");
}
platform::StaticText& ProgramNameWindow::InfoLabel() const {
  return Find<platform::StaticText>("InfoLabel");
}

// The name goes over as typed; the store cleans it before keeping it.
void ProgramNameWindow::OK_Button_Action() {
  App& application = app();
  // Both fields are set before Close, so the store finds them in place when its ShowModal returns.
  application.UserProgramName = ProgName().Text();
  application.UserOK = true;
  Close();
}

void ProgramNameWindow::Canc_Button_Action() {
  // UserProgramName is left as it was; the store reads it only when UserOK is true.
  app().UserOK = false;
  Close();
}

std::shared_ptr<ProgramNameWindow> programNameWindow() {
  App& application = app();
  auto& instance = application.ProgramNameWindowInstance;
  // A closed window is never shown again: it is moved out of the slot and a new hidden one takes
  // its place.
  if (!instance || instance->IsClosed()) {
    std::shared_ptr<ProgramNameWindow> closed = std::move(instance);
    instance = std::make_shared<ProgramNameWindow>();
    // The closed one is unmade once the handlers are done: its native
    // window's going waits for the X server.
    if (closed) platform::ReleaseAfterHandlers(std::move(closed));
  }
  return instance;
}

bool ProgramNameWindowShows() {
  const auto& instance = app().ProgramNameWindowInstance;
  return instance && instance->Visible();
}
