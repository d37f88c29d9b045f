// Program files: saving the edit buffer under the slot's name, loading a
// file into the selected slot, and every file that must be refused.
#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <string>
#include <vector>

#include "ProgramsTestSupport.h"
#include "programs/ProgramText.h"

namespace {

using namespace programs_test;

class ProgramFile : public ProgramsTest {
 protected:
  // The window is opened first, so display rows and the menu exist for the checks.
  ProgramFile() { OpenWindow(); }

  // A program file's text.
  static std::string Text(const std::string& name, const ParamSet& values) {
    // A valid file has exactly three lines (header, name and values), each ending in a line end.
    // Many refusal cases below are built by changing this text.
    return "HALVO_SYNTH_PROGRAM_FILE_V1.0\n" + name + "\n" + programs::FormatValuesLine(values) +
           "\n";
  }
  fs::path Put(const std::string& fileName, const std::string& text) {
    const fs::path path = folder_ / fileName;
    WriteFile(path, text);
    return path;
  }
  // Passing a file skips the dialog; LoadProgramFile(std::nullopt) asks for a file through the
  // dialog instead.
  void Load(const fs::path& path) { a().LoadProgramFile(platform::FolderItem(path)); }
};

TEST_F(ProgramFile, SavingWritesTheEditBufferUnderTheSlotsName) {
  a().CurrentProgram = 5;
  a().Param = Distinct(5);
  a().StoreParamToProgram(5, "Pulse & Co");
  // The edit buffer differs from slot 5, so the file shows it takes the unstored edit, while the
  // slot keeps Distinct(5).
  a().Param = Distinct(6);  // an unstored edit is what is saved
  AnswerDialogs(folder_ / "Test");
  a().SaveProgramFile();

  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].title, "Save current patch as Halvo Program file");
  EXPECT_EQ(requests_[0].prompt, "Program files are saved with the .hsp extension");
  EXPECT_EQ(requests_[0].suggestedName, "Pulse & Co.hsp");
  // Nothing has been saved yet, so the first save dialog starts in the application folder.
  EXPECT_EQ(requests_[0].startFolder, platform::FolderItem::ApplicationFolder().Path());
  EXPECT_EQ(ReadFile(folder_ / "Test.hsp"), Text("Pulse & Co", Distinct(6)));
  EXPECT_EQ(Row(4), "Program file saved to disk");
  EXPECT_EQ(a().LastSavedProgramFileName, "Test");
  EXPECT_EQ(a().LastSavedProgramPath, platform::FolderItem(folder_));
  EXPECT_EQ(a().ProgramTable[5], Distinct(5));
  const platform::FolderItem saved(folder_ / "Test.hsp");
  EXPECT_EQ(saved.MacCreator(), "HSY0");
  char type[4] = {};
  // The type is compared only when the 4-byte attribute can be read back, because not every
  // filesystem keeps it.
  if (::getxattr(saved.Path().c_str(), "user.halvo.mactype", type, sizeof type) == 4) {
    EXPECT_EQ(saved.MacType(), "HCPR");
  }

  // The next dialog starts in that folder.
  a().SaveProgramFile();
  // After a save, the next save dialog starts in the folder that was saved to.
  EXPECT_EQ(requests_[1].startFolder, folder_);
}

TEST_F(ProgramFile, TheFileNameIsTheStemWithTheProgramExtension) {
  struct Case {
    const char* typed;
    const char* written;
    const char* stem;
  };
  // Everything from the first dot onward is replaced: "Bass.old.txt" is written as "Bass.hsp" with
  // stem "Bass", and ".x" becomes ".hsp" with an empty stem.
  for (const Case& c : {Case{"Bass", "Bass.hsp", "Bass"}, Case{"Bass.old.txt", "Bass.hsp", "Bass"},
                        Case{".x", ".hsp", ""}}) {
    AnswerDialogs(folder_ / c.typed);
    a().SaveProgramFile();
    EXPECT_TRUE(fs::exists(folder_ / c.written)) << c.typed;
    EXPECT_FALSE(fs::exists(folder_ / c.typed)) << c.typed;
    EXPECT_EQ(a().LastSavedProgramFileName, c.stem);
  }
}

