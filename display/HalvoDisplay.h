// The main window's status display: a dot-matrix display that also carries
// the program menu (a root item whose 128 children are the programs) and the
// number of the program the menu ticks. It draws exactly as its base; the
// main window builds, re-texts and shows the menu (ProgramMenu.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "display/DotMatrixDisplay.h"
#include "platform/MenuItem.h"

class HalvoDisplay : public DotMatrixDisplay {
 public:
  HalvoDisplay() = default;

  // The program the menu ticks: the current program from the main window's
  // opening on.
  int32_t MenuSelection = 0;
  // The root of the program menu; none until the main window builds it.
  std::shared_ptr<platform::MenuItem> Menu;

  // The main window's program selection by a step from the current program
  // (it loads the program, or only moves a store's destination); set by the
  // main window. A menu choice calls it when set.
  std::function<void(int32_t step)> UpdateCurrentProgram;
};
