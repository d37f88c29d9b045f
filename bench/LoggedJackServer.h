// A private JACK server with the dummy driver (48000 Hz, 256 frames) whose
// own messages are kept in a log file, so a benchmark can read what the
// server blamed on which client ("... was not finished ..."), and which can
// be started again when a run has left it stuck, under a new name (a client
// library that knew the old server may hang on one of the same name).
// JACK_DEFAULT_SERVER names it for this process and every process started
// from it.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "JackDummyServer.h"

namespace bench {

class LoggedJackServer {
 public:
  explicit LoggedJackServer(std::filesystem::path log) : log_(std::move(log)) {
    setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
    setenv("JACK_NO_START_SERVER", "1", 1);
    Start();
  }
  ~LoggedJackServer() { Stop(); }
  LoggedJackServer(const LoggedJackServer&) = delete;
  LoggedJackServer& operator=(const LoggedJackServer&) = delete;

  bool Start() {
    Stop();
    name_ = "halvo-gaps-" + std::to_string(::getpid()) + "-" + std::to_string(++starts_);
    setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
    const int log = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_ = StartJackd(name_, log);
    ::close(log);
    return pid_ > 0 && AwaitJackd();
  }
  void Stop() {
    if (pid_ > 0) StopJackd(pid_);
    pid_ = -1;
  }

  // The process is still there and a new client can open on it.
  bool Running() const {
    return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0 && JackAnswers();
  }
  const std::string& Name() const { return name_; }
  const std::filesystem::path& Log() const { return log_; }
  std::uintmax_t LogSize() const {
    std::error_code error;
    const auto size = std::filesystem::file_size(log_, error);
    return error ? 0 : size;
  }
  // What the server wrote since `offset` (a LogSize() taken earlier).
  std::string LogSince(std::uintmax_t offset) const {
    std::ifstream in(log_);
    in.seekg(static_cast<std::streamoff>(offset));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path log_;
  std::string name_;
  pid_t pid_ = -1;
  int starts_ = 0;
};

}  // namespace bench
