// FolderItem: path forms and names, the well-known folders, and the Mac type
// and creator codes with their fallback by extension.
#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <fstream>

#include "PlatformTestSupport.h"
#include "platform/FolderItem.h"

namespace {

namespace fs = std::filesystem;
using platform::FolderItem;
using platform_test::ScopedEnv;
using platform_test::TempFolder;

struct PathCase {
  std::string text;
  bool empty;
  std::string name;
  std::string displayName;
  std::string parent;  // AbsolutePath of Parent(), "" for none
};

TEST(FolderItemPaths, FromAbsolutePathNamesAndParents) {
  // Trailing slashes, doubled slashes and "." segments are normalised away. The root has no name
  // but displays as "/" and has no parent. Empty and relative texts both give an empty item.
  const std::vector<PathCase> cases = {
      {"/home/user/Bass.hsp", false, "Bass.hsp", "Bass.hsp", "/home/user"},
      {"/home/user/Programs/", false, "Programs", "Programs", "/home/user"},
      {"/home//user/./x.txt", false, "x.txt", "x.txt", "/home/user"},
      {"/top", false, "top", "top", "/"},
      {"/", false, "", "/", ""},
      {"", true, "", "", ""},
      {"relative/folder", true, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const FolderItem item = FolderItem::FromAbsolutePath(c.text);
    EXPECT_EQ(item.IsEmpty(), c.empty);
    EXPECT_EQ(item.Name(), c.name);
    EXPECT_EQ(item.DisplayName(), c.displayName);
    EXPECT_EQ(item.Parent().AbsolutePath(), c.parent);
    if (!c.empty) {
      // The absolute path is the form the preferences file stores: it must
      // come back as the same item.
      EXPECT_EQ(FolderItem::FromAbsolutePath(item.AbsolutePath()), item);
    }
  }
}

TEST(FolderItemPaths, ChildExistsAndDirectory) {
  TempFolder temp;
  const FolderItem folder(temp.path());
  const FolderItem file = folder.Child("Piano.hsp");
  // Child and Parent undo each other: the child's parent compares equal to the folder.
  EXPECT_EQ(file.Parent(), folder);
  EXPECT_EQ(file.Name(), "Piano.hsp");
  EXPECT_TRUE(folder.Exists());
  EXPECT_TRUE(folder.Directory());
  EXPECT_FALSE(file.Exists());
  EXPECT_FALSE(file.Directory());
  // Creating the file makes Exists true but leaves Directory false.
  std::ofstream(file.Path()) << "x";
  EXPECT_TRUE(file.Exists());
  EXPECT_FALSE(file.Directory());
  // A default FolderItem is empty: it neither exists nor is a directory.
  EXPECT_FALSE(FolderItem().Exists());
  EXPECT_FALSE(FolderItem().Directory());
  // Without a folder there is no file: never one in the current folder.
  EXPECT_TRUE(FolderItem().Child("Halvo_Synth_Preferences.txt").IsEmpty());
}

TEST(FolderItemFolders, ApplicationFolderHoldsTheRunningExecutable) {
  const FolderItem folder = FolderItem::ApplicationFolder();
  ASSERT_TRUE(folder.Directory());
  // Both sides are canonicalised, so symbolic links or relative segments in either path cannot
  // break the comparison.
  EXPECT_EQ(fs::canonical(folder.Path()), fs::canonical(fs::path(HALVO_TEST_BINARY_DIR) / "bin"));
}

TEST(FolderItemFolders, PreferencesFolderFollowsXdgConfigHomeAndIsCreated) {
  TempFolder temp;
  const fs::path config = temp.path() / "config" / "nested";
  // XDG_CONFIG_HOME points at a nested folder that does not exist yet, so PreferencesFolder must
  // return it exactly and create it.
  ScopedEnv xdg("XDG_CONFIG_HOME", config.string());
  const FolderItem folder = FolderItem::PreferencesFolder();
  EXPECT_EQ(folder.Path(), config);
  EXPECT_TRUE(folder.Directory());
}

TEST(FolderItemFolders, PreferencesFolderFallsBackToHomeConfig) {
  TempFolder temp;
  ScopedEnv home("HOME", temp.path().string());
  // Unset, empty and relative values of XDG_CONFIG_HOME are all ignored, and the folder becomes
  // HOME/.config.
  for (const std::optional<std::string>& xdg :
       {std::optional<std::string>(), std::optional<std::string>(""),
        std::optional<std::string>("relative/config")}) {
    SCOPED_TRACE(xdg.value_or("(unset)"));
    ScopedEnv setting("XDG_CONFIG_HOME", xdg);
    EXPECT_EQ(FolderItem::PreferencesFolder().Path(), temp.path() / ".config");
  }
}

TEST(FolderItemCodes, FilesWithoutCodesTakeTheCreatorOfTheirExtension) {
  TempFolder temp;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Bass.hsp", "HSY0"},    {"Bank.hsb", "HSY1"},     {"BASS.HSP", "HSY0"},
      {"Bank.HsB", "HSY1"},    {".hsp", "HSY0"},         {"Halvo_Synth_Preferences.txt", "????"},
      {"noextension", "????"}, {"Bass.hsp.txt", "????"}, {"Bass.hspx", "????"},
  };
  for (const auto& [name, creator] : cases) {
    SCOPED_TRACE(name);
    const FolderItem missing = FolderItem(temp.path()).Child(name);
    EXPECT_EQ(missing.MacCreator(), creator);
    EXPECT_EQ(missing.MacType(), "????");
    std::ofstream(missing.Path()) << "x";
    EXPECT_EQ(missing.MacCreator(), creator);
    EXPECT_EQ(missing.MacType(), "????");
  }
}

class FolderItemXattrs : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skips where the temporary file system cannot hold user extended attributes, since the codes
    // could not be stored there.
    if (!platform_test::UserXattrsSupported(temp_.path())) {
      GTEST_SKIP() << "the temporary file system keeps no user extended attributes";
    }
  }
  FolderItem Make(const std::string& name) {
    const FolderItem item = FolderItem(temp_.path()).Child(name);
    std::ofstream(item.Path()) << "content";
    return item;
  }
  TempFolder temp_;
};

