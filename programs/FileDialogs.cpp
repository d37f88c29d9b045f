// The open and save dialogs of the program, bank and tuning files. While a
// dialog is up StopAction holds documents opened from outside off; it is
// released whatever happens, a failure of the dialog included.
#include "platform/FileDialogs.h"

#include <utility>

#include "app/App.h"
#include "platform/FileType.h"
#include "platform/FolderItem.h"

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

// The folder given while it is still there, else the user's home folder:
// left to the platform, a dialog would start in the current folder, which
// for an installed program is not the user's. Only with no home folder at
// all is the choice the platform's.
std::filesystem::path StartFolder(const std::optional<platform::FolderItem>& folder) {
  if (folder && folder->Directory()) return folder->Path();
  return platform::FolderItem::HomeFolder().Path();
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
  // The same type twice offers that type alone; two types are offered
  // together, the first one first.
  const platform::FileTypeFilter filter =
      &type1 == &type2 ? platform::FileTypeFilter(type1) : platform::FileTypeFilter(type1, type2);
  platform::FileDialogRequest request;
  request.title = title;
  request.startFolder = StartFolder(folder);
  request.nameFilters = {filter.QtNameFilter()};
  result = Chosen(platform::ShowOpenFileDialog(request));
}

void App::SaveFileCustom(std::optional<platform::FolderItem>& result, const std::string& title,
                         const platform::FileType& type, const std::string& suggestedName,
                         const std::string& promptText,
                         const std::optional<platform::FolderItem>& folder) {
  StopActionHold hold(*this);
  platform::FileDialogRequest request;
  request.title = title;
  request.prompt = promptText;
  request.startFolder = StartFolder(folder);
  request.nameFilters = {platform::FileTypeFilter(type).QtNameFilter()};
  request.suggestedName = suggestedName;
  // The file chosen need not exist yet.
  result = Chosen(platform::ShowSaveFileDialog(request));
}
