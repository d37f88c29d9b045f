// The pitch-bend range and global transpose fields with their arrows. The
// fields' own handlers are the only code that stores their values; the
// arrows step a field and press it.
#include "app/App.h"
#include "main_window/PanelInput.h"
#include "main_window/RivurAvoruWindow.h"
#include "skin/NiceButton.h"
#include "voice/VoiceVariables.h"

namespace {
constexpr int32_t kBendRelease = 44;
constexpr int32_t kBendRange = 45;
constexpr int32_t kGlobalTranspose = 47;
constexpr int32_t kBendRangeLowest = 1;
constexpr int32_t kBendRangeHighest = 64;
constexpr int32_t kTransposeLowest = -24;
constexpr int32_t kTransposeHighest = 24;
}  // namespace

// The field's on state is the bend release mode: while on, a releasing
// voice no longer follows the bend. Switching it off leaves a voice that is
// releasing right now as it is, so its tail does not jump; the next note
// start takes the new mode anyway.
void RivurAvoruWindow::BendRangeField_Action() {
  App& a = app();
  a.Param[kBendRelease] = BendRangeField().value ? 1 : 0;
  const int16_t mode = a.Param[kBendRelease];
  for (int n = 0; n < kVoiceCount; ++n) {
    VoiceVars& v = Voice(n);
    if (mode == 0 && v.Stage() == StageRelease) continue;
    v.PB_Release = mode;
  }
  ChangeModeDisplay(kBendRelease);
  a.PitchBendRange[0] = BendRangeField().CaptionValue;
  a.CalculateCents();
  a.Param[kBendRange] = static_cast<int16_t>(a.PitchBendRange[0]);
  ChangeModeDisplay(kBendRange);
  a.PB_Release = a.Param[kBendRelease];
}

void RivurAvoruWindow::BendRangeArrows_Down() {
  main_window::StepNumberField(BendRangeField(), -1, kBendRangeLowest, app().PB_Release == 1);
}

void RivurAvoruWindow::BendRangeArrows_Up() {
  main_window::StepNumberField(BendRangeField(), 1, kBendRangeHighest, app().PB_Release == 1);
}

void RivurAvoruWindow::BendRangeArrows_MouseEnter() { main_window::ShowHandCursor(); }
void RivurAvoruWindow::BendRangeArrows_MouseExit() { main_window::ShowArrowCursor(); }

// Only notes that arrive later are transposed; sounding voices keep their
// pitch.
void RivurAvoruWindow::TransposeField_Action() {
  App& a = app();
  a.GlobalTranspose = TransposeField().CaptionValue;
  a.Param[kGlobalTranspose] = static_cast<int16_t>(a.GlobalTranspose);
  ChangeModeDisplay(kGlobalTranspose);
}

void RivurAvoruWindow::TransposeArrows_Down() {
  main_window::StepNumberField(TransposeField(), -1, kTransposeLowest, false);
}

void RivurAvoruWindow::TransposeArrows_MouseEnter() { main_window::ShowHandCursor(); }
void RivurAvoruWindow::TransposeArrows_MouseExit() { main_window::ShowArrowCursor(); }

void RivurAvoruWindow::TransposeArrows_Up() {
  main_window::StepNumberField(TransposeField(), 1, kTransposeHighest, false);
}
