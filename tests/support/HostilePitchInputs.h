// Inputs that once drove a voice's pitch out of range, kept for every test
// (and seed) that wants to replay them: five valid MIDI messages that left
// key 69 without a pitch and then bent toward it, and a preferences tuning
// line holding 1e308 Hz for one key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hostile_pitch {

using Bytes = std::vector<uint8_t>;

// The key the messages leave without a pitch.
inline constexpr int kSilentKey = 69;

// A 408-byte bulk tuning dump with a good checksum: every key equal-
// tempered except `silentKey`, whose word is 7F 7F 7F (no pitch).
inline Bytes DumpWithoutPitchAt(int silentKey = kSilentKey) {
  Bytes d = {0xF0, 0x7E, 0x7F, 0x08, 0x01, 0x00};
  for (char c : std::string_view("no pitch at 69  ")) d.push_back(static_cast<uint8_t>(c));
  for (int key = 0; key < 128; ++key) {
    const bool silent = key == silentKey;
    d.push_back(silent ? 0x7F : static_cast<uint8_t>(key));
    d.push_back(silent ? 0x7F : 0x00);
    d.push_back(silent ? 0x7F : 0x00);
  }
  uint8_t sum = d[1];
  for (std::size_t i = 2; i < d.size(); ++i) sum ^= d[i];
  d.push_back(sum & 0x7F);
  d.push_back(0xF7);
  return d;
}

// On channel 1, in this order: program change 13, the dump above,
// controller 23 (the bend range) at 127, note-on of the key without a
// pitch, and the bend fully down.
inline std::vector<Bytes> FiveMessages() {
  return {
      {0xC0, 0x0D},       DumpWithoutPitchAt(kSilentKey),
      {0xB0, 0x17, 0x7F}, {0x90, static_cast<uint8_t>(kSilentKey), 0x64},
      {0xE0, 0x00, 0x00},
  };
}

// A preferences text with `value` as the text of row `row`'s frequency in
// its tuning line (line `tuningLine`, counted from 0; fields split at single
// spaces, row r in field r).
inline std::string WithTuningField(std::string_view text, int tuningLine, int row,
                                   std::string_view value) {
  std::size_t at = 0;
  for (int line = 0; line < tuningLine; ++line) at = text.find('\n', at) + 1;
  for (int field = 0; field < row; ++field) at = text.find(' ', at) + 1;
  const std::size_t end = text.find_first_of(" \n", at);
  std::string result(text.substr(0, at));
  result += value;
  result += text.substr(end);
  return result;
}

// The value that crashed the render at its key's first note: finite, but
// its phase increment is not.
inline constexpr std::string_view kHugeFrequency = "1e308";

}  // namespace hostile_pitch
