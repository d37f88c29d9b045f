// Renaming without replacing: the rename happens, or nothing changes.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>

#include "PlatformTestSupport.h"
#include "platform/FileRename.h"

namespace {

using platform::FolderItem;

// Reads the whole file in binary mode, so content comparisons see the exact bytes.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class FileRenameTest : public ::testing::Test {
 protected:
  void Put(const std::string& name, const std::string& text) {
    std::ofstream(temp_.path() / name, std::ios::binary) << text;
  }
  // Builds items inside the test's temporary folder, which TempFolder provides.
  FolderItem Item(const std::string& name) const { return FolderItem(temp_.path() / name); }

  platform_test::TempFolder temp_;
};

TEST_F(FileRenameTest, FilesAndFoldersMoveToAFreeName) {
  Put("prefs.txt", "kept");
  // The target name is free, so the file moves and keeps its content.
  platform::RenameWithoutReplacing(Item("prefs.txt"), Item("prefs.txt.kept-1"));
  EXPECT_EQ(temp_.Names(), std::vector<std::string>{"prefs.txt.kept-1"});
  EXPECT_EQ(Slurp(temp_.path() / "prefs.txt.kept-1"), "kept");

  std::filesystem::create_directory(temp_.path() / "folder");
  platform::RenameWithoutReplacing(Item("folder"), Item("folder.kept"));
  EXPECT_TRUE(std::filesystem::is_directory(temp_.path() / "folder.kept"));
}

TEST_F(FileRenameTest, ATakenNameIsNeverReplaced) {
  Put("new", "new");
  Put("old", "old");
  try {
    // Both names exist, so the call must throw with errno EEXIST and leave both files unchanged.
    platform::RenameWithoutReplacing(Item("new"), Item("old"));
    FAIL() << "renamed over an existing file";
  } catch (const platform::IOException& error) {
    EXPECT_EQ(error.ErrorNumber(), EEXIST);
  }
  EXPECT_EQ(Slurp(temp_.path() / "new"), "new");
  EXPECT_EQ(Slurp(temp_.path() / "old"), "old");
}

TEST_F(FileRenameTest, NothingToRenameOrNoPlaceIsAnError) {
  // A missing source, a target folder that does not exist, and an empty FolderItem each throw
  // IOException; the final listing shows that nothing was created or moved.
  EXPECT_THROW(platform::RenameWithoutReplacing(Item("missing"), Item("x")), platform::IOException);
  Put("file", "f");
  EXPECT_THROW(platform::RenameWithoutReplacing(Item("file"), Item("no/such/folder/x")),
               platform::IOException);
  EXPECT_THROW(platform::RenameWithoutReplacing(FolderItem(), Item("x")), platform::IOException);
  EXPECT_EQ(temp_.Names(), std::vector<std::string>{"file"});
}

}  // namespace
