// The open and save dialogs of the program, bank and tuning files. While a
// dialog is up StopAction holds documents opened from outside off; it is
// released whatever happens, a failure of the dialog included.
#include <utility>

#include "app/App.h"
#include "platform/FileType.h"
#include "programs/FileDialogPort.h"

namespace {

class StopActionHold {
 public:
  explicit StopActionHold(App& app) : app_(app) { app_.StopAction = true; }
  ~StopActionHold() { app_.StopAction = false; }
  StopActionHold(const StopActionHold&) = delete;
  StopActionHold& operator=(const StopActionHold&) = delete;

 private:
  App& app_;
};

std::filesystem::path StartFolder(const std::optional<platform::FolderItem>& folder) {
  return folder ? folder->Path() : std::filesystem::path();
}

std::optional<platform::FolderItem> Chosen(std::optional<std::filesystem::path> path) {
  if (!path || path->empty()) return std::nullopt;
  return platform::FolderItem(std::move(*path));
}

}  // namespace

void App::OpenFileCustom(std::optional<platform::FolderItem>& result, const std::string& title,
                         const platform::FileType& type1, const platform::FileType& type2,
                         const std::optional<platform::FolderItem>& folder) {
  StopActionHold hold(*this);
  // The same type twice offers that type alone.
  FileDialogRequest request{
      .title = title,
      .prompt = {},
      .startFolder = StartFolder(folder),
      .filter = &type1 == &type2 ? platform::FileTypeFilter(type1)
                                 : platform::FileTypeFilter(type1, type2),
      .suggestedName = {},
  };
  result = Chosen(RunFileDialog(FileDialogKind::Open, request));
}

void App::SaveFileCustom(std::optional<platform::FolderItem>& result, const std::string& title,
                         const platform::FileType& type, const std::string& suggestedName,
                         const std::string& promptText,
                         const std::optional<platform::FolderItem>& folder) {
  StopActionHold hold(*this);
  FileDialogRequest request{
      .title = title,
      .prompt = promptText,
      .startFolder = StartFolder(folder),
      .filter = platform::FileTypeFilter(type),
      .suggestedName = suggestedName,
  };
  result = Chosen(RunFileDialog(FileDialogKind::Save, request));
}
