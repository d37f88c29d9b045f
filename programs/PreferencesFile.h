// The preferences file: where it lives, and how a file that cannot be used
// is kept aside instead of being lost.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/FolderItem.h"
#include "programs/ProgramText.h"

class App;

namespace programs {

inline constexpr char kPreferencesFileName[] = "Halvo_Synth_Preferences.txt";
// Mac codes written with the preferences file.
inline constexpr char kPreferencesType[] = "TEXT";
inline constexpr char kPreferencesCreator[] = "????";

// "Halvo_Synth_Preferences.txt" in the user's Preferences folder; an empty
// item when there is no Preferences folder.
platform::FolderItem PreferencesFile();

// The five remembered folders in the order of their lines: program load,
// bank load, tuning load, program save, bank save.
std::array<std::optional<platform::FolderItem>*, kFolderCount> StoredFolders(App& app);

// Renames file to a name of its own beside it (the file's name, ".kept-",
// the local date and time, and a counter when that name is taken), never
// replacing an earlier one, and returns the new item. Throws IOException
// when it cannot.
platform::FolderItem KeepAside(const platform::FolderItem& file);

// Test seam: the rename KeepAside uses (the platform's rename without
// replacing when empty).
using KeepAsideRename =
    std::function<void(const platform::FolderItem& from, const platform::FolderItem& to)>;
void SetKeepAsideRenameForTesting(KeepAsideRename rename);

}  // namespace programs
