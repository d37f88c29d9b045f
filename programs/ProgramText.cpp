/*
 * Converts programs, tuning tables, folders and the preferences header to and from the
 * single-space-separated lines the files use, and tests whether a whole text has the shape of a
 * preferences, program or bank file. Each reader splits its line with ForEachField into a
 * fixed-size array, so fields the line lacks keep their zero value. Numbers are read with
 * tuning::LeadingNumber and rounded with platform::RoundToInt32, both for values and for header
 * fields. The shape tests only count line ends and compare the first line, without parsing the
 * rest.
 */
#include "programs/ProgramText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "display/ProgramMenu.h"
#include "platform/NumberFormat.h"
#include "platform/RealToInt.h"
#include "tuning/TuningNumbers.h"

namespace programs {

namespace {

// WithoutByteOrderMark compares the text's first bytes against this and removes exactly three of
// them.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Calls visit(field) for each field of line split at single spaces, at most
// limit times.
template <typename Visit>
void ForEachField(std::string_view line, std::size_t limit, Visit visit) {
  std::size_t start = 0;
  // Each caller passes its array's size as the limit, which keeps its i++ inside the array. A
  // written line ends in a space, so "1 2 " visits "1", "2" and then an empty field: three calls.
  for (std::size_t n = 0; n < limit; ++n) {
    const std::size_t space = line.find(' ', start);
    if (space == std::string_view::npos) {
      visit(line.substr(start));
      return;
    }
    visit(line.substr(start, space - start));
    start = space + 1;
  }
}

// The first line of a text, without its line end.
std::string_view FirstLine(std::string_view text) {
  std::string_view line = text.substr(0, text.find('\n'));
  // The carriage return goes only when a line end was found, so a text "ABC\r" with no line end
  // keeps it.
  if (!line.empty() && line.back() == '\r' && line.size() < text.size()) line.remove_suffix(1);
  return line;
}

void AppendInteger(std::string& out, int value) {
  // Sixteen chars hold any int in decimal, the sign included; to_chars writes no terminator, so
  // only up to result.ptr is appended.
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

// Five digits with leading zeros, a minus sign before them when negative.
std::string FiveDigits(int32_t value) {
  char digits[24];
  // Widened before llabs so the most negative int32 has a magnitude; 105 gives "00105", -26 gives
  // "-00026", and wider numbers keep all their digits.
  const long long magnitude = std::llabs(static_cast<long long>(value));
  std::snprintf(digits, sizeof digits, "%s%05lld", value < 0 ? "-" : "", magnitude);
  return digits;
}

int32_t HeaderNumber(std::string_view field) {
  return platform::RoundToInt32(tuning::LeadingNumber(field));
}

}  // namespace

std::string FormatValuesLine(const ParamSet& values) {
  std::string line;
  // Three chars per value is only an estimate; longer values make the string grow.
  line.reserve(values.size() * 3);
  for (const int16_t value : values) {
    AppendInteger(line, value);
    line += ' ';
  }
  return line;
}

int16_t ParseValue(std::string_view field) {
  const int32_t whole = platform::RoundToInt32(tuning::LeadingNumber(field));
  // Through uint32 the two's complement bits are kept, so -1 stays -1 and 70000 gives 4464.
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(whole) & 0xFFFFu));
}

ParamSet ParseValuesLine(std::string_view line) {
  ParamSet values{};
  std::size_t i = 0;
  ForEachField(line, values.size(),
               [&](std::string_view field) { values[i++] = ParseValue(field); });
  return values;
}

std::string FormatTuningLine(const TuningRowArray& table) {
  std::string line;
  for (const auto& row : table) {
    // Only column 0 of each row is written.
    line += tuning::FormatFrequency(row[0]);
    line += ' ';
  }
  return line;
}

std::array<double, kTuningRows> ParseTuningLine(std::string_view line) {
  std::array<double, kTuningRows> hertz{};
  std::size_t i = 0;
  ForEachField(line, hertz.size(), [&](std::string_view field) {
    const double value = tuning::LeadingNumber(field);
    // NaN, infinities and negatives all become 0.
    hertz[i++] = std::isfinite(value) && value >= 0.0 ? value : 0.0;
  });
  return hertz;
}

std::string FolderLine(const std::optional<platform::FolderItem>& folder) {
  if (!folder) return {};
  std::string path = folder->AbsolutePath();
  const bool control = std::any_of(path.begin(), path.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
  return control ? std::string() : path;
}

std::string FormatHeaderLine(const PreferencesHeader& header) {
  std::string line = kPreferencesMagic;
  line += ' ';
  line += ProgramMenuTag(header.program);
  line += ' ';
  line += FiveDigits(header.top);
  line += ' ';
  line += FiveDigits(header.left);
  line += ' ';
  line += header.customTuning ? "CUST" : "12ET";
  line += ' ';
  line += platform::FormatTwoDigits(header.channel);
  line += ' ';
  return line;
}

PreferencesHeader ParseHeaderLine(std::string_view line) {
  // fields[0] holds the magic and is not read here; IsPreferencesText tests it.
  std::array<std::string_view, 6> fields{};
  std::size_t i = 0;
  ForEachField(line, fields.size(), [&](std::string_view field) { fields[i++] = field; });
  PreferencesHeader header;
  header.program = HeaderNumber(fields[1]);
  header.top = HeaderNumber(fields[2]);
  header.left = HeaderNumber(fields[3]);
  header.customTuning = fields[4] == "CUST";
  header.channel = HeaderNumber(fields[5]);
  return header;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  // Three is the mark's size, matching the comparison above.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(3);
  return text;
}

std::size_t CountFields(std::string_view text) {
  // Newlines plus one: an empty text counts 1, "a\nb\n" counts 3.
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

bool IsPreferencesText(std::string_view text, std::size_t defaultFieldCount) {
  // The trailing space makes a longer magic that merely begins with the same text fail.
  const std::string magic = std::string(kPreferencesMagic) + ' ';
  return CountFields(text) == defaultFieldCount && text.substr(0, magic.size()) == magic;
}

bool IsProgramFileText(std::string_view text) {
  // FirstLine drops a final carriage return, so a CRLF file's header still matches; the count uses
  // only '\n'.
  return CountFields(text) == kProgramFileFields && FirstLine(text) == kProgramFileHeader;
}

bool IsBankText(std::string_view text) {
  return CountFields(text) == kBankFileFields && FirstLine(text) == kBankFileHeader;
}

std::string ProgramRowText(int32_t program, std::string_view name) {
  std::string text = "Prog " + ProgramMenuTag(program) + ": ";
  text.append(name);
  return text;
}

std::string FileStem(std::string_view fileName) {
  return std::string(fileName.substr(0, fileName.find('.')));
}

}  // namespace programs
