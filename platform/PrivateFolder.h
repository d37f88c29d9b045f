// Folders only this user can reach, for files another local user must never
// create, replace or listen in place of: a folder counts as private when it
// is a real folder (not a link to one), owned by this user, and closed to
// everyone else (mode 0700 or narrower).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Empty when `folder` is private, else why it is not (for the log).
std::string WhyNotPrivate(const std::filesystem::path& folder);

// A private folder for run-time files such as sockets: $XDG_RUNTIME_DIR when
// it is private; else "HalvoCorvent-<uid>" in the temporary folder, made
// with mode 0700 when missing; and when that name is taken by something not
// private (another user made it first), a fresh private folder of a name
// nobody could foresee. `fresh` says the last: nobody else will ever use it,
// so its maker removes it when done. Nothing when none can be made.
struct RuntimeFolder {
  std::filesystem::path path;
  bool fresh = false;
};
std::optional<RuntimeFolder> PrivateRuntimeFolder();

}  // namespace platform
