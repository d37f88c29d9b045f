// The engine LED refresh timer. Bodies still to be written do nothing.
#include "main_window/RivurAvoruWindow.h"

void RivurAvoruWindow::LedRefresh_Action() {}
