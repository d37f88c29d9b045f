// Other programs a test runs beside itself: a JACK server of a test's own
// (dummy driver, 48000 Hz, 256 frames), for a test that takes the server
// away or needs one that no other client has used, and any other program.
#pragma once

#include <fcntl.h>
#include <jack/jack.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/JackQuietErrors.h"

extern char** environ;

namespace audio_test {

// A program run in a process of its own until Stop() (SIGTERM).
class ChildProcess {
 public:
  // `log`, when given, receives what the program prints.
  explicit ChildProcess(std::vector<std::string> args, const std::string& log = {}) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!log.empty()) {
      posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0644);
      posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~ChildProcess() { Stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Running() const { return pid_ > 0; }
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

class PrivateJackServer {
 public:
  // `log`, when given, receives what the server prints.
  explicit PrivateJackServer(const std::string& name, const std::string& log = {})
      : name_(name),
        process_({"jackd", "-n", name, "-d", "dummy", "-r", "48000", "-p", "256"}, log) {}
  // Waits until the server answers.
  bool Answers() const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (process_.Running() && std::chrono::steady_clock::now() < until) {
      platform::QuietJackErrors quiet;
      jack_client_t* probe = jack_client_open(
          "halvo-probe", static_cast<jack_options_t>(JackNoStartServer | JackServerName), nullptr,
          name_.c_str());
      if (probe != nullptr) {
        jack_client_close(probe);
        return true;
      }
      usleep(100000);
    }
    return false;
  }
  void Stop() { process_.Stop(); }

 private:
  std::string name_;
  ChildProcess process_;
};

}  // namespace audio_test
