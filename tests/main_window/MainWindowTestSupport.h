// The main window built once per test, opened on the state the start-up
// gives it, with the application object it belongs to. The window is not
// yet the application's main window: tests that need that set it.
//
// Nothing waits for a human: pop-up menus are dismissed, file dialogs
// cancelled, message boxes swallowed and web pages recorded, unless a test
// installs answers of its own; answerNameWindow answers the program-name
// window once a store shows it.
#pragma once

#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/StartUpState.h"
#include "app/App.h"
#include "main_window/ProgramNameWindow.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/FileDialogs.h"
#include "platform/MenuItem.h"
#include "platform/MessageBox.h"
#include "platform/ShowUrl.h"

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    platform::MenuItem::SetPopUpHook(
        [](const platform::MenuItem&, QPoint) { return std::shared_ptr<platform::MenuItem>(); });
    platform::setFileDialogHook([](platform::FileDialogKind, const platform::FileDialogRequest&) {
      return std::optional<std::filesystem::path>();
    });
    platform::setMessageBoxHook(
        [this](const std::string& message) { messages_.push_back(message); });
    platform::setShowUrlHook([this](const std::string& url) { urls_.push_back(url); });
    window_ = std::make_shared<RivurAvoruWindow>();
  }
  ~MainWindowTest() override {
    app_->RivurAvoru.reset();
    window_.reset();
    platform::MenuItem::SetPopUpHook(nullptr);
    platform::setFileDialogHook({});
    platform::setMessageBoxHook({});
    platform::setShowUrlHook({});
  }

  RivurAvoruWindow& W() { return *window_; }

  // Runs answer with the program-name window from the event loop once a
  // store shows it. So that a test fails instead of hanging, a window that
  // has not come up after five seconds, or that answer leaves up (unless it
  // may), is closed with a failure.
  static void answerNameWindow(std::function<void(ProgramNameWindow&)> answer,
                               bool mayStayUp = false) {
    auto* poll = new QTimer;
    const auto start = std::chrono::steady_clock::now();
    QObject::connect(poll, &QTimer::timeout, [poll, start, answer, mayStayUp] {
      const std::shared_ptr<ProgramNameWindow> window = programNameWindow();
      const bool late = std::chrono::steady_clock::now() - start > std::chrono::seconds(5);
      if (!window->Visible() && !late) return;
      poll->stop();
      poll->deleteLater();
      if (!window->Visible()) {
        ADD_FAILURE() << "the program-name window did not come up";
        return;
      }
      answer(*window);
      if (window->Visible() && !mayStayUp) {
        ADD_FAILURE() << "the program-name window stayed up";
        window->Close();
      }
    });
    poll->start(5);
  }

  std::unique_ptr<App> app_ = std::make_unique<App>();
  start_up_testing::StartUpState startUp_{*app_};
  std::shared_ptr<RivurAvoruWindow> window_;
  std::vector<std::string> messages_;
  std::vector<std::string> urls_;
};
