// The display's built-in five-by-seven dot font: one glyph for each code from
// 31 to 127 (the printable ASCII characters, an ellipsis at 31 and arrows at
// 126 and 127); codes 0 to 30 have none and draw as a blank cell.
#pragma once

#include <array>
#include <cstdint>
#include <string>

inline constexpr int32_t kFontCodeCount = 128;
inline constexpr int32_t kFirstGlyphCode = 31;
inline constexpr int32_t kEllipsisCode = 31;
inline constexpr int32_t kGlyphColumns = 5;
inline constexpr int32_t kGlyphRows = 7;

// The five column values of the glyph of a code from 31 to 127, left column
// first; bit y of a value is dot row y, dot row 0 at the top.
const std::array<uint8_t, kGlyphColumns>& GlyphColumnValues(int32_t code);

// The glyph of a code as the display keeps it: empty for codes 0 to 30 and
// for any code outside 0 to 127; otherwise 35 characters "0" (unlit) or "1"
// (lit), seven per glyph column from the left, each column written from dot
// row 6 down to dot row 0. The dot at column x, row y is character
// 7x + 6 - y.
std::string GlyphEntry(int32_t code);
