// The start-up read of the preferences file: what a valid file restores,
// what every unusable file leads to, and that nothing stored is ever lost.
#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../support/HostilePitchInputs.h"
#include "ProgramsTestSupport.h"
#include "platform/ApplicationBase.h"
#include "platform/IOException.h"
#include "platform/SystemLog.h"
#include "programs/PreferencesFile.h"
#include "programs/ProgramText.h"
#include "programs/ReceiveChannel.h"

namespace {

using namespace programs_test;

bool XattrsSupported(const fs::path& folder) {
  const fs::path probe = folder / ".probe";
  WriteFile(probe, "x");
  // setxattr returns 0 on success. Where the filesystem does not support user attributes the call
  // fails, and the type and creator checks below are skipped.
  const bool supported = ::setxattr(probe.c_str(), "user.halvo.probe", "1", 1, 0) == 0;
  fs::remove(probe);
  return supported;
}

class PreferencesReader : public ProgramsTest {
 protected:
  // A text the preferences writer would write, from a memory with every
  // value set and the header given.
  std::string StoredText(const programs::PreferencesHeader& header) {
    // Each slot gets its own distinct values and name, so any slot read back into the wrong place
    // fails the comparison with memory_.
    for (int p = 0; p < kProgramCount; ++p) {
      a().Param = Distinct(p);
      a().StoreParamToProgram(p, "Stored " + std::to_string(p));
    }
    a().Param = Distinct(500);
    // The rows written between the two swaps are what the stored file carries as the custom
    // tuning. For example, row 70 gets 100 + 70 * 1.5 = 205, the value the tests read back.
    a().SwapTuning(false, false);
    for (int r = 0; r < kTuningRows; ++r) a().TuningTable[r][0] = 100.0 + r * 1.5;
    a().CustomTuningName = "Pelog 7";
    a().SwapTuning(true, false);
    a().LastLoadedBankPath = platform::FolderItem(folder_);
    // The text image is refreshed without a header of its own. The header line is formatted from
    // the argument instead, so each test can choose its fields freely.
    a().ParamToTextSingle(-1, false);
    const std::string text = programs::FormatHeaderLine(header) + "\n" + a().GetParamStringAll();
    // Memory and names are captured before Restart, so the read starts from a fresh App and only
    // the file can bring them back.
    memory_ = a().ProgramTable;
    names_ = a().ProgramNames;
    Restart();
    return text;
  }

  void Read() {
    // ReadPreferencesFile expects the opening state to be in place first, so every read in these
    // tests goes through this helper.
    start_up_testing::ProvideOpeningState(a());
    a().ReadPreferencesFile();
  }

  // What every missing or unusable file leads to.
  void ExpectFirstStart() {
    ASSERT_TRUE(a().RivurAvoru);
    EXPECT_TRUE(a().RivurAvoru->Visible());
    EXPECT_EQ(Row(4), "Welcome to the Halvo Corvent!");
    EXPECT_EQ(Row(0), "Prog 000: Pulseboard");
    EXPECT_EQ(a().ProgramNames[63], "Cheap rotorcraft");
    EXPECT_EQ(a().ProgramNames[64], "<No name assigned>");
    EXPECT_EQ(a().CurrentProgram, 0);
    EXPECT_EQ(a().Param, a().ProgramTable[0]);
    const int width = platform::ApplicationBase::ScreenWidth();
    const int height = platform::ApplicationBase::ScreenHeight();
    // The window is centred and rounded down. For example, a screen 1080 high gives floor((1080 -
    // 590) / 2) = 245.
    EXPECT_EQ(a().RivurAvoru->Top(), static_cast<int>(std::floor((height - 590) / 2.0)));
    EXPECT_EQ(a().RivurAvoru->Left(), static_cast<int>(std::floor((width - 851) / 2.0)));
  }

  // The files kept aside in the Preferences folder.
  std::vector<fs::path> KeptAside() {
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(config_)) {
      // rfind with position 0 can only match at the start of the name, so this is a prefix test.
      // Each kept file carries a suffix after this prefix.
      if (entry.path().filename().string().rfind("Halvo_Synth_Preferences.txt.kept-", 0) == 0) {
        kept.push_back(entry.path());
      }
    }
    return kept;
  }

