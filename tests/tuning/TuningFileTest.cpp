// Tuning files: reading the keys, the two fill modes, the format errors, and
// loading into the active table with its messages, names and folder.
#include <clocale>
#include <filesystem>
#include <fstream>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "../support/StartUpState.h"
#include "TuningFixture.h"
#include "app/FileTypes.h"
#include "display/DisplayText.h"
#include "display/HalvoDisplay.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/FileType.h"
#include "platform/Resources.h"
#include "tuning/TuningFile.h"

namespace {

namespace fs = std::filesystem;
using tuning::ReadTuningKeys;

// Checked-in tuning files, found through the source folder given by HALVO_TEST_SOURCE_DIR.
const fs::path kData = fs::path(HALVO_TEST_SOURCE_DIR) / "tests/tuning/data";
// The row-4 message for a file that cannot be used.
const Messages kWrongFormat{{4, "Error: wrong file format"}};

// Key 69 is 440 Hz and each key is a semitone: key 60 gives 440 * 2^(-9/12) = 261.6256 Hz.
double EqualKey(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

// The text of a file that starts at key 60 with the 13 equal-tempered keys
// 60..72, in the given mode.
std::string EqualOctave(const std::string& mode) {
  // std::to_string writes six decimals, so these values are close to EqualKey but not equal to it.
  std::string text = "@60\n" + mode + "\n";
  for (int key = 60; key <= 72; ++key) text += std::to_string(EqualKey(key)) + "\n";
  return text;
}

TEST(TuningFileKeys, StartKeyModesCommentsAndClamps) {
  struct Case {
    std::string what;
    std::string text;
    std::vector<std::pair<int, double>> keys;  // key, hertz
  };
  // With one absolute value the key is its own octave, so its neighbours are doubled and halved:
  // 61 gets 880, 59 gets 220. With intervals the ratio between consecutive values repeats, so 100
  // and 200 at keys 60..61 give 400 at key 62 and 50 at key 59. 1e999 overflows to infinity and is
  // clamped to 192000, like 250000.
  const Case cases[] = {
      {"the start key is rounded down", "@60.9\n440\n", {{60, 440.0}, {61, 880.0}, {59, 220.0}}},
      {"the start key number may follow spaces",
       "@ 5\n:intervals\n10\n20\n",
       {{5, 10.0}, {6, 20.0}}},
      {"a second mode line is the value 0",
       "@60\n:absolute\n:intervals\n300\n",
       {{60, 0.0}, {61, 300.0}}},
      {"a value with a comment is ignored whole", "@60\n// a\n300 // b\n  \n310\n", {{60, 310.0}}},
      {"values are clamped to 0..192000",
       "@60\n:intervals\n-5\n250000\n1e999\n",
       {{60, 0.0}, {61, 192000.0}, {62, 192000.0}}},
      {"a text without a number is 0", "@60\n:absolute\nabc\n440\n", {{60, 0.0}, {61, 440.0}}},
      {"a later start-key line is the value 0", "@60\n300\n@61\n", {{60, 300.0}, {61, 0.0}}},
      {"a byte-order mark before the start key", "\xEF\xBB\xBF@60\r\n440\r\n", {{60, 440.0}}},
      {"mode lines ignore case", "@60\n:InTerVals\n100\n200\n", {{62, 400.0}, {59, 50.0}}},
      {"one value without start key lands on key 127, halved by the fill",
       "440\n",
       {{127, 220.0}, {126, 0.0}, {0, 0.0}}},
  };
  for (const auto& c : cases) {
    const auto result = ReadTuningKeys(c.text);
    ASSERT_TRUE(result.ok) << c.what;
    // Accepted texts leave startKeyRejected false.
    EXPECT_FALSE(result.startKeyRejected) << c.what;
    for (const auto& [key, hertz] : c.keys) EXPECT_EQ(result.keys[key], hertz) << c.what;
  }
}

TEST(TuningFileKeys, FormatErrors) {
  struct Case {
    std::string what;
    std::string text;
    bool startKeyRejected;
  };
  // Start keys are rounded down before the range check, so -0.5 becomes -1 and is rejected. The
  // intervals mode needs at least two values; one value gives no step to repeat.
  const Case cases[] = {
      {"an empty file", "", false},
      {"comments only", "// nothing\n\n", false},
      {"values beyond key 127", "@126\n1\n2\n3\n", false},
      {"a second value before the start key", "440\n450\n", false},
      {"a start key below 0", "@-1\n440\n", true},
      {"a start key above 127", "@128\n440\n", true},
      {"a start key above 127 and no value", "@128\n", true},
      {"a start key below 0 and no value", "@-0.5\n:intervals\n", true},
      {"intervals without a value", ":intervals\n", false},
      {"intervals with one value", "@60\n:intervals\n440\n", false},
  };
  for (const auto& c : cases) {
    const auto result = ReadTuningKeys(c.text);
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_EQ(result.startKeyRejected, c.startKeyRejected) << c.what;
  }
}

TEST(TuningFileKeys, FullKeyboardStopsAfterTheLastKey) {
  std::string text = "@0\n";
  for (int key = 0; key < 128; ++key) text += std::to_string(100 + key) + "\n";
  // Reading stops at key 127: a further line is never looked at.
  text += "999\n";
  const auto result = ReadTuningKeys(text);
  ASSERT_TRUE(result.ok);
  for (int key = 0; key < 128; ++key) EXPECT_EQ(result.keys[key], 100 + key);
}

TEST(TuningFileKeys, OctaveFillsByDoubling) {
  const auto result = ReadTuningKeys(EqualOctave(":absolute"));
  ASSERT_TRUE(result.ok);
  // The 13 values at keys 60..72 form the repeating block, and key 73 starts the next block at
  // twice key 60; key 86 = 60 + 2 * 13 is four times key 60.
  EXPECT_DOUBLE_EQ(result.keys[73], 2 * result.keys[60]);
  EXPECT_DOUBLE_EQ(result.keys[59], result.keys[72] / 2);
  // The pattern repeats every 13 keys.
  EXPECT_DOUBLE_EQ(result.keys[86], 4 * result.keys[60]);
}

TEST(TuningFileKeys, NumbersAreReadInTheCLocaleWhateverTheUsersLocale) {
  // A locale with a decimal comma, for the C library where one is installed
  // and for the C++ library always.
  struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // Copied into a string because the pointer setlocale returns can be overwritten by the next
  // setlocale call.
  const std::string oldC = std::setlocale(LC_ALL, nullptr);
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
    // The first installed comma locale is taken for the C library. If none is installed, the C
    // locale stays, and only the C++ global locale below tests the comma.
    if (std::setlocale(LC_ALL, name) != nullptr) break;
  }
  // locale::global returns the previous global locale, which is kept for restoring.
  const std::locale oldCpp =
      std::locale::global(std::locale(std::locale::classic(), new CommaPoint));

  // "261.5" must read as 261.5 and "277,25" as 277; a comma locale would misread either one.
  const auto result = ReadTuningKeys("@60.9\n:intervals\n261.5\n277,25\n");

  // Both locales are restored before any ASSERT, so a failure cannot leave the rest of the run in
  // the comma locale.
  std::locale::global(oldCpp);
  std::setlocale(LC_ALL, oldC.c_str());
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.keys[60], 261.5);
  EXPECT_EQ(result.keys[61], 277.0);  // "," ends the number
}

