// The pitch-bend range and global transpose fields with their arrows. Bodies still to be written do
// nothing.
#include "main_window/RivurAvoruWindow.h"

void RivurAvoruWindow::BendRangeField_Action() {}
void RivurAvoruWindow::BendRangeArrows_Down() {}
void RivurAvoruWindow::BendRangeArrows_Up() {}
void RivurAvoruWindow::BendRangeArrows_MouseEnter() {}
void RivurAvoruWindow::BendRangeArrows_MouseExit() {}
void RivurAvoruWindow::TransposeField_Action() {}
void RivurAvoruWindow::TransposeArrows_Down() {}
void RivurAvoruWindow::TransposeArrows_MouseEnter() {}
void RivurAvoruWindow::TransposeArrows_MouseExit() {}
void RivurAvoruWindow::TransposeArrows_Up() {}
