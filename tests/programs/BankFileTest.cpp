// Bank files: the 128 stored programs saved from the text image and loaded
// back, program 0 selected after a load, and every file that must be refused.
#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <string>
#include <vector>

#include "ProgramsTestSupport.h"
#include "display/ProgramMenu.h"
#include "programs/ProgramText.h"

namespace {

using namespace programs_test;

// The window and the program menu are set up, so a load can update the display rows and the menu
// entries the tests read.
class BankFile : public ProgramsTest {
 protected:
  BankFile() {
    OpenWindow();
    BuildProgramMenu(Display(), a().ProgramNames, 0);
  }

  // Every slot stored with its own values and a name of its own.
  void FillMemory(int seed) {
    for (int p = 0; p < kProgramCount; ++p) {
      a().Param = Distinct(seed + p);
      a().StoreParamToProgram(p, "Bank " + std::to_string(seed) + " #" + std::to_string(p));
    }
  }
  // A bank text of 257 lines from names and values lines.
  static std::string Bank(const std::vector<std::string>& namesAndValues) {
    // The header followed by 128 name and values pairs gives the 257 lines.
    std::string text = "HALVO_SYNTH_BANK_FILE_V1.0\n";
    for (const std::string& line : namesAndValues) text += line + "\n";
    return text;
  }
  fs::path Put(const std::string& fileName, const std::string& text) {
    const fs::path path = folder_ / fileName;
    WriteFile(path, text);
    return path;
  }
  void Load(const fs::path& path) { a().LoadBankFile(platform::FolderItem(path)); }
};

TEST_F(BankFile, ASavedBankLoadsBackExactly) {
  FillMemory(100);
  const auto memory = a().ProgramTable;
  const auto names = a().ProgramNames;
  a().Param = Distinct(1);  // an unstored edit is not part of the bank
  // The dialog is answered with "Live.old", but the file is written as "Live.hsb": the extension
  // is replaced.
  AnswerDialogs(folder_ / "Live.old");
  a().SaveBankFile();

  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].title, "Save all programs as Halvo Bank file");
  EXPECT_EQ(requests_[0].prompt, "Bank files are saved with the .hsb extension");
  EXPECT_EQ(requests_[0].suggestedName, "My Halvo Bank.hsb");
  EXPECT_EQ(Row(4), "Bank file saved to disk");
  const std::string saved = ReadFile(folder_ / "Live.hsb");
  EXPECT_TRUE(programs::IsBankText(saved));
  EXPECT_EQ(saved.find(programs::FormatValuesLine(Distinct(1))), std::string::npos);
  EXPECT_EQ(platform::FolderItem(folder_ / "Live.hsb").MacCreator(), "HSY1");
  char type[4] = {};
  // The type is checked only when the file system kept the 4-byte user attribute.
  if (::getxattr((folder_ / "Live.hsb").c_str(), "user.halvo.mactype", type, sizeof type) == 4) {
    EXPECT_EQ(platform::FolderItem(folder_ / "Live.hsb").MacType(), "HCBK");
  }
  // A second save suggests the name and folder of the last one.
  a().SaveBankFile();
  EXPECT_EQ(requests_[1].suggestedName, "Live.hsb");
  EXPECT_EQ(requests_[1].startFolder, folder_);

  // Memory, current program, edit buffer and change mode are all changed, so the checks after the
  // load show that it resets each of them.
  FillMemory(300);
  a().CurrentProgram = 17;
  a().Param = Distinct(2);
  a().ChangeMode = true;
  Load(folder_ / "Live.hsb");
  EXPECT_EQ(a().ProgramTable, memory);
  EXPECT_EQ(a().ProgramNames, names);
  EXPECT_EQ(a().CurrentProgram, 0);
  EXPECT_EQ(a().Param, memory[0]);
  EXPECT_FALSE(a().ChangeMode);
  EXPECT_EQ(Row(4), "Bank file: Live.hsb");
  EXPECT_EQ(Row(0), "Prog 000: Bank 100 #0");
  EXPECT_EQ(Display().Menu->Child(0)->Text(), "Program 000: Bank 100 #0");
  // The remembered path is the folder that holds the file, not the file itself.
  EXPECT_EQ(a().LastLoadedBankPath, platform::FolderItem(folder_));
  EXPECT_EQ(a().ProgramTextTable[programs::kEditBufferEntry],
            programs::FormatValuesLine(memory[0]) + "\n");
  ExpectImageFollowsMemory();
}

