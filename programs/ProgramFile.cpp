// Program files (".hsp"): the edit buffer under the selected slot's name,
// saved and loaded as three lines of text.
#include <string>
#include <vector>

#include "app/App.h"
#include "app/FileTypes.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/Exceptions.h"
#include "platform/TextFile.h"
#include "platform/TextSanitize.h"
#include "programs/ProgramMessages.h"
#include "programs/ProgramText.h"

namespace {

constexpr char kSaveTitle[] = "Save current patch as Halvo Program file";
constexpr char kSavePrompt[] = "Program files are saved with the .hsp extension";
constexpr char kLoadTitle[] = "Select a Halvo Program file (.hsp)";
constexpr char kExtension[] = ".hsp";

}  // namespace

void App::SaveProgramFile() {
  using namespace programs;
  // A reference to the selected slot's name, used both for the suggested file name and as the name
  // line written.
  const std::string& name = ProgramNames[static_cast<std::size_t>(CurrentProgram)];
  std::optional<platform::FolderItem> chosen;
  SaveFileCustom(chosen, kSaveTitle, FileTypes::HalvoProgram(), name + kExtension, kSavePrompt,
                 LastSavedProgramPath);
  if (!chosen) return;
  // Only the stem is kept, so the remembered name and the suggestion next time carry no extension.
  LastSavedProgramFileName = FileStem(chosen->Name());
  LastSavedProgramPath = chosen->Parent();
  // Whatever extension the user typed, the file is a program file.
  const platform::FolderItem target = chosen->Parent().Child(LastSavedProgramFileName + kExtension);
  try {
    // This rebuilds the edit buffer's lines of the text image from Param first, so the values line
    // written below holds the current, possibly unstored, edits.
    ParamToTextSingle(-1, false);
    // Header, name and values lines: the three lines IsProgramFileText accepts and the load reads
    // back as lines[1] and lines[2].
    const std::string text = std::string(kProgramFileHeader) + kLineEnd + name + kLineEnd +
                             ProgramTextTable[kEditBufferEntry];
    platform::WriteTextFile(
        target, text, platform::MacCodes{FileTypes::kSavedProgramType, FileTypes::kProgramCreator});
  } catch (const platform::NilObjectException&) {
    ShowDisplayMessage(kStatusRow, kProgramSaveFailed);
    return;
  }
  ShowDisplayMessage(kStatusRow, kProgramFileSaved);
}

void App::LoadProgramFile(const std::optional<platform::FolderItem>& file) {
  using namespace programs;
  std::optional<platform::FolderItem> chosen = file;
  // The dialog opens only when no file was passed in; if it is cancelled, nothing changes.
  if (!chosen) {
    OpenFileCustom(chosen, kLoadTitle, FileTypes::HalvoProgram(), FileTypes::HalvoProgram(),
                   LastLoadedProgramPath);
    if (!chosen) return;
  }
  // The folder is remembered before reading, so a failed load still updates it.
  LastLoadedProgramPath = chosen->Parent();

  std::string content;
  try {
    content = platform::ReadTextFile(*chosen);
  } catch (const platform::IOException&) {
    ShowDisplayMessage(kStatusRow, kWrongFileFormat);
    return;
  }
  const std::string_view text = WithoutByteOrderMark(content);
  if (!IsProgramFileText(text)) {
    ShowDisplayMessage(kStatusRow, kWrongFileFormat);
    return;
  }
  // Line 1 is the header: the name and the values follow it, whatever the
  // name holds.
  const std::vector<std::string> lines = platform::SplitLines(text);
  try {
    // Param is replaced first. If ParseValuesLine throws, the handler below only shows the format
    // message, and the message, store and refresh steps that follow do not run.
    Param = ParseValuesLine(lines[2]);
    ShowDisplayMessage(kStatusRow,
                       kProgramFileLoadedPrefix + platform::SanitizeName(chosen->Name()));
    // The loaded program replaces the selected slot's stored program and takes the file's name
    // line as that slot's name.
    StoreParamToProgram(CurrentProgram, lines[1]);
    ParamToTextSingle(-1, false);
    // The panel is refreshed only when the main window exists.
    if (RivurAvoru) RivurAvoru->ParameterPass();
  } catch (const platform::OutOfBoundsException&) {
    ShowDisplayMessage(kStatusRow, kWrongFileFormat);
  }
}
