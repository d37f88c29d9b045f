// The backdrop canvas's handler. The other sections' handlers live in files
// of their own; each is bound to one event of one control by the control
// tables.
#include "main_window/RivurAvoruWindow.h"
#include "skin/BackImage.h"

// The backdrop canvas lies beneath every control; when the window opens it
// covers the whole window and paints the panel from the controls as placed.
void RivurAvoruWindow::Skin_Open() {
  BackImage& skin = Skin();
  skin.SetBounds(0, 0, Width(), Height());
  skin.RefreshBackdrop();
}