  std::array<ParamSet, kProgramCount> memory_{};
  std::array<std::string, kProgramCount> names_{};
};

TEST_F(PreferencesReader, AFirstStartWritesTheDefaultTextAndLoadsThePresets) {
  Read();
  ExpectFirstStart();
  // The default text is written out on a first start, but it is not kept aside, because there was
  // no earlier file.
  EXPECT_EQ(ReadFile(PreferencesPath()), a().DefaultPreferences);
  EXPECT_TRUE(KeptAside().empty());
  // Only checked where the probe shows that extended attributes can be written in the config
  // folder.
  if (XattrsSupported(config_)) {
    const platform::FolderItem file(PreferencesPath());
    EXPECT_EQ(file.MacType(), "TEXT");
    EXPECT_EQ(file.MacCreator(), "????");
  }

  // The default text is never valid: the next start is a first start again,
  // and nothing is kept aside for it.
  Restart();
  Read();
  ExpectFirstStart();
  EXPECT_TRUE(KeptAside().empty());
}

TEST_F(PreferencesReader, AStoredFileRestoresEverythingItHolds) {
  // As the expectations below show, the fields set the current program (12), the window's top
  // (105) and left (-26), the custom tuning (on) and the receive channel (10).
  WriteFile(PreferencesPath(), StoredText({12, 105, -26, true, 10}));
  Read();

  ASSERT_TRUE(a().RivurAvoru);
  EXPECT_TRUE(a().RivurAvoru->Visible());
  EXPECT_EQ(a().ProgramTable, memory_);
  EXPECT_EQ(a().ProgramNames, names_);
  EXPECT_EQ(a().Param, Distinct(500));
  EXPECT_EQ(a().CurrentProgram, 12);
  EXPECT_EQ(programs::ReceiveChannel(a()), 10);
  EXPECT_TRUE(a().CustomTuning);
  EXPECT_EQ(a().CurrentTuningName, "Pelog 7");
  EXPECT_EQ(a().TuningTable[70][0], 205.0);
  // The shadow table also holds the custom row, so a later swap does not lose it.
  EXPECT_EQ(a().TuningTableShadow[70][0], 205.0);
  EXPECT_EQ(a().LastLoadedBankPath, platform::FolderItem(folder_));
  EXPECT_EQ(a().RivurAvoru->Top(), 105);
  EXPECT_EQ(a().RivurAvoru->Left(), -26);
  // A restored file shows no welcome text in row 4; only a first start shows it.
  EXPECT_NE(Row(4), "Welcome to the Halvo Corvent!");
  ExpectImageFollowsMemory();
  // The file is read, not written.
  EXPECT_TRUE(KeptAside().empty());
}

// A hand-edited file holds frequencies no key can play: they are capped as
// a tuning file's values are, and the bend limits stay within range.
TEST_F(PreferencesReader, StoredFrequenciesAreCappedAsATuningFilesAre) {
  std::string text = StoredText({0, 105, -26, true, 1});
  struct Field {
    int row;
    const char* text;
    double hertz;
  };
  // The huge value and 250000 are both capped at 192000. 191999.5 is below the cap and stays as
  // written, and 0.001 is kept, not raised.
  const Field fields[] = {{133, hostile_pitch::kHugeFrequency.data(), 192000.0},
                          {134, "250000", 192000.0},
                          {135, "191999.5", 191999.5},
                          {136, "1e-3", 0.001}};
  for (const Field& f : fields) {
    text = hostile_pitch::WithTuningField(text, programs::kTuningEntry, f.row, f.text);
  }
  WriteFile(PreferencesPath(), text);
  Read();
  ASSERT_TRUE(a().CustomTuning);
  for (const Field& f : fields) EXPECT_EQ(a().TuningTable[f.row][0], f.hertz) << f.text;
  // Row 132 is not edited, so it keeps the stored 100 + 132 * 1.5 = 298.
  EXPECT_EQ(a().TuningTable[132][0], 100.0 + 132 * 1.5);
  for (const auto& row : a().TuningTable) {
    for (const double value : row) EXPECT_TRUE(std::isfinite(value));
  }
}

