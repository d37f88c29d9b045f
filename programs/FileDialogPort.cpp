/*
 * Keeps one process-wide dialog port in a function-local static. RunFileDialog forwards each
 * request to it and answers nullopt while the port is empty.
 */
#include "programs/FileDialogPort.h"

#include <utility>

namespace {
FileDialogPort& Port() {
  static FileDialogPort port;
  return port;
}
}  // namespace

void SetFileDialogPort(FileDialogPort port) { Port() = std::move(port); }

std::optional<std::filesystem::path> RunFileDialog(FileDialogKind kind,
                                                   const FileDialogRequest& request) {
  if (!Port()) return std::nullopt;
  return Port()(kind, request);
}
