/*
 * Locates the preferences file, lists the App fields that hold the five remembered folders, and
 * renames a file that cannot be used to a timestamped name beside it. The rename goes through a
 * replaceable function held in a static; whenever that function is set, it is used in place of the
 * platform rename.
 */
#include "programs/PreferencesFile.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <utility>

#include "app/App.h"
#include "platform/FileRename.h"
#include "platform/IOException.h"

namespace programs {

namespace {

KeepAsideRename& RenameSeam() {
  static KeepAsideRename rename;
  return rename;
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  // The format yields 15 characters, which fit the 32-byte buffer with its terminator.
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Enough tries for any number of starts within one second.
constexpr int kMaxKeepAsideTries = 1000;

}  // namespace

std::array<std::optional<platform::FolderItem>*, kFolderCount> StoredFolders(App& app) {
  // These are pointers into app, in the order of the folder lines, so the reader assigns line
  // kFirstFolderEntry + f to the f-th entry.
  return {&app.LastLoadedProgramPath, &app.LastLoadedBankPath, &app.LastLoadedTuningPath,
          &app.LastSavedProgramPath, &app.LastSavedBankPath};
}

platform::FolderItem PreferencesFile() {
  return platform::FolderItem::PreferencesFolder().Child(kPreferencesFileName);
}

platform::FolderItem KeepAside(const platform::FolderItem& file) {
  const KeepAsideRename& seam = RenameSeam();
  const std::string stem = file.Name() + ".kept-" + Timestamp();
  for (int attempt = 1; attempt <= kMaxKeepAsideTries; ++attempt) {
    // The first attempt uses the bare stem, later ones append "-2", "-3" and so on up to "-1000".
    const std::string name = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
    const platform::FolderItem aside = file.Parent().Child(name);
    try {
      if (seam) {
        seam(file, aside);
      } else {
        platform::RenameWithoutReplacing(file, aside);
      }
      return aside;
    } catch (const platform::IOException& error) {
      // Only a taken name (EEXIST) moves on to the next attempt; any other rename error leaves at
      // once.
      if (error.ErrorNumber() != EEXIST) throw;
    }
  }
  // Reached only after all 1000 names were taken, and thrown with EEXIST as well.
  throw platform::IOException("No free name to keep \"" + file.Path().string() + "\" aside",
                              EEXIST);
}

void SetKeepAsideRenameForTesting(KeepAsideRename rename) { RenameSeam() = std::move(rename); }

}  // namespace programs