class TuningFile : public TuningTest {
 protected:
  TuningFile() {
    a_.InitTuning();
    a_.PitchBendRange[0] = 2;
    a_.CalculateCents();
    // One folder per test, named by the random seed and the test's name, so tests that write files
    // do not share a folder.
    dir_ = fs::temp_directory_path() /
           ("halvo_tuning_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  // The test folder and everything written in it are removed after each test.
  ~TuningFile() override { fs::remove_all(dir_); }

  platform::FolderItem Write(const std::string& name, const std::string& text) {
    // Binary mode writes line ends and control bytes exactly as given.
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return platform::FolderItem(dir_ / name);
  }
  // Load takes any path, including ones that do not exist, so the missing-file cases go through
  // it.
  void Load(const fs::path& path) { a_.LoadTuningFile(platform::FolderItem(path)); }

  fs::path dir_;
};

TEST_F(TuningFile, IntervalsFileRepeatsItsStepsEverywhere) {
  // Written with Windows line ends.
  Load(kData / "equal_octave_intervals.sgx");
  for (int key = 0; key < kKeyCount; ++key) {
    EXPECT_NEAR(Key(key), EqualKey(key), EqualKey(key) * 1e-9) << key;
  }
  EXPECT_NEAR(Key(60), 261.6255653006, 1e-12);
  // The rows beyond the keyboard are expanded and the cents recalculated.
  EXPECT_NEAR(a_.TuningTable[10][0], Exact(10), Exact(10) * 1e-9);
  EXPECT_NEAR(a_.TuningTable[200][0], Exact(200), Exact(200) * 1e-9);
  // Row 124 is key 60; in equal temperament column 2, two keys up, is 200 cents with bend range 2.
  EXPECT_NEAR(a_.TuningTable[60 + 64][2], 200.0, 1e-6);
  EXPECT_TRUE(a_.CustomTuning);
  EXPECT_EQ(a_.CustomTuningName, "equal_octave_intervals");
  EXPECT_EQ(a_.CurrentTuningName, "equal_octave_intervals");
  EXPECT_EQ(messages_.messages(), (Messages{{4, "Loaded file: equal_octave_intervals.sgx"},
                                            {1, "Tuning: equal_octave_intervals"}}));
  // The folder of the loaded file is remembered, not the file itself.
  EXPECT_EQ(a_.LastLoadedTuningPath, platform::FolderItem(kData));
  // The stash still holds the tuning start-up put there.
  EXPECT_EQ(a_.TuningTableShadow[64][0], a_.EqualTemp[191]);
}

TEST_F(TuningFile, AbsoluteFileRepeatsItsOctave) {
  Load(kData / "equal_octave_absolute.sgx");
  EXPECT_NEAR(Key(60), EqualKey(60), 1e-10);
  EXPECT_NEAR(Key(72), EqualKey(72), 1e-10);
  EXPECT_DOUBLE_EQ(Key(73), 2 * Key(60));
  EXPECT_DOUBLE_EQ(Key(59), Key(72) / 2);
  EXPECT_EQ(a_.CurrentTuningName, "equal_octave_absolute");
}

TEST_F(TuningFile, CommentsModesAndOddLinesAsWritten) {
  Load(kData / "comments_and_modes.sgx");
  EXPECT_EQ(Key(62), 300.0);
  EXPECT_EQ(Key(63), 330.5);
  EXPECT_EQ(Key(64), 363.0);
  EXPECT_EQ(a_.CurrentTuningName, "comments_and_modes");
}

TEST_F(TuningFile, OldMacLineEndsLoad) {
  Load(kData / "mac_line_ends.txt");
  EXPECT_EQ(Key(69), 440.0);
  EXPECT_EQ(Key(70), 880.0);
  EXPECT_EQ(a_.CurrentTuningName, "mac_line_ends");
}

// The program's main window, hidden until Show.
class MainWindow {
 public:
  // Resources are pointed at the build folder before the opening state and the window are set up.
  // The window is registered as app.RivurAvoru of the App under test.
  explicit MainWindow(App& app) : app_(app) {
    platform::Resources::SetFolderForTesting(fs::path(HALVO_TEST_BINARY_DIR) / "Resources");
    start_up_testing::ProvideOpeningState(app_);
    window_ = std::make_shared<RivurAvoruWindow>();
    app_.RivurAvoru = window_;
  }
  ~MainWindow() {
    // Torn down in reverse order: the App lets go of the window first, then the window and the
    // opening state are released and the resource folder is reset.
    app_.RivurAvoru.reset();
    window_.reset();
    start_up_testing::ReleaseOpeningState();
    platform::Resources::SetFolderForTesting(std::nullopt);
  }
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  void Show() { window_->Show(); }
  std::string Row(std::size_t row) const {
    // A display row that does not exist reads as empty text.
    const auto rows = SplitDisplayLines(window_->Display().text);
    return row < rows.size() ? rows[row] : "";
  }

 private:
  App& app_;
  std::shared_ptr<RivurAvoruWindow> window_;
};

TEST_F(TuningFile, UnusableFilesChangeNothing) {
  struct Case {
    std::string what;
    std::string text;
    Messages messages;
  };
  // A start key outside 0..127, the startKeyRejected case, yields the format error twice; the
  // other failures yield it once.
  const Messages twice{{4, "Error: wrong file format"}, {4, "Error: wrong file format"}};
  const Case cases[] = {
      {"empty", "", kWrongFormat},
      {"intervals with one value", "@60\n:intervals\n440\n", kWrongFormat},
      {"only the intervals mode line", ":intervals\n", kWrongFormat},
      {"values beyond key 127", "@127\n1\n2\n", kWrongFormat},
      {"a start key of 128", "@128\n440\n", twice},
  };
  MainWindow window(a_);
  // Shown, so that the error also reaches display row 4.
  window.Show();
  for (const auto& c : cases) {
    messages_.clear();
    const auto before = a_.TuningTable;
    // The same file name is rewritten for each case.
    a_.LoadTuningFile(Write("bad.sgx", c.text));
    EXPECT_EQ(a_.TuningTable, before) << c.what;
    EXPECT_FALSE(a_.CustomTuning) << c.what;
    // The names stay those that InitTuning set.
    EXPECT_EQ(a_.CurrentTuningName, "12-tone Equal Temp.") << c.what;
    EXPECT_EQ(a_.CustomTuningName, "Inverse 12-tone ET") << c.what;
    EXPECT_EQ(messages_.messages(), c.messages) << c.what;
    EXPECT_EQ(window.Row(4), "Error: wrong file format") << c.what;
    // The dialog would start in the file's folder next time all the same.
    EXPECT_EQ(a_.LastLoadedTuningPath, platform::FolderItem(dir_)) << c.what;
  }
}

TEST_F(TuningFile, TheFormatErrorIsShownOnlyWhileTheMainWindowIsVisible) {
  const auto before = a_.TuningTable;
  // No main window, then a hidden one: nothing is shown, and nothing else
  // changes because of it.
  a_.LoadTuningFile(Write("bad.sgx", "@128\n440\n"));
  EXPECT_TRUE(messages_.messages().empty());
  {
    MainWindow window(a_);
    a_.LoadTuningFile(Write("bad.sgx", "@128\n440\n"));
    // A missing file is silent too while the window is hidden.
    Load(dir_ / "missing.sgx");
    EXPECT_TRUE(messages_.messages().empty());
    EXPECT_EQ(window.Row(4), "");
    // The messages of a good file are written all the same.
    a_.LoadTuningFile(Write("good.sgx", "@69\n440\n"));
    EXPECT_EQ(messages_.messages(), (Messages{{4, "Loaded file: good.sgx"}, {1, "Tuning: good"}}));
    EXPECT_EQ(window.Row(4), "Loaded file: good.sgx");
  }
  // good.sgx was applied, so hiding the error did not stop the load.
  EXPECT_NE(a_.TuningTable, before);
}

TEST_F(TuningFile, UnreadableFileReportsTheFormatError) {
  MainWindow window(a_);
  window.Show();
  const auto before = a_.TuningTable;
  // A missing file and a folder named like a tuning file each give the format error once.
  Load(dir_ / "missing.sgx");
  fs::create_directory(dir_ / "folder.sgx");
  Load(dir_ / "folder.sgx");
  EXPECT_EQ(a_.TuningTable, before);
  EXPECT_EQ(messages_.messages(), (Messages{kWrongFormat[0], kWrongFormat[0]}));
}

TEST_F(TuningFile, ControlCharactersInTheFileNameBecomeSpaces) {
  // The name is the file name up to its first dot, so ".v2.sgx" is dropped. The newline and 0x7F
  // become spaces in both the name and the message.
  a_.LoadTuningFile(Write("line\nbreak\x7F.v2.sgx", "@69\n440\n"));
  EXPECT_EQ(a_.CustomTuningName, "line break ");
  EXPECT_EQ(a_.CurrentTuningName, "line break ");
  EXPECT_EQ(messages_.messages(),
            (Messages{{4, "Loaded file: line break .v2.sgx"}, {1, "Tuning: line break "}}));
}

TEST_F(TuningFile, ZeroInsideTheFileLeavesAGapUnexpanded) {
  a_.LoadTuningFile(Write("gap.sgx", "@0\n:intervals\n100\n0\n300\n"));
  // Keys 0 and 2 hold their values, key 1 is undefined; the fill beyond
  // meets the undefined key too, so the table keeps gaps, is not expanded
  // and keeps the cents of the erase.
  EXPECT_EQ(Key(0), 100.0);
  EXPECT_EQ(Key(1), 0.0);
  EXPECT_EQ(a_.TuningTable[64][1], 0.0);
  // Row 0 lies below the keyboard; with no expansion it stays 0.
  EXPECT_EQ(a_.TuningTable[0][0], 0.0);
  EXPECT_TRUE(a_.CustomTuning);
}

TEST_F(TuningFile, TheDialogAsksInTheLastFolderAndCancelChangesNothing) {
  // The dialog is expected to open in this folder.
  a_.LastLoadedTuningPath = platform::FolderItem(dir_);
  const auto file = Write("chosen.sgx", "@69\n440\n");
  std::vector<platform::FileDialogRequest> requests;
  std::optional<fs::path> answer;
  // The hook stands in for the open dialog. It records each request, checks that StopAction is
  // raised while the dialog is open, and returns answer, where nullopt means cancel.
  platform::setFileDialogHook(
      [&](platform::FileDialogKind kind, const platform::FileDialogRequest& request) {
        EXPECT_EQ(kind, platform::FileDialogKind::Open);
        EXPECT_TRUE(a_.StopAction);
        requests.push_back(request);
        return answer;
      });

  const auto before = a_.TuningTable;
  // No path is given, so the dialog is asked; answer is still empty, which is a cancel.
  a_.LoadTuningFile(std::nullopt);
  EXPECT_EQ(a_.TuningTable, before);
  EXPECT_TRUE(messages_.messages().empty());
  // StopAction is lowered again after the dialog, even on cancel.
  EXPECT_FALSE(a_.StopAction);

  answer = file.Path();
  // This time the dialog returns the written file, which loads under its name.
  a_.LoadTuningFile(std::nullopt);
  EXPECT_EQ(a_.CurrentTuningName, "chosen");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].title, "Select a Scaleforge tuning file (.sgx)");
  // The first request starts in the folder held by LastLoadedTuningPath.
  EXPECT_EQ(requests[0].startFolder, dir_);
  // Tuning files and plain text files are offered together.
  EXPECT_EQ(requests[0].nameFilters, (std::vector<std::string>{"sgtx;text (*.sgx *.txt)"}));
}

}  // namespace