TEST_F(PreferencesReader, EqualTemperamentPlaysAndTheStoredTuningWaitsForTheSwap) {
  // With the custom flag off, equal temperament plays, but the stored custom rows are still read
  // and held for a later swap.
  WriteFile(PreferencesPath(), StoredText({0, 10, 10, false, 0}));
  Read();
  EXPECT_FALSE(a().CustomTuning);
  EXPECT_EQ(a().CurrentTuningName, "12-tone Equal Temp.");
  EXPECT_EQ(a().TuningTable[133][0], a().EqualTemp[133]);
  EXPECT_EQ(programs::ReceiveChannel(a()), 0);
  a().SwapTuning(false, false);
  EXPECT_EQ(a().CurrentTuningName, "Pelog 7");
  EXPECT_EQ(a().TuningTable[70][0], 205.0);
}

TEST_F(PreferencesReader, TheWholeMemoryTravelsThroughTheFile) {
  // What the preferences writer writes (header built now, entries 1..8
  // refreshed) comes back at the next start, meaningless indices included.
  OpenWindow().SetTop(40);
  // The window's position is stored in the file's header and comes back at the next start.
  a().RivurAvoru->SetLeft(50);
  for (int p = 0; p < kProgramCount; ++p) {
    a().Param = Distinct(p + 7);
    // Even slots get a name with an ampersand and bytes above 0x7F; odd slots get an empty name.
    // Both must survive the round trip unchanged.
    a().StoreParamToProgram(p, p % 2 ? "" : "caf\xC3\xA9 & co");
  }
  a().CurrentProgram = 127;
  a().Param = Distinct(3);
  a().ParamToTextSingle(-1, true);
  // The file is written straight from the text image with no header line added, so the header
  // produced by ParamToTextSingle(-1, true) has to be part of GetParamStringAll.
  WriteFile(PreferencesPath(), a().GetParamStringAll());
  const auto memory = a().ProgramTable;
  const auto names = a().ProgramNames;

  Restart();
  Read();
  EXPECT_EQ(a().ProgramTable, memory);
  EXPECT_EQ(a().ProgramNames, names);
  EXPECT_EQ(a().Param, Distinct(3));
  EXPECT_EQ(a().CurrentProgram, 127);
  EXPECT_EQ(a().RivurAvoru->Top(), 40);
  EXPECT_EQ(a().RivurAvoru->Left(), 50);
  EXPECT_EQ(programs::ReceiveChannel(a()), 1);
}

TEST_F(PreferencesReader, LineEndsAndAByteOrderMarkDoNotMatter) {
  const std::string text = StoredText({3, 0, 0, true, 2});
  std::string crlf;
  // Joining the lines with CR LF adds one more line end than the original has, after the last
  // element. Dropping the final two bytes brings the count back, because an extra or unterminated
  // line would make the file invalid.
  for (const std::string& line : Lines(text)) crlf += line + "\r\n";
  crlf.resize(crlf.size() - 2);
  // The second variant is the unchanged LF text with a UTF-8 byte order mark in front of it.
  for (const std::string& variant : {crlf, "\xEF\xBB\xBF" + text}) {
    WriteFile(PreferencesPath(), variant);
    Restart();
    Read();
    EXPECT_EQ(a().ProgramTable, memory_);
    EXPECT_EQ(a().ProgramNames, names_);
    EXPECT_EQ(a().CurrentProgram, 3);
    EXPECT_EQ(programs::ReceiveChannel(a()), 2);
    EXPECT_EQ(a().CurrentTuningName, "Pelog 7");
  }
}

