// The application's own message box: a new IconBoxWindow per message, fitted
// to the text, shown modally.
#include <memory>

#include "app/App.h"
#include "main_window/IconBoxWindow.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/WidgetCatchUp.h"

void App::IconBox(int32_t kind, const std::string& text) {
  const auto box = std::make_shared<IconBoxWindow>();
  // The title also chooses the icon the box paints.
  box->SetTitle(kind == 2 ? "Warning" : kind == 3 ? "Error" : "Note");

  // The label grows to the wrapped text, measured with the icon canvas's own
  // text settings; the window and the button follow it.
  platform::StaticText& message = box->MessageText();
  const int32_t h = box->IconCanvas().GraphicsContext().StringHeight(text, message.Width());
  message.SetHeight(h);
  box->SetHeight(h + 68);
  box->OKButton().SetTop(message.Top() + h + 18);
  message.SetText(text);

  Beep();
  CenterWindow(*box, 0, -40);
  box->ShowModal();
  // Unmade once the handlers are done: its native window's going waits for
  // the X server.
  platform::ReleaseAfterHandlers(box);
}
