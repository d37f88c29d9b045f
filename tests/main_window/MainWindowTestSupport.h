// The main window built once per test over the generated skin pictures, with
// the application object it belongs to.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/App.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/Resources.h"

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    platform::Resources::SetFolderForTesting(std::filesystem::path(HALVO_TEST_BINARY_DIR) /
                                             "Resources");
    window_ = std::make_shared<RivurAvoruWindow>();
  }
  ~MainWindowTest() override {
    app_->RivurAvoru.reset();
    window_.reset();
    platform::Resources::SetFolderForTesting(std::nullopt);
  }

  RivurAvoruWindow& W() { return *window_; }

  std::unique_ptr<App> app_ = std::make_unique<App>();
  std::shared_ptr<RivurAvoruWindow> window_;
};
