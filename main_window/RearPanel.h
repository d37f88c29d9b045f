// The back of the instrument: a window of the main window's size that shows
// the rear-panel picture with the synthesizer's MIDI implementation chart
// and a row of five skin buttons. It takes the main window's place on the
// screen: whoever shows it puts it exactly where the main window is and
// hides the main window, and leaving it puts the main window back exactly
// where the panel is. "RESET" restores the factory state, "WEBSITE" opens a
// web page, the three "---" buttons do nothing; a click anywhere else brings
// the main window back, and closing the panel shuts the program down.
//
// One panel exists per run, made hidden by the first call of rearPanel().
#pragma once

#include <optional>
#include <string_view>

#include "platform/Window.h"

class BackImage;
class NiceButton;

// The page "WEBSITE" opens: a discussion group of microtonal musicians.
inline constexpr std::string_view kRearPanelWebsite = "https://en.xen.wiki/";

class RearPanel : public platform::Window {
 public:
  // Builds the panel hidden, 851 by 590, titled "Halvo Corvent", its skin
  // painted and its buttons in place.
  RearPanel();

  // ----- the controls, by name
  BackImage& Skin() const;
  NiceButton& FunctionButton1() const;
  NiceButton& FunctionButton2() const;
  NiceButton& FunctionButton3() const;
  NiceButton& FunctionButton4() const;
  NiceButton& FunctionButton5() const;

  // ----- handlers
  void Skin_Open();
  void FunctionButton1_Action();
  void FunctionButton2_Action();
  void FunctionButton4_Action();
  void FunctionButton5_Action();
  void FunctionButton3_Action();
  std::optional<bool> Event_MouseDown(int x, int y) override;
  void Event_MouseEnter() override;
  void Event_MouseExit() override;
  bool Event_CancelClose(bool appQuitting) override;
  void Event_Deactivate() override;
  void Event_Activate() override;
  void Event_Close() override;

 protected:
  void Layout() override;
  void CreateControls() override;

 private:
  void _CreateControls0();
  // Puts the main window where the panel is, shows it and hides the panel.
  void BackToTheFront();
};

// The one rear panel, made hidden on the first call; asking it whether it is
// visible never shows it.
RearPanel& rearPanel();
