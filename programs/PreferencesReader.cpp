// The start-up read of the preferences file: everything the last run kept
// comes back, and the main window is created where it stood. A file that is
// missing or cannot be used gives the factory presets instead; such a file
// is kept aside first, so that no stored program is ever lost.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/App.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/IOException.h"
#include "platform/Screens.h"
#include "platform/SystemLog.h"
#include "platform/TextFile.h"
#include "platform/TextSanitize.h"
#include "programs/PreferencesFile.h"
#include "programs/ProgramText.h"
#include "programs/ReceiveChannel.h"
#include "tuning/TuningFile.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kHighestChannel = 16;

// What is at the file's place: nothing, something that cannot be read, or
// its text.
struct StoredFile {
  bool exists = false;
  std::optional<std::string> text;
};

StoredFile ReadStoredFile(const platform::FolderItem& file) {
  StoredFile stored;
  std::error_code error;
  stored.exists = !file.IsEmpty() && fs::exists(fs::symlink_status(file.Path(), error));
  if (!stored.exists) return stored;
  try {
    stored.text = platform::ReadTextFile(file);
  } catch (const platform::IOException& failure) {
    platform::systemLog(std::string("Unable to read the preferences file: ") + failure.what());
  }
  return stored;
}

// A folder line: a folder that still exists, the user's home folder for
// one that is gone, and the value kept for a line that names no folder.
void RestoreFolder(std::optional<platform::FolderItem>& folder, const std::string& line) {
  const platform::FolderItem item = platform::FolderItem::FromAbsolutePath(line);
  if (item.IsEmpty()) return;
  folder = item.Directory() ? item : platform::FolderItem::HomeFolder();
}

// The window where the header puts it, unless no screen would show it.
void PlaceWindow(App& app, RivurAvoruWindow& window, const programs::PreferencesHeader& header) {
  if (platform::IsOnSomeScreen(header.left, header.top, window.Width(), window.Height())) {
    window.SetTop(header.top);
    window.SetLeft(header.left);
  } else {
    app.CenterWindow(window, 0, 0);
  }
}

}  // namespace

void App::ReadPreferencesFile() {
  using namespace programs;
  const platform::FolderItem file = PreferencesFile();
  const StoredFile stored = ReadStoredFile(file);
  const std::string_view text =
      stored.text ? WithoutByteOrderMark(*stored.text) : std::string_view();
  const bool valid = stored.text && IsPreferencesText(text, CountFields(DefaultPreferences));

  if (valid) {
    TextToParam(text, true);
    ParamToTextAll();
    const std::vector<std::string> lines = platform::SplitLines(text);
    const PreferencesHeader header = ParseHeaderLine(lines[kHeaderEntry]);
    const auto folders = StoredFolders(*this);
    for (int f = 0; f < kFolderCount; ++f) {
      RestoreFolder(*folders[f], lines[kFirstFolderEntry + f]);
    }
    CustomTuningName = platform::SanitizeName(lines[kCustomTuningNameEntry]);
    const auto hertz = ParseTuningLine(lines[kTuningEntry]);
    // The keys' frequencies are capped as a tuning file's are: the file may
    // have been edited by hand. The rows beyond the keyboard are the
    // program's own expansion (the built-in tables reach past the cap there)
    // and are kept as stored, so that a tuning comes back unchanged.
    for (int r = 0; r < kTuningRows; ++r) {
      const bool key = r >= kFirstKeyRow && r < kFirstKeyRow + kKeyCount;
      TuningTable[r][0] = key ? tuning::CapTuningFrequency(hertz[r]) : hertz[r];
    }
    CalculateCents();
    TuningTableShadow = TuningTable;
    CurrentProgram = std::clamp(header.program, 0, kProgramCount - 1);
    if (header.customTuning) {
      CustomTuning = true;
      CurrentTuningName = CustomTuningName;
    } else {
      SwapTuning(true, false);
    }
    SetReceiveChannel(*this, std::clamp(header.channel, 0, kHighestChannel));
    RivurAvoru = std::make_shared<RivurAvoruWindow>();
    PlaceWindow(*this, *RivurAvoru, header);
  } else {
    bool writeDefault = true;
    if (stored.exists && (!stored.text || *stored.text != DefaultPreferences)) {
      try {
        const platform::FolderItem aside = KeepAside(file);
        platform::systemLog("Preferences file kept aside as " + aside.Path().string());
      } catch (const platform::IOException& failure) {
        // The file stays where it is; the close writes the whole memory
        // there later.
        platform::systemLog(std::string("Unable to keep the preferences file aside: ") +
                            failure.what());
        writeDefault = false;
      }
    }
    if (writeDefault) {
      try {
        platform::WriteTextFile(file, DefaultPreferences,
                                platform::MacCodes{kPreferencesType, kPreferencesCreator});
      } catch (const platform::IOException& failure) {
        platform::systemLog(std::string("Unable to write the preferences file: ") + failure.what());
      }
    }
    RivurAvoru = std::make_shared<RivurAvoruWindow>();
    LoadPresets(false);
    CenterWindow(*RivurAvoru, 0, 0);
  }
  if (RivurAvoru) RivurAvoru->Show();
}
