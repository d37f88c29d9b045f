// The built-in sample text of the wave memory: 46,080 decimal integers in
// -32767..32767, joined by single commas; values 512k..512k+511 are the
// samples of stored cycle k. Generated, with resources/wave_memory.txt, by
// tools/wavegen/generate_wave_memory.py.
#pragma once

#include <string_view>

std::string_view BuiltInWaveText();
