// The text image of the preferences file: one terminated line per entry,
// kept current with every stored program, so that the preferences and bank
// files can be written from it at any moment.
#include <string>
#include <vector>

#include "app/App.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/TextFile.h"
#include "platform/TextSanitize.h"
#include "programs/PreferencesFile.h"
#include "programs/ProgramText.h"
#include "programs/ReceiveChannel.h"

namespace {

std::string Terminated(std::string line) { return line + programs::kLineEnd; }

// The header line from the state of this moment. The rear panel, while it
// shows, stands at the main window's place; until it exists the position is
// the main window's.
programs::PreferencesHeader CurrentHeader(const App& app) {
  programs::PreferencesHeader header;
  header.program = app.CurrentProgram;
  if (app.RivurAvoru) {
    header.top = app.RivurAvoru->Top();
    header.left = app.RivurAvoru->Left();
  }
  header.customTuning = app.CustomTuning;
  header.channel = programs::ReceiveChannel(app);
  return header;
}

}  // namespace

void App::ParamToTextSingle(int32_t index, bool header) {
  using namespace programs;
  if (index == -1) {
    if (header) ProgramTextTable[kHeaderEntry] = Terminated(FormatHeaderLine(CurrentHeader(*this)));
    const auto folders = StoredFolders(*this);
    for (int f = 0; f < kFolderCount; ++f) {
      ProgramTextTable[kFirstFolderEntry + f] = Terminated(FolderLine(*folders[f]));
    }
    ProgramTextTable[kCustomTuningNameEntry] = Terminated(platform::SanitizeName(CustomTuningName));
    // The custom tuning: active, or kept aside while equal temperament plays.
    ProgramTextTable[kTuningEntry] =
        Terminated(FormatTuningLine(CustomTuning ? TuningTable : TuningTableShadow));
    ProgramTextTable[kEditBufferEntry] = Terminated(FormatValuesLine(Param));
    return;
  }
  if (index < 0 || index >= kProgramCount) return;
  const auto p = static_cast<std::size_t>(index);
  ProgramTextTable[NameEntry(index)] = Terminated(platform::SanitizeName(ProgramNames[p]));
  ProgramTextTable[ValuesEntry(index)] = Terminated(FormatValuesLine(ProgramTable[p]));
}

void App::ParamToTextAll() {
  for (int32_t index = -1; index < kProgramCount; ++index) ParamToTextSingle(index, false);
}

std::string App::GetParamStringAll() const {
  std::string text;
  std::size_t size = 0;
  for (const std::string& entry : ProgramTextTable) size += entry.size();
  text.reserve(size);
  for (const std::string& entry : ProgramTextTable) text += entry;
  return text;
}

void App::TextToParam(std::string_view text, bool editBuffer) {
  using namespace programs;
  const std::vector<std::string> lines = platform::SplitLines(WithoutByteOrderMark(text));
  // Field n of the Part counts from 1: line index n - 1.
  const auto line = [&lines](int entry) -> std::string_view {
    return entry < static_cast<int>(lines.size()) ? std::string_view(lines[entry])
                                                  : std::string_view();
  };
  if (editBuffer) Param = ParseValuesLine(line(kEditBufferEntry));
  for (int p = 0; p < kProgramCount; ++p) {
    ProgramNames[static_cast<std::size_t>(p)] = platform::SanitizeName(line(NameEntry(p)));
    ProgramTable[static_cast<std::size_t>(p)] = ParseValuesLine(line(ValuesEntry(p)));
  }
}
