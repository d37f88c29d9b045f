// Tuning files (".sgx"): any bytes, under any file name, either become the
// active tuning or leave every table as it was; what loads stays within the
// frequency limit, and the name it brings is safe to keep and to show.
//
// After each input the synthesizer plays what the input left, and every
// voice must render finite sound (fuzz::PlayAndRender).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzWorld.h"
#include "platform/FolderItem.h"
#include "platform/TextSanitize.h"
#include "tuning/TuningFile.h"
#include "tuning/TuningMessages.h"

namespace {

// The file, and what its load must leave behind.
void LoadFile(const uint8_t* data, std::size_t size) {
  fuzz::World& world = fuzz::World::Get();
  world.Reset();
  App& app = world.app();

  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const fuzz::NamedFile file = fuzz::SplitNamedFile(input, "scale.sgx");
  const auto path = world.WriteFile(file.name, file.content);
  const tuning::TuningFileKeys expected = tuning::ReadTuningKeys(file.content);
  fuzz::ProgramMemory before = fuzz::ProgramMemory::Of(app);

  app.LoadTuningFile(platform::FolderItem(path));

  fuzz::CheckTuning(app, expected.ok ? tuning::kMaxTuningFrequency : 0.0);
  fuzz::CheckProgramMemory(app);
  fuzz::CheckDisplay(world.window());
  fuzz::ProgramMemory after = fuzz::ProgramMemory::Of(app);
  if (!expected.ok) {
    fuzz::Check(after == before, "a rejected tuning file changed the memory");
    fuzz::Check(world.DisplayRow(tuning::kStatusRow) == tuning::kWrongFileFormat,
                "a rejected tuning file was not reported");
    return;
  }
  for (int key = 0; key < kKeyCount; ++key) {
    const double hertz = expected.keys[static_cast<std::size_t>(key)];
    if (hertz > 0.0 && hertz <= tuning::kMaxTuningFrequency) {
      fuzz::Check(app.TuningTable[static_cast<std::size_t>(key + 64)][0] == hertz,
                  "a key of the file did not get its frequency");
    }
  }
  const std::string name = platform::SanitizeName(file.name);
  fuzz::Check(app.CustomTuning && app.CustomTuningName == name.substr(0, name.find('.')) &&
                  app.CurrentTuningName == app.CustomTuningName,
              "a loaded tuning file is not the named custom tuning");
  // Only the tuning changes: the programs stay.
  after.TuningTable = before.TuningTable;
  after.CustomTuning = before.CustomTuning;
  after.CustomTuningName = before.CustomTuningName;
  after.CurrentTuningName = before.CurrentTuningName;
  fuzz::Check(after == before, "a tuning file changed more than the tuning");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  LoadFile(data, size);
  fuzz::PlayAndRender(fuzz::World::Get().app());
  return 0;
}
