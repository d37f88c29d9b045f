// The application's one menu bar: File, Program and Other, with the
// synthesizer's file, program, tuning and panic commands, their keyboard
// shortcuts, and the command that shows the rear panel. It belongs to the
// application, not to a window: the main window and the rear panel both show
// it, and its commands are the application object's menu handlers, bound by
// item name.
#pragma once

#include <memory>

#include "platform/MenuItem.h"

class MenuBar1 : public platform::MenuItem {
 public:
  // Builds the three menus in order.
  void Constructor();
  // File, Program and Other, each with its items.
  void Untitled1();
  void Untitled3();
  void Untitled4();
};

// The one bar, built on first use and kept until exit.
const std::shared_ptr<MenuBar1>& menuBar1();

// The items the enabling rules set, found by name in the application's
// current menu bar; NilObjectException when the bar or the item is missing.
platform::AppleMenuItem& AppleAbout();
platform::MenuItem& FileLoadProgram();
platform::MenuItem& FileSaveProgram();
platform::MenuItem& FileLoadBank();
platform::MenuItem& FileSaveBank();
platform::MenuItem& FileLoadTuning();
platform::MenuItem& ProgramProgUp();
platform::MenuItem& ProgramProgDown();
platform::MenuItem& ProgramProgStore();
