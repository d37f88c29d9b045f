// The message box: a short message beside one of the three alert icons, with
// an OK button, shown as a movable modal dialog. App::IconBox builds a new
// one for every message, fits it to the text and shows it modally; the window
// ends when it closes.
//
// While the box is the active window the application ignores documents
// opened from outside (App.StopAction True); OK and the close clear the flag.
#pragma once

#include <cstdint>

#include "platform/Window.h"

namespace platform {
class Canvas;
class Graphics;
class PushButton;
class StaticText;
}  // namespace platform

class IconBoxWindow : public platform::Window {
 public:
  // Builds the window hidden, titled "Note", 370 by 149, centred on the main
  // screen; its controls exist and have opened.
  IconBoxWindow();

  // Nothing sets or reads it: the icon follows the title.
  int32_t DisplayIconType = 0;

  // The three controls, by name.
  platform::StaticText& MessageText() const;
  platform::PushButton& OKButton() const;
  platform::Canvas& IconCanvas() const;

  // Handlers.
  void OKButton_Action();
  // Draws the alert icon that the title names ("Note", "Warning", "Error")
  // at the canvas's top-left corner; any other title draws nothing.
  void IconCanvas_Paint(platform::Graphics& g);
  void Event_Close() override;
  void Event_Activate() override;

  // Construction steps, run once by the constructor: the frame settings,
  // then the controls (CreateControls runs CreateControls0).
  void Layout() override;
  void CreateControls() override;
  void CreateControls0();
};
