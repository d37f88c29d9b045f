// Whole-file text reading and the atomic write: the old file survives every
// failed write, no temporary file stays behind, and line ends split as the
// file formats count them.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "PlatformTestSupport.h"
#include "platform/TextFile.h"

namespace {

namespace fs = std::filesystem;
using platform::FolderItem;
using platform::IOException;
using platform::ReadTextFile;
using platform::SplitLines;
using platform::WriteTextFile;
using platform_test::TempFolder;

// Reads the whole file in binary, so line ends are compared byte for byte.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The temporary stream is flushed and closed at the end of the statement, before anything reads
// the file back.
void Put(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(SplitLines, CountsFieldsAsTheFileFormatsDo) {
  using Lines = std::vector<std::string>;
  // n line feeds always give n + 1 fields, so a trailing line feed yields a final empty field. A
  // carriage return is dropped only when a line feed follows it directly.
  const std::vector<std::pair<std::string, Lines>> cases = {
      {"", {""}},
      {"one", {"one"}},
      {"one\n", {"one", ""}},
      {"one\ntwo\n", {"one", "two", ""}},
      {"one\r\ntwo\r\n", {"one", "two", ""}},
      {"one\r\ntwo\nthree", {"one", "two", "three"}},
      {"\n\n", {"", "", ""}},
      {"\r\n", {"", ""}},
      // A carriage return not followed by a line feed is text.
      {"a\rb\n", {"a\rb", ""}},
      {"tail\r", {"tail\r"}},
      {"x\r\r\n", {"x\r", ""}},
  };
  for (const auto& [text, lines] : cases) {
    SCOPED_TRACE(::testing::PrintToString(text));
    EXPECT_EQ(SplitLines(text), lines);
  }
}

// The text holds a CRLF, multibyte UTF-8 and trailing spaces, none of which may be translated.
TEST(ReadTextFile, ReturnsTheBytesUnchanged) {
  TempFolder temp;
  const std::string text = "HALVO_SYNTH_PROGRAM_FILE_V1.0\r\nCaf\xC3\xA9 \xE2\x99\xAF\n1 -2 \n";
  Put(temp.path() / "p.hsp", text);
  EXPECT_EQ(ReadTextFile(FolderItem(temp.path() / "p.hsp")), text);
  Put(temp.path() / "empty.txt", "");
  EXPECT_EQ(ReadTextFile(FolderItem(temp.path() / "empty.txt")), "");
}

TEST(ReadTextFile, FailuresThrowAnIOExceptionOfTheNilKind) {
  TempFolder temp;
  Put(temp.path() / "big.txt", std::string(100, 'x'));
  ASSERT_EQ(::mkfifo((temp.path() / "pipe").c_str(), 0600), 0);
  // Every case is read with a limit of 99 bytes, so the 100-byte file is one byte too many and
  // fails with EFBIG. An empty path fails as a missing file.
  const std::vector<std::pair<fs::path, int>> cases = {
      {temp.path() / "missing.txt", ENOENT}, {temp.path(), EISDIR},
      {temp.path() / "pipe", EINVAL},  // refused at once, never waits for a writer
      {temp.path() / "big.txt", EFBIG},      {fs::path(), ENOENT},
  };
  for (const auto& [path, error] : cases) {
    SCOPED_TRACE(path.string());
    try {
      ReadTextFile(FolderItem(path), 99);
      ADD_FAILURE() << "no exception";
    } catch (const platform::NilObjectException& caught) {
      const auto* io = dynamic_cast<const IOException*>(&caught);
      ASSERT_NE(io, nullptr);
      EXPECT_EQ(io->ErrorNumber(), error);
    }
  }
}

class WriteTextFileTest : public ::testing::Test {
 protected:
  // The target name is fixed, and each test gets its own temporary folder.
  fs::path Target() const { return temp_.path() / "Halvo_Synth_Preferences.txt"; }
  TempFolder temp_;
};

TEST_F(WriteTextFileTest, CreatesAndReplacesLeavingOnlyTheTarget) {
  WriteTextFile(FolderItem(Target()), "first\n");
  EXPECT_EQ(Slurp(Target()), "first\n");
  // Replacing a 200000-byte file with an empty one must truncate it fully, with no old bytes left
  // behind.
  const std::string longer(200000, 'y');
  WriteTextFile(FolderItem(Target()), longer);
  EXPECT_EQ(Slurp(Target()), longer);
  WriteTextFile(FolderItem(Target()), "");
  EXPECT_EQ(Slurp(Target()), "");
  // Only the target remains, so no temporary survives a successful write.
  EXPECT_EQ(temp_.Names(), std::vector<std::string>{Target().filename().string()});
}

TEST_F(WriteTextFileTest, AReplacedFileKeepsItsPermissions) {
  Put(Target(), "old");
  // Mode 0640 must carry over to the replacement file.
  fs::permissions(Target(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  WriteTextFile(FolderItem(Target()), "new");
  EXPECT_EQ(fs::status(Target()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(WriteTextFileTest, WritesThroughASymbolicLink) {
  const fs::path real = temp_.path() / "real.txt";
  Put(real, "old");
  fs::create_symlink(real, Target());
  WriteTextFile(FolderItem(Target()), "new");
  // The link itself stays, and the file it points to receives the new text.
  EXPECT_TRUE(fs::is_symlink(Target()));
  EXPECT_EQ(Slurp(real), "new");
}

TEST_F(WriteTextFileTest, AWriteThatFailsMidwayLeavesTheOldFile) {
  // The file-size limit makes the kernel refuse the write after a few
  // bytes, as a full disk would.
  Put(Target(), "the old preferences\n");
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Ignoring SIGXFSZ makes the over-limit write fail with EFBIG instead of ending the process.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Eight bytes lets the write start and then fail partway through the 4096 bytes.
  small.rlim_cur = 8;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  int error = 0;
  try {
    WriteTextFile(FolderItem(Target()), std::string(4096, 'n'));
  } catch (const IOException& caught) {
    error = caught.ErrorNumber();
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(error, EFBIG);
  EXPECT_EQ(Slurp(Target()), "the old preferences\n");
  EXPECT_EQ(temp_.Names(), std::vector<std::string>{Target().filename().string()});
}

TEST_F(WriteTextFileTest, ARenameThatFailsLeavesTheOldItemAndNoTemporary) {
  // A folder stands where the file should go: everything but the rename works.
  fs::create_directory(Target());
  Put(Target() / "inside", "kept");
  // The directory is not empty, so replacing it fails at the rename, after the temporary has been
  // written.
  EXPECT_THROW(WriteTextFile(FolderItem(Target()), "text"), IOException);
  EXPECT_EQ(Slurp(Target() / "inside"), "kept");
  EXPECT_EQ(temp_.Names(), std::vector<std::string>{Target().filename().string()});
}

TEST_F(WriteTextFileTest, AMissingFolderThrows) {
  EXPECT_THROW(WriteTextFile(FolderItem(temp_.path() / "no" / "file.txt"), "x"), IOException);
  // A default FolderItem has no path and must also throw.
  EXPECT_THROW(WriteTextFile(FolderItem(), "x"), IOException);
  EXPECT_TRUE(temp_.Names().empty());
}

TEST_F(WriteTextFileTest, AReadOnlyFolderThrowsAndKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  Put(Target(), "old");
  // Read and search only: the old file can still be read, but no new entry, such as a temporary,
  // can be made.
  fs::permissions(temp_.path(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_THROW(WriteTextFile(FolderItem(Target()), "new"), IOException);
  // Write permission is restored before reading back, so the folder can be cleaned up afterwards.
  fs::permissions(temp_.path(), fs::perms::owner_all);
  EXPECT_EQ(Slurp(Target()), "old");
  EXPECT_EQ(temp_.Names(), std::vector<std::string>{Target().filename().string()});
}

TEST_F(WriteTextFileTest, ALongNameStillFindsRoomForItsTemporary) {
  // A name of 254 bytes, close to the usual 255-byte limit on one name, so a temporary named by
  // adding more than one byte to it would not fit.
  const fs::path target = temp_.path() / (std::string(250, 'n') + ".hsb");
  WriteTextFile(FolderItem(target), "bank");
  EXPECT_EQ(Slurp(target), "bank");
}

TEST_F(WriteTextFileTest, CodesGoOnTheNewFile) {
  if (!platform_test::UserXattrsSupported(temp_.path())) {
    GTEST_SKIP() << "the temporary file system keeps no user extended attributes";
  }
  const FolderItem program(temp_.path() / "Bass.hsp");
  // Codes given with a write are stored on the new file and replace those of the old one.
  WriteTextFile(program, "old", platform::MacCodes{"TEXT", "????"});
  WriteTextFile(program, "new", platform::MacCodes{"HCPR", "HSY0"});
  EXPECT_EQ(program.MacType(), "HCPR");
  EXPECT_EQ(program.MacCreator(), "HSY0");
  // Without codes the new file carries none; the extension decides again.
  WriteTextFile(program, "plain");
  // The plain write stores no codes, so these are what the item reports when it has none stored.
  EXPECT_EQ(program.MacType(), "????");
  EXPECT_EQ(program.MacCreator(), "HSY0");
}

TEST_F(WriteTextFileTest, BadCodesAreRejectedBeforeAnythingIsWritten) {
  Put(Target(), "old");
  // The creator has three characters where four are expected; the checks below show that the error
  // comes before any file is touched.
  EXPECT_THROW(WriteTextFile(FolderItem(Target()), "new", platform::MacCodes{"TEXT", "???"}),
               std::invalid_argument);
  EXPECT_EQ(Slurp(Target()), "old");
  EXPECT_EQ(temp_.Names(), std::vector<std::string>{Target().filename().string()});
}

}  // namespace
