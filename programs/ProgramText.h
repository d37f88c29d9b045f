// The text forms of programs: the name line and values line that program
// files, bank files, the factory bank and the preferences file all share,
// the preferences header line, and the shape tests of the three file kinds.
// Pure text work, in the C locale, without the application object.
//
// Every line ends with "\n"; a reader also takes "\r\n" and skips one
// leading UTF-8 byte-order mark. A text of n terminated lines has n + 1
// fields when split at the line end, the last one empty.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/AppState.h"
#include "platform/FolderItem.h"

namespace programs {

inline constexpr char kLineEnd[] = "\n";
inline constexpr char kPreferencesMagic[] = "HALVO_SYNTH_PREFERENCES_V1.0";
inline constexpr char kProgramFileHeader[] = "HALVO_SYNTH_PROGRAM_FILE_V1.0";
inline constexpr char kBankFileHeader[] = "HALVO_SYNTH_BANK_FILE_V1.0";

// Entries of the text image (each one line of the preferences file).
inline constexpr int kHeaderEntry = 0;
inline constexpr int kFirstFolderEntry = 1;
inline constexpr int kFolderCount = 5;
inline constexpr int kCustomTuningNameEntry = 6;
inline constexpr int kTuningEntry = 7;
inline constexpr int kEditBufferEntry = 8;
constexpr int NameEntry(int program) { return 2 * program + 9; }
constexpr int ValuesEntry(int program) { return 2 * program + 10; }

// Field counts of whole texts: a program file has three lines, a bank file
// (and the factory bank) the header and a name and values line per program.
inline constexpr std::size_t kProgramFileFields = 4;
inline constexpr std::size_t kBankFileFields = kProgramTextLines - 1 - 6;

// The values line of a program: each value in decimal followed by one
// space (no line end).
std::string FormatValuesLine(const ParamSet& values);

// One value field as the program reads it: the number at its start (text
// that is not a number gives 0), rounded to an integer and saturated to 32
// bits, of which the low 16 bits are kept (40000 gives -25536).
int16_t ParseValue(std::string_view field);

// Value i is field i + 1 of the line split at each single space (two spaces
// make an empty field, 0); missing fields give 0 and surplus ones are
// ignored. Reads at most the first 256 fields, however long the line.
ParamSet ParseValuesLine(std::string_view line);

// The tuning line: column 0 of rows 0..255, each frequency followed by one
// space.
std::string FormatTuningLine(const TuningRowArray& table);

// The frequencies of a tuning line, a missing field giving 0. A value that
// is not a finite number of 0 or more is 0, the table's undefined key, so
// that nothing the engine cannot play comes from a file.
std::array<double, kTuningRows> ParseTuningLine(std::string_view line);

// A folder as its line: the absolute path, or an empty line for no folder
// and for a path holding a control character (which would break the
// line-per-item format; an empty line reads back as no folder).
std::string FolderLine(const std::optional<platform::FolderItem>& folder);

// The fields of the preferences header line after the magic.
struct PreferencesHeader {
  int32_t program = 0;
  int32_t top = 0;
  int32_t left = 0;
  bool customTuning = false;
  int32_t channel = 0;
};

// "HALVO_SYNTH_PREFERENCES_V1.0 007 00105 -00026 CUST 01 ": the program in
// three digits, the window's top and left in five digits with a minus sign
// when negative, the tuning mode, the receive channel in two digits; each
// field followed by one space (no line end).
std::string FormatHeaderLine(const PreferencesHeader& header);

// The header's fields 2..6 read back; empty and missing fields give 0, the
// mode is custom only for the exact text "CUST". Values are not checked.
PreferencesHeader ParseHeaderLine(std::string_view line);

// The text after one leading UTF-8 byte-order mark, if there is one.
std::string_view WithoutByteOrderMark(std::string_view text);

// The number of fields of the text split at the line end, counted without
// splitting it.
std::size_t CountFields(std::string_view text);

// The shape tests, on a text whose byte-order mark is already skipped. A
// preferences text has the field count of the default text and begins with
// the magic followed by a space; a program or bank text has its count and
// its header as the first line.
bool IsPreferencesText(std::string_view text, std::size_t defaultFieldCount);
bool IsProgramFileText(std::string_view text);
bool IsBankText(std::string_view text);

// Row 0 of the display for a program: "Prog 007: name".
std::string ProgramRowText(int32_t program, std::string_view name);

// A chosen file's name up to, not including, its first "." (all of it when
// it has none; empty when it begins with ".").
std::string FileStem(std::string_view fileName);

}  // namespace programs
