/*
 * Sends a program step to the main window's program selection, unless a test hook is set, which
 * then receives the step instead.
 */
#include "midi/ProgramSelection.h"

#include "main_window/RivurAvoruWindow.h"
#include "midi/MidiAccess.h"

namespace midi {
namespace {

std::function<void(int32_t)>& Hook() {
  // A function-local static, built on first call and shared by both functions below.
  static std::function<void(int32_t)> hook;
  return hook;
}

}  // namespace

void SelectProgramStep(int32_t step) {
  if (Hook()) {
    Hook()(step);
    return;
  }
  MainWindow().UpdateCurrentProgram(step);
}

void SetProgramStepHookForTesting(std::function<void(int32_t step)> hook) {
  Hook() = std::move(hook);
}

}  // namespace midi
