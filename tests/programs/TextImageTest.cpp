// The text image of the preferences file: what each entry holds, the header
// line, and the parse of a whole preferences text back into the memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramsTestSupport.h"
#include "programs/FactoryPresetText.h"
#include "programs/ProgramText.h"
#include "programs/ReceiveChannel.h"
#include "tuning/TuningNumbers.h"

namespace {

using namespace programs_test;

// Each test gets a fresh App in the start-up state, with its own config folder.
class TextImage : public ProgramsTest {};

TEST_F(TextImage, StartUpBuildsEveryEntryButTheHeaderFromTheDefaults) {
  const std::string here = platform::FolderItem::ApplicationFolder().AbsolutePath();
  const auto& image = a().ProgramTextTable;
  EXPECT_EQ(image[0], "");
  // Entries 1 to 5 hold the five folder paths StartUpState points at the application folder.
  for (int f = 1; f <= 5; ++f) EXPECT_EQ(image[f], here + "\n");
  EXPECT_EQ(image[6], "Inverse 12-tone ET\n");
  // Equal temperament plays; the mirrored keyboard waits in the shadow.
  EXPECT_EQ(image[7], programs::FormatTuningLine(a().TuningTableShadow) + "\n");
  EXPECT_EQ(image[7].substr(0, 13), "505736.500486");
  EXPECT_EQ(image[8], std::string(FactoryInitProgram().values) + "\n");
  for (int p = 0; p < kProgramCount; ++p) {
    EXPECT_EQ(image[programs::NameEntry(p)], "<No name assigned>\n");
    // Every program's values entry equals entry 8, the init values.
    EXPECT_EQ(image[programs::ValuesEntry(p)], image[8]);
  }

  // The default text: a bare magic line, then entries 1..264; it does not
  // pass the validity test, so a file still holding it reads as a first start.
  const std::string& defaults = a().DefaultPreferences;
  // The magic line and entries 1 to 264, each ended, give 265 line ends and so 266 pieces; the
  // magic has no trailing space, so the text fails the validity test.
  EXPECT_EQ(programs::CountFields(defaults), 266u);
  EXPECT_EQ(defaults.substr(0, 29), "HALVO_SYNTH_PREFERENCES_V1.0\n");
  EXPECT_FALSE(programs::IsPreferencesText(defaults, 266));
}

TEST_F(TextImage, TheHeaderIsBuiltOnlyForThePreferencesWrite) {
  RivurAvoruWindow& window = OpenWindow();
  window.SetTop(105);
  window.SetLeft(-26);
  a().CurrentProgram = 12;
  a().CustomTuning = true;
  programs::SetReceiveChannel(a(), 10);

  // With the flag off, entry 0 stays empty; only the preferences write asks for the header.
  a().ParamToTextSingle(-1, false);
  EXPECT_EQ(a().ProgramTextTable[0], "");
  a().ParamToTextSingle(-1, true);
  // Program 12 becomes "012", top 105 "00105", left -26 "-00026", custom tuning "CUST", channel 10
  // "10".
  EXPECT_EQ(a().ProgramTextTable[0], "HALVO_SYNTH_PREFERENCES_V1.0 012 00105 -00026 CUST 10 \n");

  programs::SetReceiveChannel(a(), 0);
  a().CustomTuning = false;
  a().ParamToTextSingle(-1, true);
  EXPECT_EQ(a().ProgramTextTable[0], "HALVO_SYNTH_PREFERENCES_V1.0 012 00105 -00026 12ET 00 \n");
  // The channel goes back to 1, the value StartUpState sets.
  programs::SetReceiveChannel(a(), 1);

  const std::string text = a().GetParamStringAll();
  // With entry 0 filled, the text has the default text's 266 pieces and now passes the validity
  // test.
  EXPECT_EQ(programs::CountFields(text), 266u);
  EXPECT_TRUE(programs::IsPreferencesText(text, programs::CountFields(a().DefaultPreferences)));
}

TEST_F(TextImage, TheTuningLineHoldsTheCustomTuningWhereverItIs) {
  a().SwapTuning(false, false);  // the custom tuning plays
  a().TuningTable[70][0] = 123.25;
  a().ParamToTextSingle(-1, false);
  EXPECT_EQ(a().ProgramTextTable[7], programs::FormatTuningLine(a().TuningTable) + "\n");
  a().SwapTuning(true, false);  // put aside again
  a().ParamToTextSingle(-1, false);
  EXPECT_EQ(a().ProgramTextTable[7], programs::FormatTuningLine(a().TuningTableShadow) + "\n");
  // 123.25 is exact in binary and short, so it comes back equal, not only near.
  EXPECT_EQ(programs::ParseTuningLine(a().ProgramTextTable[7])[70], 123.25);
}

TEST_F(TextImage, NothingFromOutsideCanAddALine) {
  a().LastSavedBankPath = platform::FolderItem(fs::path("/tmp/new\nline"));
  a().CustomTuningName = "two\nlines";
  a().ProgramNames[3] = "tab\there";
  a().ParamToTextAll();
  // A newline in the folder path empties its line; in names each control character becomes a
  // space.
  EXPECT_EQ(a().ProgramTextTable[5], "\n");
  EXPECT_EQ(a().ProgramTextTable[6], "two lines\n");
  EXPECT_EQ(a().ProgramTextTable[programs::NameEntry(3)], "tab here\n");
  // Entry 0 is empty here, so only 264 line ends remain and the text splits into 265 pieces.
  EXPECT_EQ(programs::CountFields(a().GetParamStringAll()), 265u);
}

TEST_F(TextImage, AWholeTextGivesBackTheMemoryItWasWrittenFrom) {
  // The names cover an empty one, a leading ampersand, bytes above 127, a long one and edge
  // spaces.
  const std::vector<std::string> names = {"", "&Lead", "caf\xC3\xA9 \xE2\x99\xAA",
                                          std::string(60, 'x'), "  spaced  "};
  for (int p = 0; p < kProgramCount; ++p) {
    a().ProgramTable[p] = Distinct(p);
    a().ProgramNames[p] = names[p % names.size()];
  }
  a().Param = Distinct(1000);
  a().ParamToTextAll();
  a().ParamToTextSingle(-1, true);
  const std::string text = a().GetParamStringAll();
  const auto programs = a().ProgramTable;
  const auto programNames = a().ProgramNames;

  Restart();
  // The flag makes the text fill the edit buffer too, checked below against Distinct(1000).
  a().TextToParam(text, true);
  EXPECT_EQ(a().ProgramTable, programs);
  EXPECT_EQ(a().ProgramNames, programNames);
  EXPECT_EQ(a().Param, Distinct(1000));

  // "\r\n" line ends read the same; without the flag the edit buffer stays.
  std::string crlf;
  for (const std::string& line : Lines(text)) crlf += line + "\r\n";
  // Lines gives an empty last piece after the final line end; removing its "\r\n" leaves as many
  // line ends as text has.
  crlf.resize(crlf.size() - 2);
  Restart();
  a().TextToParam(crlf, false);
  EXPECT_EQ(a().ProgramTable, programs);
  EXPECT_EQ(a().ProgramNames, programNames);
  // Without the flag, Param keeps the init values start-up gave it.
  EXPECT_EQ(programs::FormatValuesLine(a().Param), FactoryInitProgram().values);
}

TEST_F(TextImage, NamesReadFromATextAreCleaned) {
  std::vector<std::string> lines = Lines(a().DefaultPreferences);
  // The carriage return, the control byte and DEL each become a space, giving "a b c ".
  lines[programs::NameEntry(2)] =
      "a\rb\x01"
      "c\x7F";
  lines[programs::ValuesEntry(2)] = "1 2 3";
  std::string text;
  // The empty last piece is skipped so the text keeps the default line count.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) text += lines[i] + "\n";
  a().TextToParam(text, false);
  EXPECT_EQ(a().ProgramNames[2], "a b c ");
  ParamSet expected{};
  expected[0] = 1;
  expected[1] = 2;
  expected[2] = 3;
  // A short values line fills the rest with zeros.
  EXPECT_EQ(a().ProgramTable[2], expected);
}

}  // namespace
