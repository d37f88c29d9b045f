// The display texts of the program, bank and preset operations, and the rows
// they go to.
#pragma once

#include <cstdint>

#include "tuning/TuningMessages.h"

namespace programs {

inline constexpr int32_t kProgramRow = 0;
inline constexpr int32_t kStatusRow = 4;

// The same text the tuning loader shows.
using tuning::kWrongFileFormat;
inline constexpr char kProgramFileSaved[] = "Program file saved to disk";
inline constexpr char kProgramSaveFailed[] = "Error: failed to save program";
inline constexpr char kProgramFileLoadedPrefix[] = "Prog file: ";
inline constexpr char kBankFileSaved[] = "Bank file saved to disk";
inline constexpr char kBankSaveFailed[] = "Error: failed to save bank";
inline constexpr char kBankFileLoadedPrefix[] = "Bank file: ";
inline constexpr char kPresetsWelcome[] = "Welcome to the Halvo Corvent!";
inline constexpr char kPresetsRestored[] = "All factory presets restored";
inline constexpr char kPresetMemoryCorrupted[] = "Error: preset memory corrupted";

}  // namespace programs
