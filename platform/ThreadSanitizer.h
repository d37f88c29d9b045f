// What the thread sanitizer cannot judge: memory that libraries not built
// with it hand between threads under their own locking, which it does not
// see (JACK's port buffers, passed along its graph through its own futexes;
// a Qt event, from the thread that posts it to the one that delivers it).
// Without the sanitizer this does nothing.
#pragma once

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define HALVO_THREAD_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define HALVO_THREAD_SANITIZER 1
#endif
#ifdef HALVO_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
// In the sanitizer's run-time library, not in every version of its header.
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#endif

namespace platform {

// While it lives, the calling thread's memory accesses (and what it
// allocates and frees) are left out of the sanitizer's view: for a call into
// such a library, whose own locking it cannot see.
class ThreadSanitizerIgnores {
 public:
  ThreadSanitizerIgnores() noexcept {
#ifdef HALVO_THREAD_SANITIZER
    __tsan_ignore_thread_begin();
#endif
  }
  ~ThreadSanitizerIgnores() {
#ifdef HALVO_THREAD_SANITIZER
    __tsan_ignore_thread_end();
#endif
  }
  ThreadSanitizerIgnores(const ThreadSanitizerIgnores&) = delete;
  ThreadSanitizerIgnores& operator=(const ThreadSanitizerIgnores&) = delete;
};

}  // namespace platform
