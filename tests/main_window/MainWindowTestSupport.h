// The main window built once per test over the generated skin pictures, with
// the application object it belongs to. A control's pop-up menu is
// dismissed at once unless a test answers it itself: a real menu would wait
// for a human.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/App.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/MenuItem.h"
#include "platform/Resources.h"

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    platform::Resources::SetFolderForTesting(std::filesystem::path(HALVO_TEST_BINARY_DIR) /
                                             "Resources");
    platform::MenuItem::SetPopUpHook([](const platform::MenuItem&, QPoint) { return nullptr; });
    window_ = std::make_shared<RivurAvoruWindow>();
  }
  ~MainWindowTest() override {
    app_->RivurAvoru.reset();
    window_.reset();
    platform::MenuItem::SetPopUpHook({});
    platform::Resources::SetFolderForTesting(std::nullopt);
  }

  RivurAvoruWindow& W() { return *window_; }

  std::unique_ptr<App> app_ = std::make_unique<App>();
  std::shared_ptr<RivurAvoruWindow> window_;
};