TEST_F(PreferencesReader, AnInvalidFileIsKeptAsideBeforeTheDefaultTextReplacesIt) {
  const std::string stored = StoredText({3, 0, 0, true, 2});
  std::vector<std::string> lines = Lines(stored);
  std::vector<std::string> bareMagic = lines;
  // One variant keeps the magic word but drops its fields, the other changes the version; both
  // also drop the last line element.
  bareMagic[0] = "HALVO_SYNTH_PREFERENCES_V1.0";
  std::vector<std::string> otherMagic = lines;
  otherMagic[0] = "HALVO_SYNTH_PREFERENCES_V2.0 003 00000 00000 CUST 02 ";
  const std::vector<std::string> invalid = {
      stored.substr(0, stored.rfind('\n', stored.size() - 2) + 1),  // 264 lines
      stored + "one more\n",                                        // 266 lines
      stored.substr(0, stored.size() - 1),                          // unterminated
      JoinLines(std::vector<std::string>(bareMagic.begin(), bareMagic.end() - 1)),
      JoinLines(std::vector<std::string>(otherMagic.begin(), otherMagic.end() - 1)),
      "",
      std::string(1000, '\n'),
      std::string(stored).replace(stored.find('\n'), 1, "\r"),  // a lone CR ends no line
  };
  int kept = 0;
  for (const std::string& text : invalid) {
    // kept is increased only after the read, so at this point it is the index of the current case.
    SCOPED_TRACE("case " + std::to_string(kept));
    WriteFile(PreferencesPath(), text);
    Restart();
    Read();
    ExpectFirstStart();
    EXPECT_EQ(ReadFile(PreferencesPath()), a().DefaultPreferences);
    ++kept;
    // Every unusable file has its own new name; none replaces another.
    const std::vector<fs::path> aside = KeptAside();
    // Kept-aside files build up across the cases: after case n there are n + 1 of them. That shows
    // no rename reused a name and replaced an earlier file.
    ASSERT_EQ(static_cast<int>(aside.size()), kept);
    bool found = false;
    // Some kept file must hold exactly the text written for this case, so the bytes are moved
    // aside unchanged.
    for (const fs::path& path : aside) found = found || ReadFile(path) == text;
    EXPECT_TRUE(found);
  }
}

TEST_F(PreferencesReader, WhatCannotBeReadIsKeptAsideToo) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const std::vector<Case> cases = {
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"a named pipe", [](const fs::path& p) { MakeFifo(p); }},
      {"a file over the size limit", [](const fs::path& p) { MakeSparseFile(p); }},
      {"a link to nothing", [this](const fs::path& p) { fs::create_symlink(folder_ / "gone", p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Files kept aside by the previous case are removed, so the count of 1 below belongs to this
    // case alone.
    for (const fs::path& old : KeptAside()) fs::remove_all(old);
    fs::remove(PreferencesPath());
    c.make(PreferencesPath());
    // The capture is created before the read, so it sees the message logged while the file is kept
    // aside.
    platform::LogCapture log;
    Restart();
    Read();
    ExpectFirstStart();
    EXPECT_EQ(ReadFile(PreferencesPath()), a().DefaultPreferences);
    EXPECT_EQ(KeptAside().size(), 1u);
    bool logged = false;
    for (const std::string& line : log.lines()) {
      logged = logged || line.rfind("Preferences file kept aside as ", 0) == 0;
    }
    EXPECT_TRUE(logged);
  }
}

TEST_F(PreferencesReader, AFileThatCannotBeKeptAsideIsNotOverwritten) {
  const std::string broken = "HALVO_SYNTH_PREFERENCES_V1.0 hand-edited\n";
  WriteFile(PreferencesPath(), broken);
  programs::SetKeepAsideRenameForTesting(
      [](const platform::FolderItem&, const platform::FolderItem&) {
        // Every rename fails. The reader must then leave the unusable file in place instead of
        // writing the default text over it.
        throw platform::IOException("Cannot rename: Read-only file system", EROFS);
      });
  platform::LogCapture log;
  Read();
  ExpectFirstStart();
  // The hand-edited text is still on disk, even though the start-up itself goes on as a first
  // start.
  EXPECT_EQ(ReadFile(PreferencesPath()), broken);
  const std::vector<std::string> lines = log.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Unable to keep the preferences file aside: Cannot rename: Read-only file "
                      "system"),
            lines.end());
}

TEST_F(PreferencesReader, NamesAlreadyTakenAreSkippedWhenKeepingAside) {
  WriteFile(PreferencesPath(), "first");
  std::vector<std::string> tried;
  programs::SetKeepAsideRenameForTesting(
      [&tried](const platform::FolderItem& from, const platform::FolderItem& to) {
        tried.push_back(to.Name());
        // The first two target names report that they are taken; the third rename is carried out
        // for real.
        if (tried.size() < 3) throw platform::IOException("taken", EEXIST);
        fs::rename(from.Path(), to.Path());
      });
  Read();
  ASSERT_EQ(tried.size(), 3u);
  // Each retry adds a counter to the first name it tried, starting at -2, so the file ends up
  // under the first free name.
  EXPECT_EQ(tried[1], tried[0] + "-2");
  EXPECT_EQ(tried[2], tried[0] + "-3");
  EXPECT_EQ(ReadFile(config_ / tried[2]), "first");
}

