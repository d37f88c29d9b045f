// The lines of the factory bank, fixed texts of the program: the 64 presets'
// name and values lines, and the init program's, which fills the other 64
// slots. Generated, with resources/factory_presets.hsb, by
// tools/presetgen/generate_factory_presets.py.
#pragma once

#include <array>
#include <string_view>

inline constexpr int kFactoryPresetCount = 64;

// A name line and a values line, without their line ends.
struct FactoryPresetLines {
  std::string_view name;
  std::string_view values;
};

// Programs 0..63 of the factory bank.
const std::array<FactoryPresetLines, kFactoryPresetCount>& FactoryPresets();
// Programs 64..127 of the factory bank.
FactoryPresetLines FactoryInitProgram();
