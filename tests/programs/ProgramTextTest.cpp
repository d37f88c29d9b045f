// The text forms shared by every program file kind: values lines, the
// preferences header, the tuning line, folder lines and the shape tests.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "programs/ParameterTable.h"
#include "programs/ProgramText.h"

namespace {

using namespace programs;

// The init program's values line for the parameters alone; every field, the last one too, ends in
// a space, so appending Zeros gives the whole line with nothing to join or trim.
constexpr char kInitValues[] =
    "8 8 8 0 0 0 0 0 0 -64 -64 -64 -699 -699 -699 -64 0 -1270 0 0 -1 3 0 -127 -127 0 0 0 0 -127 "
    "-127 -1270 -127 0 0 0 0 -127 0 -127 0 0 -127 0 0 2 64 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
    "0 0 0 0 0 0 2 2 2 ";

// Builds count fields of "0 ", the form a zero entry takes in a values line; Zeros(181) is 362
// characters.
std::string Zeros(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "0 ";
  return text;
}

// Only the first kParameterCount entries take the table's defaults; the value-initialised rest
// stay 0, which is why the expected line ends in zero fields.
ParamSet Defaults() {
  ParamSet values{};
  for (int i = 0; i < kParameterCount; ++i) values[i] = ParameterTable()[i].defaultValue;
  return values;
}

TEST(ValuesLine, TheDefaultsAreTheInitProgramsLine) {
  const std::string line = FormatValuesLine(Defaults());
  // The defaults followed by 181 zeros fill the 256 fields; the zeros take 362 of the 563
  // characters, so kInitValues is the other 201.
  EXPECT_EQ(line, kInitValues + Zeros(181));
  EXPECT_EQ(line.size(), 563u);
}

TEST(ValuesLine, EverySixteenBitValueComesBackExactly) {
  ParamSet values{};
  // A step of 257 spreads the 256 entries over the whole int16 range: i = 0 gives -32768, i = 1
  // gives -32511 (the checked prefix), i = 255 gives 255 * 257 - 32768 = 32767.
  for (int i = 0; i < kParamSetSize; ++i) values[i] = static_cast<int16_t>(i * 257 - 32768);
  values[255] = 32767;
  const std::string line = FormatValuesLine(values);
  EXPECT_EQ(line.substr(0, 14), "-32768 -32511 ");
  EXPECT_EQ(line.back(), ' ');
  // Formatting then parsing must give back every entry, both int16 limits included.
  EXPECT_EQ(ParseValuesLine(line), values);
}

TEST(ValuesLine, FieldsAreReadTheWayTheProgramReadsNumbers) {
  struct Case {
    const char* field;
    int16_t value;
  };
  // Worked cases: 40000 - 65536 = -25536; halves round away from zero (1.5 to 2, -1.5 to -2); 1e10
  // clamps to the Int32 maximum, whose low 16 bits are all ones, so -1; -1e10 clamps to the Int32
  // minimum, whose low 16 bits are 0; leading digits of "12abc" count, and text with no number
  // reads as 0.
  const std::vector<Case> cases = {
      {"0", 0},          {"-64", -64},  {"32767", 32767}, {"-32768", -32768},
      {"40000", -25536},  // the low 16 bits
      {"65536", 0},      {"1.5", 2},    {"-1.5", -2},     {"2.4", 2},
      {"abc", 0},        {"", 0},       {"12abc", 12},    {"+7", 7},
      {"1e3", 1000},     {"1e10", -1},  // saturates at the Int32 limit first
      {"-1e10", 0},      {"1e999", -1}, {"nan", 0},       {"\t5", 5},
  };
  // The field is printed in quotes so an empty or whitespace field is visible in a failure.
  for (const Case& c : cases) EXPECT_EQ(ParseValue(c.field), c.value) << '"' << c.field << '"';
}

TEST(ValuesLine, ShortLinesFillWithZerosAndDoubleSpacesShift) {
  ParamSet expected{};
  expected[0] = 8;
  expected[1] = 16;
  // Missing fields past the second read as 0, with or without the trailing space.
  EXPECT_EQ(ParseValuesLine("8 16"), expected);
  EXPECT_EQ(ParseValuesLine("8 16 "), expected);
  EXPECT_EQ(ParseValuesLine(""), ParamSet{});

  // An empty field reads as 0 and moves the rest one index on.
  ParamSet shifted{};
  shifted[0] = 8;
  shifted[2] = 16;
  EXPECT_EQ(ParseValuesLine("8  16 "), shifted);

  // Fields past the 256th are ignored, however many there are.
  std::string longLine;
  for (int i = 0; i < 100000; ++i) longLine += std::to_string(i % 100) + " ";
  const ParamSet values = ParseValuesLine(longLine);
  // Field 255 was written for i = 255, and 255 % 100 = 55; the 99744 fields after it change
  // nothing.
  EXPECT_EQ(values[255], 55);
}

TEST(HeaderLine, FieldsAreWrittenWithTheirDigitsAndReadBack) {
  struct Case {
    PreferencesHeader header;
    const char* line;
  };
  // Program takes three digits, top and left a sign when negative and then five digits, a wider
  // number such as 123456 is written whole, the tuning flag reads CUST or 12ET, and the channel
  // takes two digits.
  const std::vector<Case> cases = {
      {{0, 105, -26, false, 1}, "HALVO_SYNTH_PREFERENCES_V1.0 000 00105 -00026 12ET 01 "},
      {{7, -12, 40, true, 0}, "HALVO_SYNTH_PREFERENCES_V1.0 007 -00012 00040 CUST 00 "},
      {{127, 0, 123456, false, 16}, "HALVO_SYNTH_PREFERENCES_V1.0 127 00000 123456 12ET 16 "},
  };
  // Each case must format to its line and parse back field by field.
  for (const Case& c : cases) {
    EXPECT_EQ(FormatHeaderLine(c.header), c.line);
    const PreferencesHeader back = ParseHeaderLine(c.line);
    EXPECT_EQ(back.program, c.header.program);
    EXPECT_EQ(back.top, c.header.top);
    EXPECT_EQ(back.left, c.header.left);
    EXPECT_EQ(back.customTuning, c.header.customTuning);
    EXPECT_EQ(back.channel, c.header.channel);
  }
}

TEST(HeaderLine, MissingOrOddFieldsReadAsZeroAndOnlyCustIsCustom) {
  // The magic line alone leaves every field at 0 and the tuning flag off.
  const PreferencesHeader bare = ParseHeaderLine("HALVO_SYNTH_PREFERENCES_V1.0 ");
  EXPECT_EQ(bare.program, 0);
  EXPECT_EQ(bare.top, 0);
  EXPECT_EQ(bare.channel, 0);
  EXPECT_FALSE(bare.customTuning);

  const PreferencesHeader odd = ParseHeaderLine("HALVO_SYNTH_PREFERENCES_V1.0 300 x 2.5 cust 40 ");
  EXPECT_EQ(odd.program, 300);  // taken as it is; the reader clamps
  EXPECT_EQ(odd.top, 0);
  // 2.5 reads as 3, rounded away from zero as in the values fields; only the upper-case "CUST"
  // sets custom tuning, so "cust" leaves it off.
  EXPECT_EQ(odd.left, 3);
  EXPECT_FALSE(odd.customTuning);
  EXPECT_EQ(odd.channel, 40);
}

TEST(TuningLine, FrequenciesComeBackToElevenDecimals) {
  TuningRowArray table{};
  // Row 133 is 440 Hz, and each row is a semitone from its neighbours; rows 0 to 2 are then set to
  // a large value, zero and a tiny value.
  for (int r = 0; r < kTuningRows; ++r) table[r][0] = 440.0 * std::pow(2.0, (r - 133) / 12.0);
  table[0][0] = 505736.50048627;
  table[1][0] = 0.0;
  table[2][0] = 0.00001;
  const std::string line = FormatTuningLine(table);
  EXPECT_EQ(line.back(), ' ');
  // The first row comes out as written, with its space as separator.
  EXPECT_EQ(line.substr(0, 16), "505736.50048627 ");
  const auto hertz = ParseTuningLine(line);
  for (int r = 0; r < kTuningRows; ++r) {
    // The tolerance is half a unit in the eleventh decimal, scaled by the value once it is above
    // 1, so it is absolute for small rows and relative for large ones.
    EXPECT_NEAR(hertz[r], table[r][0], 0.5e-11 * std::max(1.0, table[r][0])) << "row " << r;
  }
}

TEST(TuningLine, WhatTheEngineCannotPlayReadsAsAnUndefinedKey) {
  // The double space is an empty field at index 4; infinite, negative, NaN and overflowing fields
  // become 0, and "12abc" keeps its leading number.
  const auto hertz = ParseTuningLine("1e999 -5 nan inf  440 -0 1e-3 12abc");
  const std::vector<double> expected = {0, 0, 0, 0, 0, 440, 0, 0.001, 12};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(hertz[i], expected[i]) << i;
  for (std::size_t i = expected.size(); i < hertz.size(); ++i) EXPECT_EQ(hertz[i], 0.0);
  // No parsed row is ever negative, infinite or NaN, the rows not written to included.
  for (const double h : hertz) EXPECT_TRUE(std::isfinite(h) && h >= 0.0);
}

TEST(FolderLines, APathThatWouldBreakTheFileIsWrittenAsNoFolder) {
  EXPECT_EQ(FolderLine(std::nullopt), "");
  // The trailing separator is dropped; bytes above 127 pass through unchanged.
  EXPECT_EQ(FolderLine(platform::FolderItem(std::filesystem::path("/home/u/My Banks/"))),
            "/home/u/My Banks");
  EXPECT_EQ(FolderLine(platform::FolderItem(std::filesystem::path("/home/u/caf\xC3\xA9"))),
            "/home/u/caf\xC3\xA9");
  // A newline, carriage return, tab or DEL anywhere makes the whole line empty, so the path can
  // never add a line to the file.
  for (const char* bad : {"/home/u/a\nb", "/home/u/a\rb", "/tmp/\tx", "/tmp/x\x7F"}) {
    EXPECT_EQ(FolderLine(platform::FolderItem(std::filesystem::path(bad))), "") << bad;
  }
}

TEST(ShapeTests, PreferencesNeedTheDefaultCountAndTheMagicWithASpace) {
  // With the header's own line end this makes 265 line ends, so the text splits into 266 pieces,
  // the last one empty, matching the count passed in.
  const std::string body(265 - 1, '\n');  // 264 more line ends
  const std::string header = "HALVO_SYNTH_PREFERENCES_V1.0 000 00000 00000 12ET 01 \n";
  EXPECT_TRUE(IsPreferencesText(header + body, 266));
  // One line end too many or too few fails, so the count must match exactly.
  EXPECT_FALSE(IsPreferencesText(header + body + "\n", 266));
  EXPECT_FALSE(IsPreferencesText(header + body.substr(1), 266));
  // The default text's bare magic line, and other magics.
  EXPECT_FALSE(IsPreferencesText("HALVO_SYNTH_PREFERENCES_V1.0\n" + body, 266));
  EXPECT_FALSE(IsPreferencesText("HALVO_SYNTH_PREFERENCES_V1.1 \n" + body, 266));
  EXPECT_FALSE(IsPreferencesText("halvo_synth_preferences_v1.0 \n" + body, 266));
  EXPECT_FALSE(IsPreferencesText(" HALVO_SYNTH_PREFERENCES_V1.0 \n" + body, 266));
  // "\r\n" line ends count the same.
  std::string crlf = "HALVO_SYNTH_PREFERENCES_V1.0 000 00000 00000 12ET 01 \r\n";
  // The header's "\r\n" and 264 more make 265 line ends, as in the "\n" case.
  for (int i = 0; i < 264; ++i) crlf += "x\r\n";
  EXPECT_TRUE(IsPreferencesText(crlf, 266));
}

TEST(ShapeTests, ProgramAndBankTextsNeedTheirLineCountAndHeader) {
  // Magic, name and values, each ended, make three line ends; text after the third end is allowed,
  // but another line end or one fewer fails.
  const std::string program = "HALVO_SYNTH_PROGRAM_FILE_V1.0\nname\n1 2 \n";
  EXPECT_TRUE(IsProgramFileText(program));
  EXPECT_TRUE(IsProgramFileText(program + "trailing text"));
  EXPECT_TRUE(IsProgramFileText("HALVO_SYNTH_PROGRAM_FILE_V1.0\r\nname\r\n1 2 \r\n"));
  EXPECT_FALSE(IsProgramFileText("HALVO_SYNTH_PROGRAM_FILE_V1.0\nname\n1 2 "));
  EXPECT_FALSE(IsProgramFileText(program + "\n"));
  EXPECT_FALSE(IsProgramFileText("HALVO_SYNTH_PROGRAM_FILE_V1.0 \nname\n1 2 \n"));
  EXPECT_FALSE(IsProgramFileText("HALVO_SYNTH_BANK_FILE_V1.0\nname\n1 2 \n"));
  // A lone "\r" is not a line end, so this text has none.
  EXPECT_FALSE(IsProgramFileText("HALVO_SYNTH_PROGRAM_FILE_V1.0\rname\r1 2 \r"));
  EXPECT_FALSE(IsProgramFileText(""));

  std::string bank = "HALVO_SYNTH_BANK_FILE_V1.0\n";
  // The magic line and 256 more make 257 line ends; as with program files, trailing text without
  // an end passes and any other count fails.
  for (int i = 0; i < 256; ++i) bank += "x\n";
  EXPECT_TRUE(IsBankText(bank));
  EXPECT_TRUE(IsBankText(bank + "ignored"));
  EXPECT_FALSE(IsBankText(bank + "\n"));
  EXPECT_FALSE(IsBankText(bank.substr(0, bank.size() - 1)));
  // The bank body under the program magic fails, so the magic is checked, not only the count.
  EXPECT_FALSE(IsBankText("HALVO_SYNTH_PROGRAM_FILE_V1.0" + bank.substr(bank.find('\n'))));
}

TEST(ShapeTests, OneLeadingByteOrderMarkIsSkipped) {
  EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB\xBFHALVO"), "HALVO");
  // Only one mark is removed; an incomplete mark or one that is not at the start stays.
  EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB\xBF\xEF\xBB\xBFx"), "\xEF\xBB\xBFx");
  EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB"), "\xEF\xBB");
  EXPECT_EQ(WithoutByteOrderMark("x\xEF\xBB\xBF"), "x\xEF\xBB\xBF");
}

TEST(Names, FileStemsAndTheProgramRow) {
  EXPECT_EQ(FileStem("Bass"), "Bass");
  EXPECT_EQ(FileStem("Bass.hsp"), "Bass");
  // Everything from the first dot on is dropped, so a name that starts with a dot has an empty
  // stem.
  EXPECT_EQ(FileStem("Bass.old.txt"), "Bass");
  EXPECT_EQ(FileStem(".x"), "");
  EXPECT_EQ(FileStem(""), "");
  // The number is padded to three digits; an empty name still leaves the space after the colon.
  EXPECT_EQ(ProgramRowText(7, "Lead"), "Prog 007: Lead");
  EXPECT_EQ(ProgramRowText(127, ""), "Prog 127: ");
  EXPECT_EQ(ProgramRowText(0, "Pulseboard"), "Prog 000: Pulseboard");
}

}  // namespace
