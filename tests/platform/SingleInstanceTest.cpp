// One program per preferences folder: a later launch over the same folder
// hands its documents to the running one, whatever runtime folder each of
// them sees; other folders never meet; and nothing another local user made
// beforehand takes a launch's documents or stops it from running.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../support/ScopedEnv.h"
#include "ForeignListener.h"
#include "WindowTestSupport.h"
#include "platform/PrivateFolder.h"
#include "platform/SingleInstance.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Claim = SingleInstance::Claim;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SingleInstanceTest : public ::testing::Test {
 protected:
  SingleInstanceTest() {
    fs::remove_all(root_);
    for (const char* folder : {"run-a", "run-b", "run-open", "config-a", "config-b", "tmp"}) {
      fs::create_directories(root_ / folder);
    }
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(root_ / "run-a", fs::perms::owner_all);
    fs::permissions(root_ / "run-b", fs::perms::owner_all);
    fs::permissions(root_ / "run-open", fs::perms::all);
    // The shared temporary folder, as /tmp is.
    fs::permissions(root_ / "tmp", fs::perms::all | fs::perms::sticky_bit);
  }
  ~SingleInstanceTest() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  static void SetRuntime(const std::optional<fs::path>& folder) {
    if (folder) {
      ::setenv("XDG_RUNTIME_DIR", folder->c_str(), 1);
    } else {
      ::unsetenv("XDG_RUNTIME_DIR");
    }
  }

  // A later launch: another process in life, a thread here, blocking as the
  // launch does while this thread's event loop answers.
  static Claim LaterLaunch(const fs::path& preferences, std::vector<std::string> paths) {
    auto result = std::async(std::launch::async, [preferences, paths] {
      SingleInstance later(preferences);
      return later.ClaimOrHandOver(paths);
    });
    testing::spinUntil(
        [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        15000);
    return result.get();
  }

  // The predictable folder a launch without a runtime folder uses.
  fs::path SharedTemporaryFolder() const {
    return root_ / "tmp" / ("HalvoCorvent-" + std::to_string(::geteuid()));
  }

  const fs::path root_ =
      fs::temp_directory_path() / ("halvo-instance-" + std::to_string(::getpid()));
  ScopedEnv runtime_{"XDG_RUNTIME_DIR", (root_ / "run-a").string()};
  ScopedEnv temporary_{"TMPDIR", (root_ / "tmp").string()};
};

TEST_F(SingleInstanceTest, ALaterLaunchHandsItsDocumentsToTheRunningProgram) {
  SingleInstance running(root_ / "config-a");
  std::vector<std::vector<std::string>> received;
  running.Received = [&](const std::vector<std::string>& paths) { received.push_back(paths); };
  ASSERT_EQ(running.ClaimOrHandOver({}), Claim::First);
  EXPECT_EQ(running.SocketPath().parent_path(), root_ / "run-a");
  EXPECT_TRUE(fs::is_socket(running.SocketPath()));
  // The lock lives with the preferences, and names the socket.
  EXPECT_EQ(ReadFile(SingleInstance::LockPath(root_ / "config-a")),
            running.SocketPath().string() + "\n");

  const std::vector<std::string> paths = {"/music/a b.hsp", "/music/bank.hsb"};
  EXPECT_EQ(LaterLaunch(root_ / "config-a", paths), Claim::HandedOver);
  ASSERT_TRUE(testing::spinUntil([&] { return received.size() == 1; }));
  EXPECT_EQ(received[0], paths);

  // With no document the running program is only told to come forward.
  EXPECT_EQ(LaterLaunch(root_ / "config-a", {}), Claim::HandedOver);
  ASSERT_TRUE(testing::spinUntil([&] { return received.size() == 2; }));
  EXPECT_TRUE(received[1].empty());
}

