/*
 * Reads programs out of bank text into App's name and program tables, then makes program 0 current
 * on the panel. ReadBankPrograms has to run first, because FinishBankLoad pushes ProgramTable's
 * program 0 into the edit buffer. Both the bank-file load and the factory preset load use this
 * path.
 */
#include "programs/BankLoading.h"

#include <vector>

#include "app/App.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/TextFile.h"
#include "platform/TextSanitize.h"
#include "programs/ProgramMessages.h"
#include "programs/ProgramText.h"

namespace programs {

void ReadBankPrograms(App& app, std::string_view text, int count) {
  const std::vector<std::string> lines = platform::SplitLines(text);
  for (int p = 0; p < count; ++p) {
    const auto slot = static_cast<std::size_t>(p);
    // The header is index 0, so program p's name is lines[2p+1] and its values are lines[2p+2].
    // For example, program 5 reads lines[11] and lines[12].
    app.ProgramNames[slot] = platform::SanitizeName(lines[static_cast<std::size_t>(2 * p + 1)]);
    app.ProgramTable[slot] = ParseValuesLine(lines[static_cast<std::size_t>(2 * p + 2)]);
    // Rebuilds program p's lines of the text image from the name and values just set, so that a
    // later bank save writes what was loaded.
    app.ParamToTextSingle(p, false);
  }
}

void FinishBankLoad(App& app, const std::string& message) {
  // CurrentProgram is reset before StoreParamToProgram, so program 0 is stored back into slot 0
  // under its own name.
  app.CurrentProgram = 0;
  if (app.RivurAvoru) app.RivurAvoru->RefreshProgramMenu();
  app.ShowDisplayMessage(kStatusRow, message);
  app.MoveProgramToParam(0, true);
  app.StoreParamToProgram(app.CurrentProgram,
                          app.ProgramNames[static_cast<std::size_t>(app.CurrentProgram)]);
  app.ParamToTextSingle(-1, false);
  if (app.RivurAvoru) app.RivurAvoru->ParameterPass();
}

}  // namespace programs
