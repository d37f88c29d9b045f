// Number-to-text forms the panel shows, written the way the class library's
// Format patterns and Str write them, always in the C locale.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The pattern "00": at least two digits, a leading zero below 10; a negative
// number keeps its minus sign in front ("-05").
inline std::string FormatTwoDigits(int64_t n) {
  const bool negative = n < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 2) digits.insert(0, "0");
  return negative ? "-" + digits : digits;
}

}  // namespace platform
