// Bank files (".hsb"): the 128 stored programs with their names, written
// from the text image and loaded into the program memory.
#include <string>

#include "app/App.h"
#include "app/FileTypes.h"
#include "platform/Exceptions.h"
#include "platform/TextFile.h"
#include "platform/TextSanitize.h"
#include "programs/BankLoading.h"
#include "programs/ProgramMessages.h"
#include "programs/ProgramText.h"

namespace {

constexpr char kSaveTitle[] = "Save all programs as Halvo Bank file";
constexpr char kSavePrompt[] = "Bank files are saved with the .hsb extension";
constexpr char kLoadTitle[] = "Select a Halvo Bank file (.hsb)";
constexpr char kExtension[] = ".hsb";

}  // namespace

void App::SaveBankFile() {
  using namespace programs;
  std::optional<platform::FolderItem> chosen;
  // The dialog offers the last saved stem plus ".hsb" and starts in the last save folder.
  // Cancelling leaves chosen empty, so nothing is remembered or written.
  SaveFileCustom(chosen, kSaveTitle, FileTypes::HalvoBank(), LastSavedBankFileName + kExtension,
                 kSavePrompt, LastSavedBankPath);
  if (!chosen) return;
  // The stem is what gets remembered, and the target below re-adds ".hsb", so the file ends in the
  // bank extension whatever the user typed.
  LastSavedBankFileName = FileStem(chosen->Name());
  LastSavedBankPath = chosen->Parent();
  const platform::FolderItem target = chosen->Parent().Child(LastSavedBankFileName + kExtension);
  // The stored programs as the text image holds them: an unstored edit is
  // not part of a bank.
  std::string text = std::string(kBankFileHeader) + kLineEnd;
  // The order is the layout ReadBankPrograms reads back: the header at index 0, then for each
  // program its name and values entries. For example, program 3's entries land at indices 7 and 8.
  for (int p = 0; p < kProgramCount; ++p) {
    text += ProgramTextTable[NameEntry(p)];
    text += ProgramTextTable[ValuesEntry(p)];
  }
  try {
    platform::WriteTextFile(target, text,
                            platform::MacCodes{FileTypes::kSavedBankType, FileTypes::kBankCreator});
  } catch (const platform::NilObjectException&) {
    // Only NilObjectException is caught here; it shows the failure message and skips the success
    // message.
    ShowDisplayMessage(kStatusRow, kBankSaveFailed);
    return;
  }
  ShowDisplayMessage(kStatusRow, kBankFileSaved);
}

void App::LoadBankFile(const std::optional<platform::FolderItem>& file) {
  using namespace programs;
  std::optional<platform::FolderItem> chosen = file;
  // A file passed in skips the dialog. If the dialog is cancelled, the method returns before
  // LastLoadedBankPath changes.
  if (!chosen) {
    OpenFileCustom(chosen, kLoadTitle, FileTypes::HalvoBank(), FileTypes::HalvoBank(),
                   LastLoadedBankPath);
    if (!chosen) return;
  }
  // The folder is remembered even when the file then fails to read or to parse.
  LastLoadedBankPath = chosen->Parent();

  std::string content;
  try {
    content = platform::ReadTextFile(*chosen);
  } catch (const platform::IOException&) {
    ShowDisplayMessage(kStatusRow, kWrongFileFormat);
    return;
  }
  // Any byte order mark is dropped before the header check, and the later line split works on the
  // stripped text.
  const std::string_view text = WithoutByteOrderMark(content);
  if (!IsBankText(text)) {
    ShowDisplayMessage(kStatusRow, kWrongFileFormat);
    return;
  }
  try {
    // Programs are overwritten one at a time. If OutOfBoundsException arrives part-way, the
    // programs already read stay replaced and FinishBankLoad does not run.
    ReadBankPrograms(*this, text, kProgramCount);
    FinishBankLoad(*this, kBankFileLoadedPrefix + platform::SanitizeName(chosen->Name()));
  } catch (const platform::OutOfBoundsException&) {
    ShowDisplayMessage(kStatusRow, kWrongFileFormat);
  }
}
