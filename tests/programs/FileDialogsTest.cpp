// The open and save dialogs: what each asks the platform for, the answer
// handed back, and StopAction held only while a dialog is up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/ScopedEnv.h"
#include "app/App.h"
#include "app/FileTypes.h"
#include "platform/FileDialogs.h"

namespace {

namespace fs = std::filesystem;

class AppFileDialogs : public ::testing::Test {
 protected:
  AppFileDialogs() {
    for (const char* folder : {"music/scales", "banks", "home"}) {
      fs::create_directories(root_ / folder);
    }
    platform::setFileDialogHook(
        [this](platform::FileDialogKind kind, const platform::FileDialogRequest& request) {
          kinds_.push_back(kind);
          requests_.push_back(request);
          // Taken at call time, before any answer or throw, so each entry shows whether StopAction
          // was already held while the dialog was up; the tests expect true for every call and
          // false afterwards.
          stopActionDuringDialog_.push_back(a_.StopAction);
          // The throw comes after the call is recorded, so a failing dialog still leaves its kind,
          // request and flag behind for the test to check.
          if (fail_) throw std::runtime_error("dialog failed");
          // answer_ starts empty, so a test that sets no answer gets the empty result a cancelled
          // dialog would give.
          return answer_;
        });
  }
  ~AppFileDialogs() override {
    // The hook captures this, so it is cleared before the fixture goes away; a later dialog would
    // otherwise call into a destroyed object.
    platform::setFileDialogHook({});
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  static fs::path NewRoot() {
    std::string pattern = (fs::temp_directory_path() / "halvo-dialogs-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in the buffer with a unique name and creates the
    // folder, so each test gets its own root and parallel runs do not share files.
    return fs::path(::mkdtemp(pattern.data()));
  }

  // Members are initialised in declaration order: root_ comes first because every path below is
  // built on it, and homeSetting_ comes before object_, so HOME already points at home_ when the
  // App is constructed.
  const fs::path root_ = NewRoot();
  const fs::path scales_ = root_ / "music" / "scales";
  const fs::path banks_ = root_ / "banks";
  const fs::path home_ = root_ / "home";
  const ScopedEnv homeSetting_{"HOME", home_.string()};
  std::unique_ptr<App> object_ = std::make_unique<App>();
  // a_ refers into object_, so it must stay declared after it.
  App& a_ = *object_;
  std::optional<fs::path> answer_;
  bool fail_ = false;
  std::vector<platform::FileDialogKind> kinds_;
  std::vector<platform::FileDialogRequest> requests_;
  std::vector<bool> stopActionDuringDialog_;
};

TEST_F(AppFileDialogs, OpenOffersOneTypeOrTwoCombined) {
  std::optional<platform::FolderItem> result;
  answer_ = scales_ / "pelog.sgx";
  a_.OpenFileCustom(result, "Select a Scaleforge tuning file (.sgx)", FileTypes::Sgtx(),
                    FileTypes::Text(), platform::FolderItem(scales_));
  EXPECT_EQ(result, platform::FolderItem(scales_ / "pelog.sgx"));

  a_.OpenFileCustom(result, "Select a Halvo Program file (.hsp)", FileTypes::HalvoProgram(),
                    FileTypes::HalvoProgram(), std::nullopt);

  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_EQ(kinds_, (std::vector<platform::FileDialogKind>{platform::FileDialogKind::Open,
                                                           platform::FileDialogKind::Open}));
  EXPECT_EQ(requests_[0].title, "Select a Scaleforge tuning file (.sgx)");
  // Two types become one combined filter entry: the names joined with a semicolon and both
  // patterns in one bracket. The second call passes the same type twice and gets a single plain
  // entry.
  EXPECT_EQ(requests_[0].nameFilters, (std::vector<std::string>{"sgtx;text (*.sgx *.txt)"}));
  EXPECT_EQ(requests_[0].startFolder, scales_);
  EXPECT_EQ(requests_[1].nameFilters, (std::vector<std::string>{"HalvoProgram (*.hsp)"}));
  EXPECT_EQ(stopActionDuringDialog_, (std::vector<bool>{true, true}));
  EXPECT_FALSE(a_.StopAction);
}

TEST_F(AppFileDialogs, SaveAsksWithPromptAndSuggestedName) {
  std::optional<platform::FolderItem> result;
  // The answer names a file that does not exist yet; a save hands it back unchanged, with no
  // existence check.
  answer_ = banks_ / "not yet there.hsb";
  a_.SaveFileCustom(result, "Save all programs as Halvo Bank file", FileTypes::HalvoBank(),
                    "My Halvo Bank.hsb", "Bank files are saved with the .hsb extension",
                    platform::FolderItem(banks_));
  EXPECT_EQ(result, platform::FolderItem(banks_ / "not yet there.hsb"));
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(kinds_[0], platform::FileDialogKind::Save);
  EXPECT_EQ(requests_[0].title, "Save all programs as Halvo Bank file");
  EXPECT_EQ(requests_[0].prompt, "Bank files are saved with the .hsb extension");
  EXPECT_EQ(requests_[0].suggestedName, "My Halvo Bank.hsb");
  EXPECT_EQ(requests_[0].nameFilters, (std::vector<std::string>{"HalvoBank (*.hsb)"}));
  EXPECT_EQ(requests_[0].startFolder, banks_);
  EXPECT_TRUE(stopActionDuringDialog_[0]);
  EXPECT_FALSE(a_.StopAction);
}

// A dialog starts in the folder it is given while that folder exists, and
// otherwise in the user's home folder, never where the platform happens to
// be (the program's own folder, not writable once installed).
TEST_F(AppFileDialogs, ADialogStartsInItsFolderElseInTheHomeFolder) {
  // The folder is created and then removed, so the item names a path that once existed but is now
  // gone.
  fs::create_directories(root_ / "gone");
  const platform::FolderItem gone(root_ / "gone");
  fs::remove(gone.Path());
  // A regular file gives an item that exists but is not a folder.
  std::ofstream(root_ / "a file") << "x";
  struct Case {
    const char* what;
    std::optional<platform::FolderItem> folder;
    fs::path start;
  };
  const Case cases[] = {
      {"a folder that exists", platform::FolderItem(banks_), banks_},
      {"no folder stored", std::nullopt, home_},
      {"a folder that is gone", gone, home_},
      {"a file, not a folder", platform::FolderItem(root_ / "a file"), home_},
      {"an empty item", platform::FolderItem(), home_},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so indices 0 and 1 are this case's open and save.
    requests_.clear();
    std::optional<platform::FolderItem> result;
    a_.OpenFileCustom(result, "t", FileTypes::HalvoBank(), FileTypes::HalvoBank(), c.folder);
    // Open and save go through the same start-folder rule, so both must give the same start folder
    // in every case.
    a_.SaveFileCustom(result, "t", FileTypes::HalvoBank(), "n", "p", c.folder);
    ASSERT_EQ(requests_.size(), 2u);
    EXPECT_EQ(requests_[0].startFolder, c.start);
    EXPECT_EQ(requests_[1].startFolder, c.start);
  }
}

TEST_F(AppFileDialogs, CancelLeavesNoFile) {
  // The result starts as a stale choice, so the expectation shows that a cancel empties it rather
  // than leaving it alone.
  std::optional<platform::FolderItem> result = platform::FolderItem(fs::path("/old/choice"));
  a_.OpenFileCustom(result, "t", FileTypes::HalvoBank(), FileTypes::HalvoBank(), std::nullopt);
  EXPECT_FALSE(result);
  result = platform::FolderItem(fs::path("/old/choice"));
  a_.SaveFileCustom(result, "t", FileTypes::HalvoBank(), "n", "p", std::nullopt);
  EXPECT_FALSE(result);
  EXPECT_FALSE(a_.StopAction);
}

TEST_F(AppFileDialogs, AFailingDialogReleasesStopAction) {
  fail_ = true;
  std::optional<platform::FolderItem> result;
  // The dialog's exception passes through OpenFileCustom unchanged. StopAction is false
  // afterwards, so the flag is also released when the call throws.
  EXPECT_THROW(a_.OpenFileCustom(result, "t", FileTypes::Sgtx(), FileTypes::Text(), std::nullopt),
               std::runtime_error);
  EXPECT_FALSE(a_.StopAction);
  EXPECT_THROW(a_.SaveFileCustom(result, "t", FileTypes::HalvoProgram(), "n", "p", std::nullopt),
               std::runtime_error);
  EXPECT_FALSE(a_.StopAction);
  // Both calls reached the hook with the flag held before they threw.
  EXPECT_EQ(stopActionDuringDialog_, (std::vector<bool>{true, true}));
}

}  // namespace
