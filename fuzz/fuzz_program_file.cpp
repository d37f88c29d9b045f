// Program files (".hsp"): any bytes, under any file name, either load into
// the current program (and nothing else) or leave the memory as it was;
// what loads is one line per entry in the text image, a name that is safe
// to keep and to show, and values the panel carries to the voices intact.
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
  const fuzz::NamedFile file = fuzz::SplitNamedFile(input, "patch.hsp");
  const auto path = world.WriteFile(file.name, file.content);
  const std::string_view text = programs::WithoutByteOrderMark(file.content);
  const bool loads = programs::IsProgramFileText(text);
  const fuzz::ProgramMemory before = fuzz::ProgramMemory::Of(app);

  app.LoadProgramFile(platform::FolderItem(path));

  fuzz::CheckProgramMemory(app);
  fuzz::CheckTuning(app);
  fuzz::CheckVoices();
  fuzz::CheckDisplay(world.window());
  const fuzz::ProgramMemory after = fuzz::ProgramMemory::Of(app);
  if (!loads) {
    fuzz::Check(after == before, "a rejected program file changed the memory");
    fuzz::Check(world.DisplayRow(programs::kStatusRow) == programs::kWrongFileFormat,
                "a rejected program file was not reported");
    return;
  }
  const std::vector<std::string> lines = platform::SplitLines(text);
  const auto current = static_cast<std::size_t>(app.CurrentProgram);
  fuzz::Check(app.CurrentProgram == before.CurrentProgram, "a program file changed the program");
  fuzz::Check(app.ProgramTable[current] == programs::ParseValuesLine(lines[2]),
              "the program file's values were not stored");
  fuzz::Check(app.ProgramNames[current] == platform::SanitizeName(lines[1]),
              "the program file's name was not stored");
  for (std::size_t p = 0; p < kProgramCount; ++p) {
    if (p == current) continue;
    fuzz::Check(app.ProgramTable[p] == before.ProgramTable[p] &&
                    app.ProgramNames[p] == before.ProgramNames[p],
                "a program file changed another program");
  }
  fuzz::Check(after.Frequencies() == before.Frequencies() &&
                  after.TuningTableShadow == before.TuningTableShadow,
              "a program file changed the tuning");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  LoadFile(data, size);
  fuzz::PlayAndRender(fuzz::World::Get().app());
  return 0;
}
