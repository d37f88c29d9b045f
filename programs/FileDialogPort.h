// The open-file and save-file dialogs as the program's file operations ask
// for them: a request in, the chosen path (or nothing when the user
// cancelled) out. The platform's modal dialogs are installed behind it at
// start-up; a test installs a port that answers in the user's place.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/FileType.h"

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
  std::string title;
  // Save dialogs: a line of explanation; empty for open dialogs.
  std::string prompt;
  // Empty: the platform chooses where the dialog starts.
  std::filesystem::path startFolder;
  // The files offered: one type, or two combined.
  platform::FileTypeFilter filter;
  // Save dialogs: the name offered.
  std::string suggestedName;
};

using FileDialogPort = std::function<std::optional<std::filesystem::path>(
    FileDialogKind kind, const FileDialogRequest& request)>;

// An empty port makes every dialog answer "cancelled".
void SetFileDialogPort(FileDialogPort port);
std::optional<std::filesystem::path> RunFileDialog(FileDialogKind kind,
                                                   const FileDialogRequest& request);
