// Loading a tuning file into the active tuning table.
#include "app/App.h"
#include "app/FileTypes.h"
#include "platform/IOException.h"
#include "platform/TextFile.h"
#include "platform/TextSanitize.h"
#include "tuning/TuningFile.h"
#include "tuning/TuningMessages.h"

namespace {
constexpr char kDialogTitle[] = "Select a Scaleforge tuning file (.sgx)";
}  // namespace

void App::LoadTuningFile(const std::optional<platform::FolderItem>& file) {
  // A given file skips the dialog; a cancelled dialog returns before any state changes.
  std::optional<platform::FolderItem> chosen = file;
  if (!chosen) {
    OpenFileCustom(chosen, kDialogTitle, FileTypes::Sgtx(), FileTypes::Text(),
                   LastLoadedTuningPath);
    if (!chosen) return;
  }
  // The folder is remembered before the file is read, so the next dialog opens there even when
  // this file turns out unusable.
  LastLoadedTuningPath = chosen->Parent();

  // The format error is drawn only while the main window is visible.
  const auto wrongFormat = [this] {
    tuning::ShowTuningMessageWhenVisible(*this, tuning::kStatusRow, tuning::kWrongFileFormat);
  };
  std::string text;
  try {
    text = platform::ReadTextFile(*chosen);
  } catch (const platform::IOException&) {
    wrongFormat();
    return;
  }
  const tuning::TuningFileKeys fileKeys = tuning::ReadTuningKeys(text);
  if (fileKeys.startKeyRejected) wrongFormat();
  // Nothing is erased until the keys are known usable, so a rejected file leaves the current
  // tuning in place.
  if (!fileKeys.ok) {
    wrongFormat();
    return;
  }

  EraseTuning();
  for (int key = 0; key < kKeyCount; ++key) {
    const double hertz = fileKeys.keys[key];
    // A key outside 0..kMaxTuningFrequency fails this test and stays 0, undefined. That includes a
    // NaN and a key the octave fill doubled past the limit.
    if (hertz >= 0.0 && hertz <= tuning::kMaxTuningFrequency) {
      TuningTable[key + kFirstKeyRow][0] = hertz;
    }
  }
  DetermineScalePattern();

  // The name is kept in the preferences file, one line per item.
  const std::string fileName = platform::SanitizeName(chosen->Name());
  tuning::ShowTuningMessage(*this, tuning::kStatusRow, tuning::kLoadedFilePrefix + fileName);
  // The name is cut at its first dot: "just.sgx" gives "just", and a name without a dot is kept
  // whole.
  CustomTuningName = fileName.substr(0, fileName.find('.'));
  CurrentTuningName = CustomTuningName;
  tuning::ShowTuningMessage(*this, tuning::kTuningRow, tuning::kTuningPrefix + CurrentTuningName);
}
