/*
 * Decodes UTF-8 text for the dot-matrix display into per-character records (code, byte offset,
 * byte length) and builds every other helper on that one decoding: counting, cutting at a
 * character boundary, cleaning a message and fitting it to a row. A byte that starts no valid
 * sequence becomes a one-byte character of its own, so decoding never stops early and always moves
 * forward. Splitting and joining lines work on raw bytes at the line terminator, and joining the
 * lines of a split gives back the text that was split.
 */
#include "display/DisplayText.h"

#include "display/Font5x7.h"

namespace {

// Continuation bytes have the form 10xxxxxx, 0x80 to 0xBF.
bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The valid sequence that starts at text[at], as its code and length, or
// kInvalidCharacter and length 1. Overlong forms, surrogates and codes above
// U+10FFFF are invalid.
DisplayCharacter decodeOne(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  // Callers pass at below text.size(), so at least one byte is left.
  const std::size_t left = text.size() - at;
  const unsigned char lead = byte(0);
  const DisplayCharacter invalid{kInvalidCharacter, at, 1};
  // A byte below 0x80 is one-byte ASCII and is its own code.
  if (lead < 0x80) return {lead, at, 1};
  std::size_t size = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  int32_t code = 0;
  // C0 and C1 are excluded because any two-byte form led by them encodes a code below 0x80, an
  // overlong form.
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3;
    code = lead & 0x0F;
    // E0 with a second byte below A0 would be overlong; ED with a second byte above 9F would
    // encode the surrogates D800 to DFFF.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4;
    code = lead & 0x07;
    // F0 with a second byte below 90 would be overlong; F4 above 8F would give codes past
    // U+10FFFF.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return invalid;
  }
  // A truncated sequence yields one invalid character for its lead only; each continuation byte
  // after it is then decoded as another invalid character.
  if (left < size) return invalid;
  // The second byte has the narrowed range; the others any continuation.
  if (byte(1) < low || byte(1) > high) return invalid;
  for (std::size_t i = 1; i < size; ++i) {
    if (!isContinuation(byte(i))) return invalid;
    // Example: C3 A9 starts with code 0x03, then (0x03 << 6) | 0x29 = 233, U+00E9, size 2.
    code = (code << 6) | (byte(i) & 0x3F);
  }
  return {code, at, size};
}

// For U+FFFD, the only code passed here, this takes the three-byte branch and writes EF BF BD.
void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::vector<DisplayCharacter> DecodeDisplayText(std::string_view text) {
  std::vector<DisplayCharacter> characters;
  // Each character takes at least one byte, so the byte count bounds the character count.
  characters.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const DisplayCharacter one = decodeOne(text, at);
    characters.push_back(one);
    at += one.size;
  }
  return characters;
}

std::size_t DisplayLength(std::string_view text) { return DecodeDisplayText(text).size(); }

std::string DisplayLeft(std::string_view text, std::size_t count) {
  const auto characters = DecodeDisplayText(text);
  // Example: "aéb" is bytes a, C3 A9, b, so characters begin at offsets 0, 1, 3; count 2 cuts at
  // offset 3 and gives "aé". Count 3 or more returns the whole text.
  if (characters.size() <= count) return std::string(text);
  return std::string(text.substr(0, characters[count].begin));
}

std::string CleanDisplayMessage(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (const DisplayCharacter& c : DecodeDisplayText(text)) {
    // One invalid byte becomes one three-byte character, so the character count stays the same
    // while the byte count grows.
    if (c.code == kInvalidCharacter) {
      appendUtf8(clean, kReplacementCharacter);
    } else if (c.code < 0x20) {
      clean += ' ';
    } else {
      clean.append(text.substr(c.begin, c.size));
    }
  }
  return clean;
}

std::string FitDisplayLine(std::string_view text, int32_t columns) {
  // Zero or negative columns give an empty line.
  if (columns < 1) return {};
  const auto width = static_cast<std::size_t>(columns);
  if (DisplayLength(text) <= width) return std::string(text);
  // Example: "abcdef" at 4 columns gives "abc" and the byte 31, four characters in all.
  std::string cut = DisplayLeft(text, width - 1);
  cut += static_cast<char>(kEllipsisCode);
  return cut;
}

std::vector<std::string> SplitDisplayLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    // Example: "a\n\nb" gives "a", "", "b"; a trailing terminator gives an empty last line.
    const std::size_t end = text.find(kDisplayLineEnd, start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      return lines;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::string JoinDisplayLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The terminator goes only between lines, so an empty vector and a vector with one empty line
    // both give "".
    if (i > 0) text += kDisplayLineEnd;
    text += lines[i];
  }
  return text;
}
