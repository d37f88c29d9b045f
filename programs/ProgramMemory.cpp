// The edit buffer and the 128 stored programs: defaults at start-up, loading
// a stored program into the edit buffer (and the panel), storing the edit
// buffer under a name, and the edited check.
#include <QColor>
#include <string>

#include "app/App.h"
#include "display/HalvoDisplay.h"
#include "display/ProgramMenu.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/Exceptions.h"
#include "platform/TextSanitize.h"
#include "programs/MoveProgramHold.h"
#include "programs/ParameterTable.h"
#include "programs/ProgramText.h"

namespace {

// The display's lit dots while the current program is unedited.
const QColor kUneditedDots(39, 39, 39);

void CheckProgram(int32_t program) {
  if (program < 0 || program >= kProgramCount) {
    throw platform::OutOfBoundsException("program " + std::to_string(program) + " outside 0..127");
  }
}

// The panel shows the stored program again: the lit dots lose the edited
// colour.
void ShowUnedited(App& app) {
  if (!app.ChangeMode || !app.RivurAvoru) return;
  HalvoDisplay& display = app.RivurAvoru->Display();
  display.Dot_ON_color = kUneditedDots;
  display.DrawDisplay();
}

}  // namespace

void App::ParameterInit() {
  const auto& table = ParameterTable();
  for (int i = 0; i < kParameterCount; ++i) {
    Param[static_cast<std::size_t>(i)] = table[static_cast<std::size_t>(i)].defaultValue;
  }
}

void App::ProgramTableInit() {
  for (int p = 0; p < kProgramCount; ++p) {
    ProgramNames[static_cast<std::size_t>(p)] = InitProgramName;
    ProgramTable[static_cast<std::size_t>(p)] = Param;
  }
}

void App::MoveProgramToParam(int32_t program, bool refresh) {
  CheckProgram(program);
  Param = ProgramTable[static_cast<std::size_t>(program)];
  if (!refresh) return;
  {
    programs::MoveProgramHold hold(*this);
    if (RivurAvoru) RivurAvoru->ParameterPass();
  }
  ShowUnedited(*this);
  ChangeMode = false;
}

void App::StoreParamToProgram(int32_t program, const std::string& name) {
  CheckProgram(program);
  const auto p = static_cast<std::size_t>(program);
  ProgramTable[p] = Param;
  // A name is one line of the preferences file.
  ProgramNames[p] = platform::SanitizeName(name);
  ParamToTextSingle(program, false);
  ShowUnedited(*this);
  ShowDisplayMessage(0, programs::ProgramRowText(program, ProgramNames[p]));
  ChangeMode = false;
  if (RivurAvoru) RetextProgramMenuEntry(RivurAvoru->Display(), program, ProgramNames[p]);
}

void App::ChangeModeDetermine(int32_t index) {
  if (ChangeMode) return;
  CheckProgram(CurrentProgram);
  const ParamSet& stored = ProgramTable[static_cast<std::size_t>(CurrentProgram)];
  if (index == -1) {
    ChangeMode = Param != stored;
    return;
  }
  if (index < 0 || index >= kParamSetSize) {
    throw platform::OutOfBoundsException("parameter " + std::to_string(index) + " outside 0..255");
  }
  const auto i = static_cast<std::size_t>(index);
  if (Param[i] != stored[i]) ChangeMode = true;
}
