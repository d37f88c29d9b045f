// Clicks on the dot-matrix display. Bodies still to be written do nothing.
#include "main_window/RivurAvoruWindow.h"

bool RivurAvoruWindow::Display_MouseDown(int32_t, int32_t) { return true; }
void RivurAvoruWindow::Display_MouseEnter() {}
void RivurAvoruWindow::Display_MouseExit() {}