// A line's position decides its meaning, so names that copy the header stay names. An empty values
// line loads as all zeros, and "5 6" sets only the first two values.
TEST_F(BankFile, NamesThatLookLikeTheHeaderShortLinesAndOtherLineEnds) {
  std::vector<std::string> lines;
  for (int p = 0; p < kProgramCount; ++p) {
    lines.push_back(p == 0   ? "HALVO_SYNTH_BANK_FILE_V1.0"
                    : p == 1 ? "xHALVO_SYNTH_BANK_FILE_V1.0"
                             : "p" + std::to_string(p));
    lines.push_back(p == 2 ? "" : p == 3 ? "5 6" : programs::FormatValuesLine(Distinct(p)));
  }
  std::string crlf;
  for (const std::string& line : Lines(Bank(lines))) crlf += line + "\r\n";
  // The final CRLF is dropped, so this text ends without a line end.
  crlf.resize(crlf.size() - 2);
  // The same bank is loaded as plain text, as CRLF text after a UTF-8 byte order mark, and with
  // text after the last line end, which is ignored.
  for (const std::string& text : {Bank(lines), "\xEF\xBB\xBF" + crlf, Bank(lines) + "ignored"}) {
    FillMemory(9);
    Load(Put("odd.hsb", text));
    EXPECT_EQ(a().ProgramNames[0], "HALVO_SYNTH_BANK_FILE_V1.0");
    EXPECT_EQ(a().ProgramNames[1], "xHALVO_SYNTH_BANK_FILE_V1.0");
    EXPECT_EQ(a().ProgramNames[127], "p127");
    EXPECT_EQ(a().ProgramTable[1], Distinct(1));
    EXPECT_EQ(a().ProgramTable[2], ParamSet{});
    ParamSet short3{};
    short3[0] = 5;
    short3[1] = 6;
    EXPECT_EQ(a().ProgramTable[3], short3);
    EXPECT_EQ(a().ProgramTable[127], Distinct(127));
    EXPECT_EQ(Row(4), "Bank file: odd.hsb");
  }
}

TEST_F(BankFile, WhatIsNotABankChangesNothingButTheFolder) {
  std::vector<std::string> lines;
  for (int p = 0; p < kProgramCount; ++p) {
    lines.push_back("n");
    lines.push_back("1 ");
  }
  const std::string good = Bank(lines);
  const fs::path sub = folder_ / "sub";
  fs::create_directory(sub);
  MakeSparseFile(sub / "big.hsb");
  MakeFifo(sub / "pipe.hsb");
  // The header is 26 characters, so substr(26) keeps its line end under the program-file header.
  // Dropping 3 characters removes the last "1 " line, which leaves 256 lines.
  const std::vector<fs::path> cases = {
      Put("256.hsb", good.substr(0, good.size() - 3)),
      Put("258.hsb", good + "x\n"),
      Put("open.hsb", good.substr(0, good.size() - 1)),
      Put("header.hsb", "HALVO_SYNTH_PROGRAM_FILE_V1.0" + good.substr(26)),
      Put("empty.hsb", ""),
      sub / "missing.hsb",
      sub,
      sub / "big.hsb",
      sub / "pipe.hsb",
  };
  FillMemory(5);
  a().CurrentProgram = 9;
  a().Param = Distinct(900);
  const auto memory = a().ProgramTable;
  const auto names = a().ProgramNames;
  const auto image = a().ProgramTextTable;
  for (const fs::path& path : cases) {
    SCOPED_TRACE(path.filename().string());
    // The folder and row 4 are reset each time, so each case's result is its own.
    a().LastLoadedBankPath.reset();
    a().ShowDisplayMessage(4, " ");
    Load(path);
    EXPECT_EQ(Row(4), "Error: wrong file format");
    // Even a refused file records its parent folder.
    EXPECT_EQ(a().LastLoadedBankPath, platform::FolderItem(path).Parent());
    EXPECT_EQ(a().ProgramTable, memory);
    EXPECT_EQ(a().ProgramNames, names);
    EXPECT_EQ(a().ProgramTextTable, image);
    EXPECT_EQ(a().Param, Distinct(900));
    EXPECT_EQ(a().CurrentProgram, 9);
  }
}

TEST_F(BankFile, ASaveThatCannotWriteSaysSo) {
  // A directory holds the target name, so writing fails, yet the name and folder are still
  // remembered.
  fs::create_directory(folder_ / "Taken.hsb");
  AnswerDialogs(folder_ / "Taken.hsb");
  a().SaveBankFile();
  EXPECT_EQ(Row(4), "Error: failed to save bank");
  EXPECT_EQ(a().LastSavedBankFileName, "Taken");
  EXPECT_EQ(a().LastSavedBankPath, platform::FolderItem(folder_));
}

TEST_F(BankFile, ACancelledDialogChangesNothing) {
  // A nullopt answer cancels both dialogs: two requests are made, and the row, the default name
  // and StopAction stay as they were.
  AnswerDialogs(std::nullopt);
  a().ShowDisplayMessage(4, "before");
  a().SaveBankFile();
  a().LoadBankFile(std::nullopt);
  EXPECT_EQ(requests_.size(), 2u);
  EXPECT_EQ(requests_[1].title, "Select a Halvo Bank file (.hsb)");
  EXPECT_EQ(Row(4), "before");
  EXPECT_EQ(a().LastSavedBankFileName, "My Halvo Bank");
  EXPECT_FALSE(a().StopAction);
}

}  // namespace