TEST_F(FolderItemXattrs, StoredCodesWinOverTheExtension) {
  // A program saved under a bank's extension is still a program.
  const FolderItem item = Make("Odd.hsb");
  // Stored codes override the name: a .hsb file tagged HSY0 reports HSY0, not HSY1.
  ASSERT_TRUE(item.SetMacTypeAndCreator("HCPR", "HSY0"));
  EXPECT_EQ(item.MacType(), "HCPR");
  EXPECT_EQ(item.MacCreator(), "HSY0");
  // A text file named like a program but carrying "????" is not a program.
  const FolderItem text = Make("Fake.hsp");
  ASSERT_TRUE(text.SetMacTypeAndCreator("TEXT", "????"));
  EXPECT_EQ(text.MacCreator(), "????");
  EXPECT_EQ(text.MacType(), "TEXT");
}

TEST_F(FolderItemXattrs, BadCodesAreRefusedAndChangeNothing) {
  const FolderItem item = Make("Bank.hsb");
  ASSERT_TRUE(item.SetMacTypeAndCreator("HCBK", "HSY1"));
  // Each pair breaks a rule: a three-character type, a five-character creator, empty codes, a
  // newline in the type, and a 0x7F byte in the creator. Every call returns false, and the earlier
  // HCBK and HSY1 stay.
  for (const auto& [type, creator] :
       std::vector<std::pair<std::string, std::string>>{{"HCB", "HSY1"},
                                                        {"HCBK", "HSY10"},
                                                        {"", ""},
                                                        {"HC\nK", "HSY1"},
                                                        {"HCBK",
                                                         "HS\x7F"
                                                         "1"}}) {
    EXPECT_FALSE(item.SetMacTypeAndCreator(type, creator));
  }
  EXPECT_EQ(item.MacType(), "HCBK");
  EXPECT_EQ(item.MacCreator(), "HSY1");
  // A file that does not exist cannot take codes, so the call fails.
  EXPECT_FALSE(FolderItem(temp_.path() / "missing.hsb").SetMacTypeAndCreator("HCBK", "HSY1"));
}

TEST_F(FolderItemXattrs, AMalformedStoredCodeCountsAsMissing) {
  const FolderItem item = Make("Bass.hsp");
  ASSERT_EQ(::setxattr(item.Path().c_str(), "user.halvo.maccreator", "XY", 2, 0), 0);
  ASSERT_EQ(::setxattr(item.Path().c_str(), "user.halvo.mactype", "TOOLONG", 7, 0), 0);
  EXPECT_EQ(item.MacCreator(), "HSY0");
  EXPECT_EQ(item.MacType(), "????");
}

}  // namespace
