// A program change received on the receive channel selects a program
// through the main window, by a step from the current program.
#pragma once

#include <cstdint>
#include <functional>

namespace midi {

// Moves the current program by `step` (the main window's program
// selection; NilObjectException without a main window).
void SelectProgramStep(int32_t step);

// Tests: a stand-in that receives the step instead of the main window; an
// empty one restores the window.
void SetProgramStepHookForTesting(std::function<void(int32_t step)> hook);

}  // namespace midi
