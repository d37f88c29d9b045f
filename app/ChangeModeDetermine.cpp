// Whether the edit buffer still equals the program it was loaded from.
#include <string>

#include "app/App.h"
#include "platform/Exceptions.h"

// Reads the mark, the program index and the parameter index; an out-of-range program or index
// throws before anything is compared.
void App::ChangeModeDetermine(int32_t index) {
  // Once the buffer is marked edited, no comparison runs, so this never clears the mark.
  if (ChangeMode) return;
  if (CurrentProgram < 0 || CurrentProgram >= kProgramCount) {
    throw platform::OutOfBoundsException("no program " + std::to_string(CurrentProgram));
  }
  if (index < -1 || index >= kParamSetSize) {
    throw platform::OutOfBoundsException("no parameter " + std::to_string(index));
  }
  const ParamSet& stored = ProgramTable[static_cast<std::size_t>(CurrentProgram)];
  // -1 compares all 256 values at once; any other index compares only that one value.
  if (index == -1) {
    ChangeMode = Param != stored;
    return;
  }
  const auto i = static_cast<std::size_t>(index);
  if (Param[i] != stored[i]) ChangeMode = true;
}
