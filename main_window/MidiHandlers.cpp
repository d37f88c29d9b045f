// The MIDI section: the source and destination pop-ups and the receive-channel field with its
// arrows. Bodies still to be written do nothing.
#include "main_window/RivurAvoruWindow.h"

void RivurAvoruWindow::Spopup_Change() {}
void RivurAvoruWindow::Dpopup_Change() {}
void RivurAvoruWindow::ChannelField_GotFocus() {}
void RivurAvoruWindow::ChannelField_LostFocus() {}
bool RivurAvoruWindow::ChannelField_KeyDown(const std::string&) { return false; }
void RivurAvoruWindow::ChannelField_Open() {}
bool RivurAvoruWindow::ChannelField_MouseDown(int32_t, int32_t) { return true; }
void RivurAvoruWindow::ChannelArrows_Down() {}
void RivurAvoruWindow::ChannelArrows_MouseEnter() {}
void RivurAvoruWindow::ChannelArrows_MouseExit() {}
void RivurAvoruWindow::ChannelArrows_Up() {}
