// The monophonic section: portamento, mono, legato and key priority. Bodies still to be written do
// nothing.
#include "main_window/RivurAvoruWindow.h"

void RivurAvoruWindow::Porta_Slider_ValueChanged() {}
void RivurAvoruWindow::MONO_Button_Action() {}
void RivurAvoruWindow::LEGATO_Button_Action() {}
void RivurAvoruWindow::Key_Low_Button_Action() {}
void RivurAvoruWindow::Key_High_Button_Action() {}
void RivurAvoruWindow::Key_Last_Button_Action() {}
