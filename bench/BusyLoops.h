// Load on every core: one process per online CPU spinning at ordinary
// priority for as long as the object lives, as a compile or a render in
// another program would be.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace bench {

class BusyLoops {
 public:
  BusyLoops() {
    const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
    for (long n = 0; n < cores; ++n) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        volatile unsigned long spin = 0;
        for (;;) spin = spin + 1;
      }
      if (pid > 0) pids_.push_back(pid);
    }
  }
  ~BusyLoops() {
    for (const pid_t pid : pids_) ::kill(pid, SIGKILL);
    for (const pid_t pid : pids_) ::waitpid(pid, nullptr, 0);
  }
  BusyLoops(const BusyLoops&) = delete;
  BusyLoops& operator=(const BusyLoops&) = delete;

  std::size_t Count() const { return pids_.size(); }

 private:
  std::vector<pid_t> pids_;
};

}  // namespace bench
