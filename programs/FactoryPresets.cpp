// The factory bank built into the program, and its load into programs 0..63.
#include <string>

#include "app/App.h"
#include "programs/BankLoading.h"
#include "programs/FactoryPresetText.h"
#include "programs/ProgramMessages.h"
#include "programs/ProgramText.h"

void App::InitPresetString() {
  using namespace programs;
  const auto addLine = [this](std::string_view line) {
    PresetString.append(line);
    PresetString += kLineEnd;
  };
  PresetString = std::string(kBankFileHeader) + kLineEnd;
  for (int p = 0; p < kProgramCount; ++p) {
    const FactoryPresetLines lines = p < kFactoryPresetCount
                                         ? FactoryPresets()[static_cast<std::size_t>(p)]
                                         : FactoryInitProgram();
    addLine(lines.name);
    addLine(lines.values);
  }
}

void App::LoadPresets(bool restored) {
  using namespace programs;
  // Parsed from a copy: the bank text itself never changes.
  const std::string text = PresetString;
  if (!IsBankText(text)) {
    ShowDisplayMessage(kStatusRow, kPresetMemoryCorrupted);
    return;
  }
  ReadBankPrograms(*this, text, kFactoryPresetCount);
  FinishBankLoad(*this, restored ? kPresetsRestored : kPresetsWelcome);
}
