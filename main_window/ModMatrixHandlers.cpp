// The modulation matrix: eighteen amount buttons. Button k hands its amount
// to UpdateModSwitch, which stores it as parameter 47 + k and writes it into
// the voices.
#include "main_window/RivurAvoruWindow.h"
#include "skin/NiceButton.h"

// Each handler passes its own k and reads CaptionValue when the action runs, so the stored amount
// is what the button holds at that moment; the eighteen differ only in button and k.
void RivurAvoruWindow::ModSW1_Led_Action() { UpdateModSwitch(1, ModSW1_Led().CaptionValue); }
void RivurAvoruWindow::ModSW4_Led_Action() { UpdateModSwitch(4, ModSW4_Led().CaptionValue); }
void RivurAvoruWindow::ModSW7_Led_Action() { UpdateModSwitch(7, ModSW7_Led().CaptionValue); }
void RivurAvoruWindow::ModSW2_Led_Action() { UpdateModSwitch(2, ModSW2_Led().CaptionValue); }
void RivurAvoruWindow::ModSW5_Led_Action() { UpdateModSwitch(5, ModSW5_Led().CaptionValue); }
void RivurAvoruWindow::ModSW8_Led_Action() { UpdateModSwitch(8, ModSW8_Led().CaptionValue); }
void RivurAvoruWindow::ModSW3_Led_Action() { UpdateModSwitch(3, ModSW3_Led().CaptionValue); }
void RivurAvoruWindow::ModSW6_Led_Action() { UpdateModSwitch(6, ModSW6_Led().CaptionValue); }
void RivurAvoruWindow::ModSW9_Led_Action() { UpdateModSwitch(9, ModSW9_Led().CaptionValue); }
// The k written here, not the place of the line, picks the parameter: ModSW16 stores as parameter
// 63, and ModSW18 as 65.
void RivurAvoruWindow::ModSW16_Led_Action() { UpdateModSwitch(16, ModSW16_Led().CaptionValue); }
void RivurAvoruWindow::ModSW17_Led_Action() { UpdateModSwitch(17, ModSW17_Led().CaptionValue); }
void RivurAvoruWindow::ModSW18_Led_Action() { UpdateModSwitch(18, ModSW18_Led().CaptionValue); }
// A new button needs a handler of the same form with a k that no other handler uses, or two
// buttons would write one parameter.
void RivurAvoruWindow::ModSW10_Led_Action() { UpdateModSwitch(10, ModSW10_Led().CaptionValue); }
void RivurAvoruWindow::ModSW11_Led_Action() { UpdateModSwitch(11, ModSW11_Led().CaptionValue); }
void RivurAvoruWindow::ModSW12_Led_Action() { UpdateModSwitch(12, ModSW12_Led().CaptionValue); }
void RivurAvoruWindow::ModSW13_Led_Action() { UpdateModSwitch(13, ModSW13_Led().CaptionValue); }
void RivurAvoruWindow::ModSW14_Led_Action() { UpdateModSwitch(14, ModSW14_Led().CaptionValue); }
void RivurAvoruWindow::ModSW15_Led_Action() { UpdateModSwitch(15, ModSW15_Led().CaptionValue); }
