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

class JackDummyServer {
 public:
  JackDummyServer() {
    setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
    setenv("JACK_NO_START_SERVER", "1", 1);
    if (std::getenv("JACK_DEFAULT_SERVER") != nullptr && Answers()) {
      name_ = std::getenv("JACK_DEFAULT_SERVER");
      ready_ = true;
      return;
    }
    name_ = "halvo-bench-" + std::to_string(::getpid());
    setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setsid();
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execlp("jackd", "jackd", "-n", name_.c_str(), "-d", "dummy", "-r", "48000", "-p", "256",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    for (int attempt = 0; attempt < 100 && pid_ > 0; ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (Answers()) {
        ready_ = true;
        break;
      }
    }
  }
  ~JackDummyServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGINT);
    for (int attempt = 0; attempt < 100; ++attempt) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  JackDummyServer(const JackDummyServer&) = delete;
  JackDummyServer& operator=(const JackDummyServer&) = delete;

  bool Ready() const { return ready_; }
  const std::string& Name() const { return name_; }
  bool Own() const { return pid_ > 0; }

 private:
  static bool Answers() {
    const platform::QuietJackErrors quiet;
    jack_client_t* probe = jack_client_open("halvo-bench-probe", JackNoStartServer, nullptr);
    if (probe == nullptr) return false;
    jack_client_close(probe);
    return true;
  }

  std::string name_;
  pid_t pid_ = -1;
  bool ready_ = false;
};

}  // namespace bench