TEST_F(ProgramFile, ASaveThatCannotWriteSaysSoAndKeepsTheNewFolder) {
  // A folder that already has the target file's name makes the write fail. The stem and folder are
  // still recorded.
  fs::create_directory(folder_ / "Taken.hsp");  // a folder where the file would go
  AnswerDialogs(folder_ / "Taken");
  a().SaveProgramFile();
  EXPECT_EQ(Row(4), "Error: failed to save program");
  EXPECT_EQ(a().LastSavedProgramFileName, "Taken");
  EXPECT_EQ(a().LastSavedProgramPath, platform::FolderItem(folder_));

  // When the chosen parent folder does not exist, the save fails, but that folder is still
  // remembered for the next dialog.
  AnswerDialogs(folder_ / "missing" / "x.hsp");
  a().SaveProgramFile();
  EXPECT_EQ(Row(4), "Error: failed to save program");
  EXPECT_EQ(a().LastSavedProgramPath, platform::FolderItem(folder_ / "missing"));
}

TEST_F(ProgramFile, ASavedFileLoadsIntoTheSelectedSlotUnedited) {
  a().CurrentProgram = 2;
  a().Param = Distinct(2);
  a().StoreParamToProgram(2, "Saved sound");
  AnswerDialogs(folder_ / "Saved");
  a().SaveProgramFile();

  a().CurrentProgram = 40;
  a().Param = {};
  // Slot 40 is selected and the edited mark is set, so the load is shown to fill the selected slot
  // and to clear the mark.
  a().ChangeMode = true;
  requests_.clear();
  AnswerDialogs(folder_ / "Saved.hsp");
  a().LoadProgramFile(std::nullopt);

  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].title, "Select a Halvo Program file (.hsp)");
  EXPECT_EQ(requests_[0].nameFilters, std::vector<std::string>{"HalvoProgram (*.hsp)"});
  EXPECT_EQ(a().Param, Distinct(2));
  EXPECT_EQ(a().ProgramTable[40], Distinct(2));
  EXPECT_EQ(a().ProgramNames[40], "Saved sound");
  EXPECT_EQ(a().CurrentProgram, 40);
  EXPECT_FALSE(a().ChangeMode);
  EXPECT_EQ(Row(4), "Prog file: Saved.hsp");
  EXPECT_EQ(Row(0), "Prog 040: Saved sound");
  EXPECT_EQ(a().LastLoadedProgramPath, platform::FolderItem(folder_));
  EXPECT_EQ(a().ProgramTextTable[programs::kEditBufferEntry],
            programs::FormatValuesLine(Distinct(2)) + "\n");
  ExpectImageFollowsMemory();
}

