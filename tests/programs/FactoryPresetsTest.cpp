// The factory bank built into the program and its load into programs 0..63.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>

#include "ProgramsTestSupport.h"
#include "display/ProgramMenu.h"
#include "programs/FactoryPresetText.h"
#include "programs/ParameterTable.h"
#include "programs/ProgramText.h"

namespace {

using namespace programs_test;

// The names of programs 0 to 63 in bank order.
const std::array<const char*, 64> kNames = {
    "Pulseboard",
    "80's dream synth",
    "Dystopia",
    "FM bells",
    "SH-101 short square",
    "Electronic bells",
    "Stereotype",
    "Waldorf taste",
    "Farfisa organ",
    "Bleepy square solo",
    "Extreme aftertouch",
    "Halvo clavinet",
    "Stoned synth",
    "Electric organ",
    "Square fat lead",
    "FM Wurly wannabe",
    "Monochord",
    "Plucked mono solo",
    "Sea of waves",
    "Lullaby",
    "Concrete stuff",
    "Sawtooth keyboard",
    "Halvo organ",
    "Massive lead",
    "Synclavier bells",
    "Full analog",
    "Full analog II",
    "Quark lead",
    "Plucked bass",
    "Deep mono bass",
    "TB-303 Bass Line",
    "Rezo bass",
    "Biomechanoid",
    "Lonely sines",
    "Piano bells",
    "Velocity domain",
    "Tremulation",
    "Orange Bontempi",
    "Square keys",
    "Atmosphere",
    "Chirpy birds",
    "Sweepy pad",
    "Harpsynthron (what?)",
    "Electric organ II",
    "Broken tube synth",
    "Extasaw",
    "Bell tower maze",
    "Breathy growl",
    "Trance Seq",
    "Trance Seq II",
    "Spatial cabasa",
    "Stalactites",
    "Fast sequence",
    "Quite windy, innit?",
    "Antarctic frost",
    "Rising pad",
    "Synth snippet",
    "Jet propulsion",
    "TR-909 Kick Drum",
    "Kick'n'bass",
    "Singing drums",
    "Noisy wheel trump",
    "Altair IV",
    "Cheap rotorcraft",
};

// Indices 0..74 of the four presets whose values are fixed, and of the init
// program.
const std::map<int, std::string> kGivenRows = {
    {0,
     "8 8 8 8 5 11 0 0 0 -64 -64 -64 -1270 -1270 -1270 -64 -21 -1270 0 0 -1 3 0 -127 -127 0 0 0 "
     "-22 -735 -302 -817 -621 -13 0 0 -13 -9 -42 -127 0 0 -68 -33 1 2 64 0 63 0 0 63 0 0 0 0 0 0 "
     "0 0 0 0 0 0 0 0 0 1 1 21 12 35 2 4 2 "},
    {9,
     "8 16 16 2 0 0 0 0 0 -64 -56 -64 -1126 -662 -714 -64 -89 -1270 1 0 -1 3 1 -1270 -384 0 1 0 "
     "0 -1270 -724 -1013 -1085 -92 1 -10 -9 -37 -9 -127 0 -13 -64 -5 1 2 64 0 50 0 0 20 20 0 0 0 "
     "0 0 0 0 60 0 0 63 0 0 0 5 1 0 10 10 2 4 2 "},
    {27,
     "8 16 8 15 17 18 0 0 0 -61 -64 -63 -1013 -1219 -1085 -64 -1 -1270 1 1 -1 3 0 -127 -127 0 1 "
     "0 -17 -704 -940 -1270 -1167 0 0 -1 -2 -11 0 -127 0 -1 -96 0 0 2 64 0 63 0 0 63 10 45 0 0 40 "
     "0 0 40 0 0 63 0 0 63 0 0 1 17 17 40 2 2 4 "},
    {60,
     "8 16 16 87 0 0 0 0 0 -64 -56 -62 -1126 -662 -714 -64 -118 -1270 1 0 -1 3 2 -1270 -611 1 1 "
     "1 0 -172 -745 -951 -498 -63 0 0 0 -19 0 -127 0 -1 0 0 0 64 64 0 50 0 0 20 20 0 0 0 0 0 0 0 "
     "63 0 0 63 0 0 0 5 1 0 10 10 2 4 2 "},
};
// Values 0 to 74 of every unused program, 64 to 127.
const std::string kInitRow =
    "8 8 8 0 0 0 0 0 0 -64 -64 -64 -699 -699 -699 -64 0 -1270 0 0 -1 3 0 -127 -127 0 0 0 0 -127 "
    "-127 -1270 -127 0 0 0 0 -127 0 -127 0 0 -127 0 0 2 64 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
    "0 0 0 0 0 0 2 2 2 ";

// Adds 181 zeros to a 75-value row to make the full 256-value line, where each value, the last
// included, is followed by a space.
std::string WithZeros(const std::string& row) {
  std::string line = row;
  for (int i = 0; i < 181; ++i) line += "0 ";
  return line;
}

class FactoryPresets : public ProgramsTest {
 protected:
  // Splits the built-in bank text at its line ends.
  std::vector<std::string> BankLines() { return Lines(a().PresetString); }
};

TEST_F(FactoryPresets, TheBuiltInTextIsTheGeneratorsBankFile) {
  // The built-in text must match the resource file byte for byte.
  EXPECT_EQ(a().PresetString,
            ReadFile(fs::path(HALVO_TEST_SOURCE_DIR) / "resources" / "factory_presets.hsb"));
  EXPECT_TRUE(programs::IsBankText(a().PresetString));
  EXPECT_EQ(a().PresetString.back(), '\n');
}

TEST_F(FactoryPresets, NamesAndGivenRowsAreThoseOfTheBank) {
  const std::vector<std::string> lines = BankLines();
  // 258 pieces: the header, 128 name and values pairs, and the empty piece after the final line
  // end.
  ASSERT_EQ(lines.size(), 258u);
  EXPECT_EQ(lines[0], "HALVO_SYNTH_BANK_FILE_V1.0");
  for (int p = 0; p < 64; ++p) EXPECT_EQ(lines[2 * p + 1], kNames[p]) << "program " << p;
  for (const auto& [program, row] : kGivenRows) {
    EXPECT_EQ(lines[2 * program + 2], WithZeros(row)) << "program " << program;
  }
  for (int p = 64; p < 128; ++p) {
    EXPECT_EQ(lines[2 * p + 1], "<No name assigned>");
    EXPECT_EQ(lines[2 * p + 2], WithZeros(kInitRow)) << "program " << p;
  }
  EXPECT_EQ(lines[257], "");
}

TEST_F(FactoryPresets, EveryPresetKeepsTheBanksRules) {
  const std::vector<std::string> lines = BankLines();
  ASSERT_EQ(lines.size(), 258u);
  std::set<std::string> rows;
  for (int p = 0; p < 64; ++p) {
    SCOPED_TRACE("program " + std::to_string(p));
    const std::string& name = lines[2 * p + 1];
    EXPECT_LE(name.size(), 20u);
    EXPECT_EQ(name, platform::SanitizeName(name));
    EXPECT_NE(name.front(), ' ');
    EXPECT_NE(name.back(), ' ');
    const std::string& line = lines[2 * p + 2];
    // Formatting the parsed line must give the same text, so every stored line is already in
    // canonical form.
    EXPECT_EQ(programs::FormatValuesLine(programs::ParseValuesLine(line)), line);
    const ParamSet v = programs::ParseValuesLine(line);
    // Indices below kParameterCount must hold storable values, and the rest must be zero.
    for (int i = 0; i < kParamSetSize; ++i) {
      if (i < kParameterCount) {
        EXPECT_TRUE(IsStorableValue(i, v[i])) << "index " << i << " = " << v[i];
      } else {
        EXPECT_EQ(v[i], 0) << "index " << i;
      }
    }
    EXPECT_EQ(v[15], -64);  // master tune
    EXPECT_EQ(v[20], -1);   // no portamento
    EXPECT_EQ(v[21], 3);    // last-key priority
    EXPECT_EQ(v[46], 64);   // pan
    EXPECT_EQ(v[47], 0);    // transpose
    EXPECT_EQ(v[49], 0);    // wheel and aftertouch leave the amplitude alone
    EXPECT_EQ(v[50], 0);
    // Program 17 is the only one with -1261 at index 17; every other preset has -1270.
    EXPECT_EQ(v[17], p == 17 ? -1261 : -1270);
    // At least one of indices 12 to 14 must differ from -127, or one of 69 to 71 must be positive.
    const bool sounds =
        v[12] != -127 || v[13] != -127 || v[14] != -127 || v[69] > 0 || v[70] > 0 || v[71] > 0;
    EXPECT_TRUE(sounds);
    // insert fails on a repeated line, which finds two presets with the same values.
    EXPECT_TRUE(rows.insert(line).second) << "the same values as an earlier preset";
  }
}

// User data is placed in program 64 and in program 3, which lies inside the range a load
// overwrites, and the current program, the edit and the change mode are set, so the checks show
// what the load replaces and what it keeps.
TEST_F(FactoryPresets, LoadingFillsPrograms0To63AndMakesProgram0Current) {
  OpenWindow();
  BuildProgramMenu(Display(), a().ProgramNames, 0);
  a().Param = Distinct(64);
  a().StoreParamToProgram(64, "Mine");
  a().Param = Distinct(3);
  a().StoreParamToProgram(3, "Mine too");
  a().CurrentProgram = 12;
  a().Param = Distinct(5);
  a().ChangeMode = true;

  a().LoadPresets(false);

  const std::vector<std::string> lines = BankLines();
  for (int p = 0; p < 64; ++p) {
    EXPECT_EQ(a().ProgramNames[p], kNames[p]);
    EXPECT_EQ(programs::FormatValuesLine(a().ProgramTable[p]), lines[2 * p + 2]);
  }
  EXPECT_EQ(a().ProgramTable[64], Distinct(64));
  EXPECT_EQ(a().ProgramNames[64], "Mine");
  EXPECT_EQ(a().CurrentProgram, 0);
  EXPECT_EQ(a().Param, a().ProgramTable[0]);
  // Index 200 is among the zeros that follow each preset's values.
  EXPECT_EQ(a().Param[200], 0);
  EXPECT_FALSE(a().ChangeMode);
  EXPECT_FALSE(a().IsMoveProgram);
  EXPECT_EQ(Row(0), "Prog 000: Pulseboard");
  EXPECT_EQ(Row(4), "Welcome to the Halvo Corvent!");
  EXPECT_EQ(Display().Menu->Child(0)->Text(), "Program 000: Pulseboard");
  EXPECT_EQ(a().ProgramTextTable[programs::kEditBufferEntry], lines[2] + "\n");
  ExpectImageFollowsMemory();

  // Again, as the rear panel's reset does: the same memory, another message.
  const auto programs = a().ProgramTable;
  const auto names = a().ProgramNames;
  // Program 0 is altered, so the second load has to restore it.
  a().ProgramTable[0] = Distinct(0);
  a().LoadPresets(true);
  EXPECT_EQ(a().ProgramTable, programs);
  EXPECT_EQ(a().ProgramNames, names);
  EXPECT_EQ(Row(4), "All factory presets restored");
  // Loading leaves the built-in text as it was.
  EXPECT_EQ(a().PresetString,
            ReadFile(fs::path(HALVO_TEST_SOURCE_DIR) / "resources" / "factory_presets.hsb"));
}

TEST_F(FactoryPresets, ACorruptedBankTextChangesNothing) {
  OpenWindow();
  const std::string good = a().PresetString;
  const std::string firstLine = "HALVO_SYNTH_BANK_FILE_V1.0\n";
  // Four corruptions: an extra line, a missing final line end, a missing header, and a header with
  // another version.
  const std::vector<std::string> corrupted = {
      good + "extra\n",
      good.substr(0, good.size() - 1),
      good.substr(firstLine.size()) + "x\n",
      "HALVO_SYNTH_BANK_FILE_V1.1\n" + good.substr(firstLine.size()),
  };
  for (const std::string& text : corrupted) {
    a().PresetString = text;
    a().CurrentProgram = 5;
    a().Param = Distinct(2);
    const auto programs = a().ProgramTable;
    const auto image = a().ProgramTextTable;
    // The whole load is refused: memory, the text image, the edit buffer and the current program
    // all stay as they were.
    a().LoadPresets(true);
    EXPECT_EQ(Row(4), "Error: preset memory corrupted");
    EXPECT_EQ(a().ProgramTable, programs);
    EXPECT_EQ(a().ProgramTextTable, image);
    EXPECT_EQ(a().Param, Distinct(2));
    EXPECT_EQ(a().CurrentProgram, 5);
  }
}

}  // namespace
