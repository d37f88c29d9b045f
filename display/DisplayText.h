// The display's view of text: UTF-8 decoded into characters, one character a
// cell. A byte that does not begin a complete, valid UTF-8 sequence is a
// character of its own (code kInvalidCharacter) and shows as a blank cell, so
// no input reaches past the font and no cut lands inside a multi-byte
// sequence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The line terminator between the rows of a display's text.
inline constexpr char kDisplayLineEnd = '\n';
// The code of a byte that is not valid UTF-8.
inline constexpr int32_t kInvalidCharacter = -1;
// What an invalid byte becomes in a stored message (outside the font, so
// still a blank cell, but valid UTF-8).
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct DisplayCharacter {
  int32_t code;       // the Unicode code point, or kInvalidCharacter
  std::size_t begin;  // byte offset in the text
  std::size_t size;   // bytes it takes
};

// The characters of the text, in order.
std::vector<DisplayCharacter> DecodeDisplayText(std::string_view text);

// The number of characters (cells) the text takes.
std::size_t DisplayLength(std::string_view text);

// The first count characters of the text.
std::string DisplayLeft(std::string_view text, std::size_t count);

// A message made fit for one row: every control character below 32 (line
// breaks among them) becomes a space, so a message never adds or shifts
// rows, and every invalid byte becomes U+FFFD. Keeps the number of
// characters.
std::string CleanDisplayMessage(std::string_view text);

// The text cut to the row: unchanged up to columns characters; longer, its
// first columns - 1 characters followed by the ellipsis (code 31).
std::string FitDisplayLine(std::string_view text, int32_t columns);

// The text split at the line terminator: "" gives one empty line, and n
// terminators give n + 1 lines.
std::vector<std::string> SplitDisplayLines(std::string_view text);
std::string JoinDisplayLines(const std::vector<std::string>& lines);