// Two launches over one preferences folder meet whatever runtime folder each
// sees (another session, a terminal without one); the socket always lies in
// a folder only this user can reach.
TEST_F(SingleInstanceTest, LaunchesWithOtherRuntimeFoldersStillMeet) {
  struct Case {
    const char* name;
    std::optional<fs::path> running;
    std::optional<fs::path> later;
  };
  const std::vector<Case> cases = {
      {"another runtime folder", root_ / "run-a", root_ / "run-b"},
      {"none for the later launch", root_ / "run-a", std::nullopt},
      {"none for the running one", std::nullopt, root_ / "run-b"},
      {"one open to all for the running one", root_ / "run-open", root_ / "run-a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetRuntime(c.running);
    SingleInstance running(root_ / "config-a");
    std::vector<std::string> received;
    running.Received = [&](const std::vector<std::string>& paths) { received = paths; };
    ASSERT_EQ(running.ClaimOrHandOver({}), Claim::First);
    EXPECT_EQ(WhyNotPrivate(running.SocketPath().parent_path()), "");

    SetRuntime(c.later);
    EXPECT_EQ(LaterLaunch(root_ / "config-a", {"/p.hsp"}), Claim::HandedOver);
    ASSERT_TRUE(testing::spinUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received, std::vector<std::string>{"/p.hsp"});
  }
}

TEST_F(SingleInstanceTest, OtherPreferencesFoldersNeverMeet) {
  SingleInstance a(root_ / "config-a");
  ASSERT_EQ(a.ClaimOrHandOver({}), Claim::First);
  EXPECT_NE(SingleInstance::LockPath(root_ / "config-a"),
            SingleInstance::LockPath(root_ / "config-b"));
  EXPECT_EQ(LaterLaunch(root_ / "config-b", {"/x.hsp"}), Claim::First);
  // One folder by two spellings is one folder.
  std::vector<std::string> received;
  a.Received = [&](const std::vector<std::string>& paths) { received = paths; };
  EXPECT_EQ(LaterLaunch(root_ / "config-b" / ".." / "config-a", {"/y.hsp"}), Claim::HandedOver);
  ASSERT_TRUE(testing::spinUntil([&] { return !received.empty(); }));
}

TEST_F(SingleInstanceTest, WhatAnEndedProgramLeftBehindDoesNotStopTheNext) {
  const fs::path backup = root_ / "tmp" / "backup";
  fs::path socket;
  {
    SingleInstance first(root_ / "config-a");
    ASSERT_EQ(first.ClaimOrHandOver({}), Claim::First);
    socket = first.SocketPath();
    // A second name given to the lock while it is held (a backup tool's hard
    // link) is not emptied through at exit.
    fs::create_hard_link(SingleInstance::LockPath(root_ / "config-a"), backup);
  }
  EXPECT_EQ(ReadFile(backup), socket.string() + "\n");
  fs::remove(backup);
  // A program that crashed leaves its socket file and its lock file naming
  // it; its lock itself died with it.
  std::ofstream(socket) << "stale";
  std::ofstream(SingleInstance::LockPath(root_ / "config-a")) << socket.string() << "\n";
  SingleInstance next(root_ / "config-a");
  std::vector<std::string> got;
  next.Received = [&](const std::vector<std::string>& paths) { got = paths; };
  ASSERT_EQ(next.ClaimOrHandOver({}), Claim::First);
  EXPECT_EQ(LaterLaunch(root_ / "config-a", {"/p.hsp"}), Claim::HandedOver);
  ASSERT_TRUE(testing::spinUntil([&] { return !got.empty(); }));
}

// A program that stops answering, or one that ends while a launch waits
// for it: the launch never runs beside the first, and takes over from one
// that is gone.
TEST_F(SingleInstanceTest, AHolderThatNeverAnswersIsNotTakenForAHandOver) {
  const fs::path lock = SingleInstance::LockPath(root_ / "config-a");
  struct Case {
    const char* name;
    std::string lockText;
  };
  const std::vector<Case> cases = {
      {"names no socket", ""},
      {"names one that is gone", (root_ / "run-a" / "gone").string() + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ASSERT_EQ(::write(fd, c.lockText.data(), c.lockText.size()),
              static_cast<ssize_t>(c.lockText.size()));
    EXPECT_EQ(LaterLaunch(root_ / "config-a", {"/p.hsp"}), Claim::NoAnswer);
    ::close(fd);
  }

  const int fd = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  std::thread ending([fd] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ::close(fd);
  });
  SingleInstance next(root_ / "config-a");
  EXPECT_EQ(next.ClaimOrHandOver({"/p.hsp"}), Claim::First);
  ending.join();
}

// The lock is the plain file in the preferences folder, with no other name,
// or nothing: a link there (where another user pointed it) is not followed,
// not even to make the file it names, and a hard link there (left by a
// backup tool or a mistaken ln, even one made while the launch waited for
// the running program to end) is not written through.
TEST_F(SingleInstanceTest, ALockThatIsNotAPlainFileIsRefused) {
  const fs::path lock = SingleInstance::LockPath(root_ / "config-a");
  const fs::path elsewhere = root_ / "tmp" / "elsewhere";
  std::thread holder;  // a running program that ends while the launch waits
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool theirsAtElsewhere;  // a file there, which must keep what it held
  };
  const std::vector<Case> cases = {
      {"a link to a file",
       [&] {
         std::ofstream(elsewhere) << "theirs";
         fs::create_symlink(elsewhere, lock);
       },
       true},
      {"a link to nothing", [&] { fs::create_symlink(elsewhere, lock); }, false},
      {"a folder", [&] { fs::create_directory(lock); }, false},
      {"a hard link to a file",
       [&] {
         std::ofstream(elsewhere) << "theirs";
         fs::create_hard_link(elsewhere, lock);
       },
       true},
      {"a hard link made while the launch waits",
       [&] {
         // A lock naming no socket yet: the launch waits for its holder.
         std::ofstream(lock) << "theirs";
         const int held = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
         ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
         // The launch reads the lock only once it waits: then the link is
         // made, and the holder ends.
         const int reads = ::inotify_init1(IN_CLOEXEC);
         ASSERT_GE(::inotify_add_watch(reads, lock.c_str(), IN_ACCESS), 0);
         holder = std::thread([&, held, reads] {
           pollfd waiting{reads, POLLIN, 0};
           ::poll(&waiting, 1, 10000);
           ::close(reads);
           fs::create_hard_link(lock, elsewhere);
           ::close(held);
         });
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    SingleInstance launch(root_ / "config-a");
    EXPECT_EQ(launch.ClaimOrHandOver({"/p.hsp"}), Claim::Refused);
    if (holder.joinable()) holder.join();
    EXPECT_NE(launch.Problem().find(lock.string()), std::string::npos) << launch.Problem();
    EXPECT_EQ(fs::exists(elsewhere), c.theirsAtElsewhere);
    if (c.theirsAtElsewhere) {
      EXPECT_EQ(ReadFile(elsewhere), "theirs");
    }
    fs::remove_all(lock);
    fs::remove(elsewhere);
  }
}

// Run as root, as CI does: what nobody made beforehand in the shared
// temporary folder, or in a preferences folder open to all, never receives
// a launch's documents; the launch runs its own synthesizer or says why it
// cannot.
TEST_F(SingleInstanceTest, WhatAnotherUserMadeNeverReceivesDocuments) {
  if (!testing::ForeignListener::Possible()) GTEST_SKIP() << "needs root to act as nobody";
  const fs::path theirs = root_ / "tmp" / "theirs";
  const fs::path config = root_ / "config-a";
  const fs::path ownLock = SingleInstance::LockPath(config);
  struct Case {
    const char* name;
    testing::ForeignListener::Plan plan;
    bool ownLockNamesTheirSocket;
    Claim expected;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {"their folder where this user's would be",
       {.socket = SharedTemporaryFolder() / "listening"},
       false,
       Claim::First,
       ""},
      {"their lock in the preferences folder, naming their socket",
       {.socket = theirs / "listening", .lock = ownLock},
       false,
       Claim::Refused,
       "belongs to another user"},
      {"this user's lock naming their socket",
       {.socket = theirs / "listening"},
       true,
       Claim::Refused,
       "in a folder that belongs to another user"},
      {"their program listening in this user's own folder",
       {.socket = root_ / "run-a" / "listening", .makeOpenFolder = false, .bindAsRoot = true},
       true,
       Claim::Refused,
       "is not this user's"},
  };
  // Nobody may write into the preferences folder: a folder open to all.
  fs::permissions(config, fs::perms::all | fs::perms::sticky_bit);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetRuntime(std::nullopt);
    {
      testing::ForeignListener foreign(c.plan);
      if (foreign.NoOtherUser()) GTEST_SKIP() << "no process may become nobody here";
      ASSERT_TRUE(foreign.Ready());
      std::optional<int> heldLock;
      if (c.ownLockNamesTheirSocket) {
        heldLock = ::open(ownLock.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_EQ(::flock(*heldLock, LOCK_EX | LOCK_NB), 0);
        const std::string text = c.plan.socket.string() + "\n";
        ASSERT_EQ(::write(*heldLock, text.data(), text.size()), static_cast<ssize_t>(text.size()));
      }

      SingleInstance launch(config);
      std::vector<std::string> received;
      launch.Received = [&](const std::vector<std::string>& paths) { received = paths; };
      EXPECT_EQ(launch.ClaimOrHandOver({"/mine.hsp"}), c.expected);
      EXPECT_NE(launch.Problem().find(c.problem), std::string::npos) << launch.Problem();
      if (c.expected == Claim::First) {
        // Its own synthesizer, found by the next launch.
        EXPECT_EQ(WhyNotPrivate(launch.SocketPath().parent_path()), "");
        EXPECT_EQ(LaterLaunch(config, {"/next.hsp"}), Claim::HandedOver);
        ASSERT_TRUE(testing::spinUntil([&] { return !received.empty(); }));
      }
      EXPECT_EQ(foreign.Reports().find('D'), std::string::npos);
      if (heldLock) ::close(*heldLock);
    }
    std::error_code ignored;
    fs::remove_all(theirs, ignored);
    fs::remove_all(SharedTemporaryFolder(), ignored);
    fs::remove(ownLock, ignored);
  }
}

}  // namespace
}  // namespace platform
