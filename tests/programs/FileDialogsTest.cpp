// The open and save dialogs: what each asks the platform for, the answer
// handed back, and StopAction held only while a dialog is up.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/FileTypes.h"
#include "platform/FileDialogs.h"

namespace {

namespace fs = std::filesystem;

class AppFileDialogs : public ::testing::Test {
 protected:
  AppFileDialogs() {
    platform::setFileDialogHook(
        [this](platform::FileDialogKind kind, const platform::FileDialogRequest& request) {
          kinds_.push_back(kind);
          requests_.push_back(request);
          stopActionDuringDialog_.push_back(a_.StopAction);
          if (fail_) throw std::runtime_error("dialog failed");
          return answer_;
        });
  }
  ~AppFileDialogs() override { platform::setFileDialogHook({}); }

  std::unique_ptr<App> object_ = std::make_unique<App>();
  App& a_ = *object_;
  std::optional<fs::path> answer_;
  bool fail_ = false;
  std::vector<platform::FileDialogKind> kinds_;
  std::vector<platform::FileDialogRequest> requests_;
  std::vector<bool> stopActionDuringDialog_;
};

TEST_F(AppFileDialogs, OpenOffersOneTypeOrTwoCombined) {
  std::optional<platform::FolderItem> result;
  answer_ = "/music/scales/pelog.sgx";
  a_.OpenFileCustom(result, "Select a Scaleforge tuning file (.sgx)", FileTypes::Sgtx(),
                    FileTypes::Text(), platform::FolderItem(fs::path("/music/scales")));
  EXPECT_EQ(result, platform::FolderItem(fs::path("/music/scales/pelog.sgx")));

  a_.OpenFileCustom(result, "Select a Halvo Program file (.hsp)", FileTypes::HalvoProgram(),
                    FileTypes::HalvoProgram(), std::nullopt);

  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_EQ(kinds_, (std::vector<platform::FileDialogKind>{platform::FileDialogKind::Open,
                                                           platform::FileDialogKind::Open}));
  EXPECT_EQ(requests_[0].title, "Select a Scaleforge tuning file (.sgx)");
  EXPECT_EQ(requests_[0].nameFilters, (std::vector<std::string>{"sgtx;text (*.sgx *.txt)"}));
  EXPECT_EQ(requests_[0].startFolder, fs::path("/music/scales"));
  EXPECT_EQ(requests_[1].nameFilters, (std::vector<std::string>{"HalvoProgram (*.hsp)"}));
  // No folder: the platform chooses where the dialog starts.
  EXPECT_TRUE(requests_[1].startFolder.empty());
  EXPECT_EQ(stopActionDuringDialog_, (std::vector<bool>{true, true}));
  EXPECT_FALSE(a_.StopAction);
}

TEST_F(AppFileDialogs, SaveAsksWithPromptAndSuggestedName) {
  std::optional<platform::FolderItem> result;
  answer_ = "/banks/not yet there.hsb";
  a_.SaveFileCustom(result, "Save all programs as Halvo Bank file", FileTypes::HalvoBank(),
                    "My Halvo Bank.hsb", "Bank files are saved with the .hsb extension",
                    platform::FolderItem(fs::path("/banks")));
  EXPECT_EQ(result, platform::FolderItem(fs::path("/banks/not yet there.hsb")));
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(kinds_[0], platform::FileDialogKind::Save);
  EXPECT_EQ(requests_[0].title, "Save all programs as Halvo Bank file");
  EXPECT_EQ(requests_[0].prompt, "Bank files are saved with the .hsb extension");
  EXPECT_EQ(requests_[0].suggestedName, "My Halvo Bank.hsb");
  EXPECT_EQ(requests_[0].nameFilters, (std::vector<std::string>{"HalvoBank (*.hsb)"}));
  EXPECT_EQ(requests_[0].startFolder, fs::path("/banks"));
  EXPECT_TRUE(stopActionDuringDialog_[0]);
  EXPECT_FALSE(a_.StopAction);
}

TEST_F(AppFileDialogs, CancelLeavesNoFile) {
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
  EXPECT_THROW(a_.OpenFileCustom(result, "t", FileTypes::Sgtx(), FileTypes::Text(), std::nullopt),
               std::runtime_error);
  EXPECT_FALSE(a_.StopAction);
  EXPECT_THROW(a_.SaveFileCustom(result, "t", FileTypes::HalvoProgram(), "n", "p", std::nullopt),
               std::runtime_error);
  EXPECT_FALSE(a_.StopAction);
  EXPECT_EQ(stopActionDuringDialog_, (std::vector<bool>{true, true}));
}

}  // namespace