TEST_F(PreferencesReader, WithoutAPlaceToWriteStartUpGoesOn) {
  // The configuration folder lies under a regular file.
  const fs::path blocker = folder_ / "blocker";
  WriteFile(blocker, "x");
  // Creating the configuration folder needs a directory under a regular file, so that creation and
  // the write both fail.
  setenv("XDG_CONFIG_HOME", (blocker / "config").c_str(), 1);
  platform::LogCapture log;
  Read();
  ExpectFirstStart();
  bool logged = false;
  for (const std::string& line : log.lines()) {
    logged = logged || line.rfind("Unable to write the preferences file: ", 0) == 0;
  }
  EXPECT_TRUE(logged);
}

TEST_F(PreferencesReader, HostileContentIsTamed) {
  const std::string stored = StoredText({0, 0, 0, true, 1});
  std::vector<std::string> lines = Lines(stored);
  lines.pop_back();
  // Out-of-range fields are clamped: program 300 becomes 127 and channel 40 becomes 16. 99999
  // places the window off every screen.
  lines[0] = "HALVO_SYNTH_PREFERENCES_V1.0 300 99999 99999 CUST 40 ";
  lines[1] = "relative/folder";
  lines[2] = (folder_ / "no longer there").string();
  lines[3] = "";
  // The tab and the 0x01 byte each become a space, giving the tuning name "Name with controls".
  lines[6] =
      "Name\twith\x01"
      "controls";
  lines[7] = "1e999 -5 nan  440 " + std::string("12abc ");
  // The escape byte is replaced by a space; the printable bytes after it are kept.
  lines[programs::NameEntry(4)] = "\x1B[31mred";
  WriteFile(PreferencesPath(), JoinLines(lines));
  // Taken before the read, because every unusable folder line falls back to the application
  // folder.
  const platform::FolderItem here = platform::FolderItem::ApplicationFolder();
  Read();

  ASSERT_TRUE(a().RivurAvoru);
  EXPECT_EQ(a().CurrentProgram, 127);
  EXPECT_EQ(programs::ReceiveChannel(a()), 16);
  // Off every screen: centred on the main one.
  const int width = platform::ApplicationBase::ScreenWidth();
  EXPECT_EQ(a().RivurAvoru->Left(), static_cast<int>(std::floor((width - 851) / 2.0)));
  EXPECT_EQ(a().LastLoadedProgramPath, here);  // no folder in the line
  EXPECT_EQ(a().LastLoadedBankPath, here);     // a folder that is gone
  EXPECT_EQ(a().LastLoadedTuningPath, here);
  EXPECT_EQ(a().CurrentTuningName, "Name with controls");
  EXPECT_EQ(a().ProgramNames[4], " [31mred");
  // The seven fields come from splitting at every single space. 1e999, -5, nan and the empty field
  // between the two spaces each read as 0; 440 stays; 12abc reads as 12; and the empty field after
  // the last space gives 0.
  const std::vector<double> expected = {0, 0, 0, 0, 440, 12, 0};
  for (std::size_t r = 0; r < expected.size(); ++r) EXPECT_EQ(a().TuningTable[r][0], expected[r]);
  for (const auto& row : a().TuningTable) {
    for (const double value : row) EXPECT_TRUE(std::isfinite(value));
  }
  ExpectImageFollowsMemory();

  // Negative numbers at the bottom end.
  lines[0] = "HALVO_SYNTH_PREFERENCES_V1.0 -4 00000 00000 12ET -3 ";
  WriteFile(PreferencesPath(), JoinLines(lines));
  Restart();
  Read();
  EXPECT_EQ(a().CurrentProgram, 0);
  EXPECT_EQ(programs::ReceiveChannel(a()), 0);
}

}  // namespace
