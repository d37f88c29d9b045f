// The main thread's stack, printed on standard error when another thread
// asks for it, without stopping the main thread for longer than the
// printing: a backtrace of another thread needs that thread's own signal
// handler. Made on the main thread; one at a time (it takes SIGUSR2).
#pragma once

#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

namespace bench {

class MainThreadStack {
 public:
  MainThreadStack() : main_(::pthread_self()) {
    void* frames[1];
    ::backtrace(frames, 1);  // loads what backtrace needs now, not in the handler
    struct sigaction action {};
    action.sa_handler = &Print;
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGUSR2, &action, nullptr);
  }
  MainThreadStack(const MainThreadStack&) = delete;
  MainThreadStack& operator=(const MainThreadStack&) = delete;

  // From any thread: the main thread prints where it stands.
  void Request() const { ::pthread_kill(main_, SIGUSR2); }

 private:
  static void Print(int) {
    void* frames[64];
    ::backtrace_symbols_fd(frames, ::backtrace(frames, 64), STDERR_FILENO);
  }

  pthread_t main_;
};

}  // namespace bench
