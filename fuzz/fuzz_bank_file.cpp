// Bank files (".hsb"): any bytes, under any file name, either replace the
// 128 programs and their names or leave the memory as it was; what loads is
// one line per entry in the text image, names that are safe to keep and to
// show, and program 0 on the panel with values the voices can play.
//
// After each input the synthesizer plays what the input left, and every
// voice must render finite sound (fuzz::PlayAndRender).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzWorld.h"
#include "platform/FolderItem.h"
#include "platform/TextFile.h"
#include "platform/TextSanitize.h"
#include "programs/ProgramMessages.h"
#include "programs/ProgramText.h"

namespace {

// The file, and what its load must leave behind.
void LoadFile(const uint8_t* data, std::size_t size) {
  fuzz::World& world = fuzz::World::Get();
  world.Reset();
  App& app = world.app();

  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const fuzz::NamedFile file = fuzz::SplitNamedFile(input, "bank.hsb");
  const auto path = world.WriteFile(file.name, file.content);
  const std::string_view text = programs::WithoutByteOrderMark(file.content);
  const bool loads = programs::IsBankText(text);
  const fuzz::ProgramMemory before = fuzz::ProgramMemory::Of(app);

  app.LoadBankFile(platform::FolderItem(path));

  fuzz::CheckProgramMemory(app);
  fuzz::CheckTuning(app);
  fuzz::CheckVoices();
  fuzz::CheckDisplay(world.window());
  const fuzz::ProgramMemory after = fuzz::ProgramMemory::Of(app);
  if (!loads) {
    fuzz::Check(after == before, "a rejected bank file changed the memory");
    fuzz::Check(world.DisplayRow(programs::kStatusRow) == programs::kWrongFileFormat,
                "a rejected bank file was not reported");
    return;
  }
  const std::vector<std::string> lines = platform::SplitLines(text);
  fuzz::Check(app.CurrentProgram == 0, "a bank load did not select program 0");
  for (std::size_t p = 0; p < kProgramCount; ++p) {
    fuzz::Check(app.ProgramNames[p] == platform::SanitizeName(lines[2 * p + 1]),
                "a name of the bank was not stored");
    // Program 0 goes through the panel and is stored back from it.
    if (p == 0) continue;
    fuzz::Check(app.ProgramTable[p] == programs::ParseValuesLine(lines[2 * p + 2]),
                "a program of the bank was not stored");
  }
  fuzz::Check(after.Frequencies() == before.Frequencies() &&
                  after.TuningTableShadow == before.TuningTableShadow,
              "a bank file changed the tuning");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  LoadFile(data, size);
  fuzz::PlayAndRender(fuzz::World::Get().app());
  return 0;
}
