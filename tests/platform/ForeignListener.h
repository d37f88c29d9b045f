// Another local user's process (nobody's), for tests that run as root: it
// listens on a local socket where it is told, answering whatever it is sent
// as a running program would, and reports through a pipe each connection
// ('C') and each hand-over it received ('D'). It can first make its own
// folder open to all, or take a lock file and name its socket there, or
// bind while still root and listen as nobody.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace platform::testing {

class ForeignListener {
 public:
  static constexpr uid_t kNobody = 65534;
  static constexpr gid_t kNoGroup = 65534;

  struct Plan {
    std::filesystem::path socket;
    bool makeOpenFolder = true;  // make the socket's folder, mode 0777, as nobody
    bool bindAsRoot = false;     // bind before becoming nobody, listen after
    std::optional<std::filesystem::path> lock = std::nullopt;  // take it, name the socket there
  };

  // Whether this process may act as another user.
  static bool Possible() { return ::geteuid() == 0; }

  explicit ForeignListener(const Plan& plan) {
    int report[2];
    if (::pipe(report) != 0) return;
    const std::string socketPath = plan.socket.string();
    const std::string folder = plan.socket.parent_path().string();
    const std::string lock = plan.lock ? plan.lock->string() : std::string();
    const std::string lockText = socketPath + "\n";
    pid_ = ::fork();
    if (pid_ == 0) {
      // Nothing of this process's stays open in that one (a lock would).
      ::close(report[0]);
      if (report[1] > 3) ::close_range(3, report[1] - 1, 0);
      ::close_range(report[1] + 1, ~0U, 0);
      Run(report[1], plan, socketPath, folder, lock, lockText);
      ::_exit(0);
    }
    ::close(report[1]);
    report_ = report[0];
    const char first = pid_ > 0 ? Wait() : 0;
    ready_ = first == 'R';
    noOtherUser_ = first == 'U';
  }
  ~ForeignListener() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (report_ >= 0) ::close(report_);
  }
  ForeignListener(const ForeignListener&) = delete;
  ForeignListener& operator=(const ForeignListener&) = delete;

  bool Ready() const { return ready_; }
  // This system lets no process become nobody (a user namespace without it).
  bool NoOtherUser() const { return noOtherUser_; }

  // Everything reported since the start, after a pause for what is on its way.
  std::string Reports() {
    std::string seen;
    for (char c; (c = Wait(300)) != 0;) seen += c;
    return seen;
  }

 private:
  char Wait(int milliseconds = 10000) const {
    pollfd p{report_, POLLIN, 0};
    char c = 0;
    if (::poll(&p, 1, milliseconds) == 1 && ::read(report_, &c, 1) == 1) return c;
    return 0;
  }

  static void Run(int report, const Plan& plan, const std::string& socketPath,
                  const std::string& folder, const std::string& lock, const std::string& lockText) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const auto bindSocket = [&] {
      ::unlink(socketPath.c_str());
      if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::_exit(1);
      }
      ::chmod(socketPath.c_str(), 0777);
    };
    if (plan.bindAsRoot) bindSocket();
    // The raw calls: the C library's own ones would coordinate with threads
    // this forked copy does not have.
    if (::syscall(SYS_setgroups, 0, nullptr) != 0 || ::syscall(SYS_setgid, kNoGroup) != 0 ||
        ::syscall(SYS_setuid, kNobody) != 0) {
      [[maybe_unused]] const ssize_t told = ::write(report, "U", 1);
      ::_exit(1);
    }
    if (plan.makeOpenFolder) {
      ::mkdir(folder.c_str(), 0777);
      ::chmod(folder.c_str(), 0777);
    }
    if (!plan.bindAsRoot) bindSocket();
    if (!lock.empty()) {
      const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0644);
      if (fd < 0 || ::flock(fd, LOCK_EX) != 0 ||
          ::write(fd, lockText.data(), lockText.size()) != static_cast<ssize_t>(lockText.size())) {
        ::_exit(1);
      }
    }
    if (::listen(listener, 8) != 0 || ::write(report, "R", 1) != 1) ::_exit(1);
    for (;;) {
      const int connection = ::accept(listener, nullptr, nullptr);
      if (connection < 0) continue;
      [[maybe_unused]] ssize_t ignored = ::write(report, "C", 1);
      char received[4096];
      if (::read(connection, received, sizeof received) > 0) {
        ignored = ::write(report, "D", 1);
        ignored = ::write(connection, "k", 1);
      }
      ::close(connection);
    }
  }

  pid_t pid_ = -1;
  int report_ = -1;
  bool ready_ = false;
  bool noOtherUser_ = false;
};

}  // namespace platform::testing
