// Open-file and save-file dialogs, application-modal. Each answers the chosen
// path, or nothing when the user cancels. Tests install a hook that receives
// the request and answers in the user's place.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct FileDialogRequest {
  std::string title;
  // A line of explanation shown in the dialog (save dialogs), may be empty.
  std::string prompt;
  // Empty: the platform chooses where the dialog starts.
  std::filesystem::path startFolder;
  // Qt name filters such as "Halvo Program file (*.hsp)"; several filters
  // may be combined in one ("Tuning files (*.sgx *.txt)"). Empty: all files.
  std::vector<std::string> nameFilters;
  // Save dialogs: the name offered.
  std::string suggestedName;
};

enum class FileDialogKind { Open, Save };

std::optional<std::filesystem::path> ShowOpenFileDialog(const FileDialogRequest& request);
std::optional<std::filesystem::path> ShowSaveFileDialog(const FileDialogRequest& request);

using FileDialogHook = std::function<std::optional<std::filesystem::path>(
    FileDialogKind kind, const FileDialogRequest& request)>;
// An empty hook restores the real dialogs.
void setFileDialogHook(FileDialogHook hook);

}  // namespace platform
