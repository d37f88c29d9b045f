// One program per preferences folder: a later launch over the same folder
// hands its documents to the running one; other folders never meet.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/SingleInstance.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Claim = SingleInstance::Claim;

class SingleInstanceTest : public ::testing::Test {
 protected:
  SingleInstanceTest() {
    fs::remove_all(root_);
    fs::create_directories(root_ / "run");
    fs::create_directories(root_ / "config-a");
    fs::create_directories(root_ / "config-b");
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) oldRuntime_ = old;
    ::setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
  }
  ~SingleInstanceTest() override {
    if (oldRuntime_) {
      ::setenv("XDG_RUNTIME_DIR", oldRuntime_->c_str(), 1);
    } else {
      ::unsetenv("XDG_RUNTIME_DIR");
    }
    fs::remove_all(root_);
  }

  // A later launch: another process in life, a thread here, blocking as the
  // launch does while this thread's event loop answers.
  static Claim LaterLaunch(const fs::path& key, std::vector<std::string> paths) {
    auto result = std::async(std::launch::async, [key, paths] {
      SingleInstance later(key);
      return later.ClaimOrHandOver(paths);
    });
    testing::spinUntil(
        [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        15000);
    return result.get();
  }

  const fs::path root_ =
      fs::temp_directory_path() / ("halvo-instance-" + std::to_string(::getpid()));
  std::optional<std::string> oldRuntime_;
};

TEST_F(SingleInstanceTest, ALaterLaunchHandsItsDocumentsToTheRunningProgram) {
  SingleInstance running(root_ / "config-a");
  std::vector<std::vector<std::string>> received;
  running.Received = [&](const std::vector<std::string>& paths) { received.push_back(paths); };
  ASSERT_EQ(running.ClaimOrHandOver({}), Claim::First);
  EXPECT_TRUE(fs::exists(SingleInstance::SocketPath(root_ / "config-a")));

  const std::vector<std::string> paths = {"/music/a b.hsp", "/music/bank.hsb"};
  EXPECT_EQ(LaterLaunch(root_ / "config-a", paths), Claim::HandedOver);
  ASSERT_TRUE(testing::spinUntil([&] { return received.size() == 1; }));
  EXPECT_EQ(received[0], paths);

  // With no document the running program is only told to come forward.
  EXPECT_EQ(LaterLaunch(root_ / "config-a", {}), Claim::HandedOver);
  ASSERT_TRUE(testing::spinUntil([&] { return received.size() == 2; }));
  EXPECT_TRUE(received[1].empty());
}

TEST_F(SingleInstanceTest, OtherPreferencesFoldersNeverMeet) {
  SingleInstance a(root_ / "config-a");
  ASSERT_EQ(a.ClaimOrHandOver({}), Claim::First);
  EXPECT_NE(SingleInstance::SocketPath(root_ / "config-a"),
            SingleInstance::SocketPath(root_ / "config-b"));
  EXPECT_EQ(LaterLaunch(root_ / "config-b", {"/x.hsp"}), Claim::First);
  // One folder by two spellings is one folder.
  EXPECT_EQ(SingleInstance::SocketPath(root_ / "config-a"),
            SingleInstance::SocketPath(root_ / "config-b" / ".." / "config-a"));
}

TEST_F(SingleInstanceTest, WhatAnEndedProgramLeftBehindDoesNotStopTheNext) {
  const fs::path socket = SingleInstance::SocketPath(root_ / "config-a");
  {
    SingleInstance first(root_ / "config-a");
    ASSERT_EQ(first.ClaimOrHandOver({}), Claim::First);
  }
  // A program that crashed leaves its socket file; its lock died with it.
  std::ofstream(socket) << "stale";
  SingleInstance next(root_ / "config-a");
  std::vector<std::string> got;
  next.Received = [&](const std::vector<std::string>& paths) { got = paths; };
  ASSERT_EQ(next.ClaimOrHandOver({}), Claim::First);
  EXPECT_EQ(LaterLaunch(root_ / "config-a", {"/p.hsp"}), Claim::HandedOver);
  ASSERT_TRUE(testing::spinUntil([&] { return !got.empty(); }));
}

TEST_F(SingleInstanceTest, AHolderThatNeverAnswersIsNotTakenForAHandOver) {
  const fs::path lock = SingleInstance::SocketPath(root_ / "config-a").string() + ".lock";
  const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(LaterLaunch(root_ / "config-a", {"/p.hsp"}), Claim::NoAnswer);
  ::close(fd);
}

}  // namespace
}  // namespace platform
