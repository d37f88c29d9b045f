// Text for the voices' audio diagnostics: four-character codes as integers,
// and the names of audio result codes, format identifiers and format flags
// as the device set-up lines print them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The four characters as a 32-bit integer, the first one most significant
// ("dOut" gives 1682929012); -1 unless the text has exactly 4 characters.
int32_t OSTypeToLong(std::string_view code);

// The name of an audio hardware or device result code; "unknown error" for
// any other value.
std::string CoreAudioError(int32_t code);

// The name of an audio format identifier; "unknown audio format" for any
// other value.
std::string FormatID(int32_t formatID);

// The name of one format flag, from the linear-PCM names when pcm is true;
// a word with several flags or an unknown one gives "unknown PCM flag" or
// "unknown standard flag".
std::string FormatFlag(int32_t flags, bool pcm);

// A value the way the log lines show a number: a whole number in decimal
// digits without grouping ("0" for zero, a leading "-" when negative).
std::string FormatWhole(double value);