TEST_F(ProgramFile, NamesThatLookLikeTheHeaderAndOtherLineEndsLoadAsWritten) {
  const std::vector<std::string> names = {
      "HALVO_SYNTH_PROGRAM_FILE_V1.0", "xHALVO_SYNTH_PROGRAM_FILE_V1.0", "", std::string(60, 'n')};
  for (const std::string& name : names) {
    Load(Put("p.hsp", Text(name, Distinct(8))));
    EXPECT_EQ(a().ProgramNames[0], name);
    EXPECT_EQ(a().ProgramTable[0], Distinct(8));
  }
  std::string crlf = Text("Windows", Distinct(9));
  // Each CR is inserted before its LF; starting the next search at at + 2 skips both bytes, so no
  // line end is found twice.
  for (std::size_t at = crlf.find('\n'); at != std::string::npos; at = crlf.find('\n', at + 2)) {
    crlf.insert(at, "\r");
  }
  Load(Put("crlf.hsp", "\xEF\xBB\xBF" + crlf));
  EXPECT_EQ(a().ProgramNames[0], "Windows");
  EXPECT_EQ(a().ProgramTable[0], Distinct(9));

  // Text after the last line end is ignored, but an extra terminated line (the "fourth line" case
  // below) is refused.
  Load(Put("trailing.hsp", Text("Tail", Distinct(10)) + "text after the last line end"));
  EXPECT_EQ(a().ProgramNames[0], "Tail");
  EXPECT_EQ(a().Param, Distinct(10));

  // 40000 wraps to 40000 - 65536 = -25536, 1.5 rounds to 2, and abc reads as 0. The tab and the CR
  // in the name each become a space.
  Load(Put("ctrl.hsp", "HALVO_SYNTH_PROGRAM_FILE_V1.0\nA\tB\rC\n40000 1.5 abc\n"));
  EXPECT_EQ(a().ProgramNames[0], "A B C");
  EXPECT_EQ(a().Param[0], -25536);
  EXPECT_EQ(a().Param[1], 2);
  EXPECT_EQ(a().Param[2], 0);
}

TEST_F(ProgramFile, WhatIsNotAProgramFileChangesNothingButTheFolder) {
  const std::string good = Text("Good", Distinct(1));
  const fs::path sub = folder_ / "sub";
  fs::create_directory(sub);
  struct Case {
    const char* what;
    fs::path path;
  };
  std::vector<Case> cases = {
      {"no last line end", Put("a.hsp", good.substr(0, good.size() - 1))},
      {"a fourth line", Put("b.hsp", good + "more\n")},
      {"another header", Put("c.hsp", "HALVO_SYNTH_BANK_FILE_V1.0" + good.substr(29))},
      {"lower case", Put("d.hsp", "halvo_synth_program_file_v1.0" + good.substr(29))},
      {"empty", Put("e.hsp", "")},
      {"lone CR", Put("f.hsp", "HALVO_SYNTH_PROGRAM_FILE_V1.0\rGood\r1 \r")},
      {"missing", sub / "missing.hsp"},
      {"a folder", sub},
      {"over the size limit", sub / "big.hsp"},
      {"a named pipe", sub / "pipe.hsp"},
  };
  MakeSparseFile(sub / "big.hsp");
  MakeFifo(sub / "pipe.hsp");
  a().Param = Distinct(77);
  a().CurrentProgram = 3;
  const auto programs = a().ProgramTable;
  const auto names = a().ProgramNames;
  const auto image = a().ProgramTextTable;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder and row 4 are reset for each case, so every expectation reflects this case alone.
    a().LastLoadedProgramPath.reset();
    Display().SingleLine.clear();
    a().ShowDisplayMessage(4, " ");
    Load(c.path);
    EXPECT_EQ(Row(4), "Error: wrong file format");
    // Even a refused load sets the folder to the chosen file's parent, for the next dialog.
    EXPECT_EQ(a().LastLoadedProgramPath, platform::FolderItem(c.path).Parent());
    EXPECT_EQ(a().Param, Distinct(77));
    EXPECT_EQ(a().ProgramTable, programs);
    EXPECT_EQ(a().ProgramNames, names);
    EXPECT_EQ(a().ProgramTextTable, image);
  }
}

TEST_F(ProgramFile, ACancelledDialogChangesNothing) {
  AnswerDialogs(std::nullopt);
  const auto folder = a().LastLoadedProgramPath;
  a().ShowDisplayMessage(4, "before");
  a().LoadProgramFile(std::nullopt);
  a().SaveProgramFile();
  // Both dialogs were asked, and cancelling either one changes no message, folder or name.
  EXPECT_EQ(requests_.size(), 2u);
  EXPECT_EQ(Row(4), "before");
  EXPECT_EQ(a().LastLoadedProgramPath, folder);
  EXPECT_EQ(a().LastSavedProgramFileName, "");
  EXPECT_FALSE(a().StopAction);
}

}  // namespace
