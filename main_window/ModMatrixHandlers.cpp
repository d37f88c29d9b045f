// The modulation matrix: eighteen amount buttons. Bodies still to be written do nothing.
#include "main_window/RivurAvoruWindow.h"

void RivurAvoruWindow::ModSW1_Led_Action() {}
void RivurAvoruWindow::ModSW4_Led_Action() {}
void RivurAvoruWindow::ModSW7_Led_Action() {}
void RivurAvoruWindow::ModSW2_Led_Action() {}
void RivurAvoruWindow::ModSW5_Led_Action() {}
void RivurAvoruWindow::ModSW8_Led_Action() {}
void RivurAvoruWindow::ModSW3_Led_Action() {}
void RivurAvoruWindow::ModSW6_Led_Action() {}
void RivurAvoruWindow::ModSW9_Led_Action() {}
void RivurAvoruWindow::ModSW16_Led_Action() {}
void RivurAvoruWindow::ModSW17_Led_Action() {}
void RivurAvoruWindow::ModSW18_Led_Action() {}
void RivurAvoruWindow::ModSW10_Led_Action() {}
void RivurAvoruWindow::ModSW11_Led_Action() {}
void RivurAvoruWindow::ModSW12_Led_Action() {}
void RivurAvoruWindow::ModSW13_Led_Action() {}
void RivurAvoruWindow::ModSW14_Led_Action() {}
void RivurAvoruWindow::ModSW15_Led_Action() {}
