// The JACK server a benchmark plays on: the one JACK_DEFAULT_SERVER names
// when it answers, else a private one with the dummy driver at 48000 Hz and
// 256 frames, started here and stopped (and waited for, so that it leaves
// no entry behind in JACK's server registry) when the object goes.
#pragma once

#include <fcntl.h>
#include <jack/jack.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/JackQuietErrors.h"

namespace bench {

// A new client can open on the server JACK_DEFAULT_SERVER names.
inline bool JackAnswers() {
  const platform::QuietJackErrors quiet;
  jack_client_t* probe = jack_client_open("halvo-bench-probe", JackNoStartServer, nullptr);
  if (probe == nullptr) return false;
  jack_client_close(probe);
  return true;
}

// Starts jackd as `name` with the dummy driver at 48000 Hz and 256 frames in
// a session of its own, its messages written to `output`.
inline pid_t StartJackd(const std::string& name, int output) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    ::dup2(output, 1);
    ::dup2(output, 2);
    ::execlp("jackd", "jackd", "-n", name.c_str(), "-d", "dummy", "-r", "48000", "-p", "256",
             static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

// Waits up to ten seconds for a server just started to answer.
inline bool AwaitJackd() {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (JackAnswers()) return true;
  }
  return false;
}

// Stops the server and waits for it, so that it leaves no entry behind in
// JACK's server registry.
inline void StopJackd(pid_t pid) {
  ::kill(pid, SIGINT);
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

class JackDummyServer {
 public:
  JackDummyServer() {
    setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
    setenv("JACK_NO_START_SERVER", "1", 1);
    if (std::getenv("JACK_DEFAULT_SERVER") != nullptr && JackAnswers()) {
      name_ = std::getenv("JACK_DEFAULT_SERVER");
      ready_ = true;
      return;
    }
    name_ = "halvo-bench-" + std::to_string(::getpid());
    setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
    const int null = ::open("/dev/null", O_RDWR);
    pid_ = StartJackd(name_, null);
    ::close(null);
    ready_ = pid_ > 0 && AwaitJackd();
  }
  ~JackDummyServer() {
    if (pid_ > 0) StopJackd(pid_);
  }
  JackDummyServer(const JackDummyServer&) = delete;
  JackDummyServer& operator=(const JackDummyServer&) = delete;

  bool Ready() const { return ready_; }
  const std::string& Name() const { return name_; }
  bool Own() const { return pid_ > 0; }

 private:
  std::string name_;
  pid_t pid_ = -1;
  bool ready_ = false;
};

}  // namespace bench
