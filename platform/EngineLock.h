// The engine lock: what keeps the program's own work and the voices' render
// mutually exclusive without making the audio thread wait for a sleeping
// main thread.
//
// The main thread holds the lock at all times except while it is parked in
// its wait for events (the poll of glib's main context, which Qt's event
// dispatcher and every nested loop on the main thread go through), between
// the widgets of a repaint, and around calls that block it on something else
// (a JACK server request, waiting for the audio thread). The audio thread
// takes the lock with a deadline, renders the cycle's voices itself, and
// gives the lock back; past the deadline it leaves its buffer silent. So the
// renders run one after another, never while an event handler, a timer, a
// MIDI handler or a paint runs, and they need no wake-up of the main thread.
//
// The mutex inherits priority: a main thread preempted while holding it runs
// at the audio thread's priority until it lets go. Its timed lock waits on
// the monotonic clock.
//
// Without glib (QT_NO_GLIB=1, or an event dispatcher of another kind) the
// main thread is never seen parked, and the audio thread does not use the
// lock at all: the renders then go to the main thread as posted remote calls
// (RemoteCall.h).
#pragma once

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstdint>

namespace platform {

class EngineLock {
 public:
  // The process's one engine lock.
  static EngineLock& Instance();

  EngineLock(const EngineLock&) = delete;
  EngineLock& operator=(const EngineLock&) = delete;

  // --- main thread ---------------------------------------------------------
  // Makes the calling thread the main holder: takes the lock and installs
  // the poll hook on glib's default main context (when glib is there).
  // Nested attachments are counted; only the outermost one acts.
  void AttachMainThread();
  // The reverse: the hook goes, the lock is let go, and the audio thread
  // stops using the lock (a render waiting for it gives up).
  void DetachMainThread();
  // Lets an audio thread that waits for the lock have it now, and takes it
  // back once that render is done. Does nothing when none waits, or when the
  // calling thread is not the main holder.
  void HandOver();

  // Lets go of the lock for its lifetime when the calling thread is the main
  // holder and holds it now; otherwise does nothing.
  class Release {
   public:
    Release();
    ~Release();
    Release(const Release&) = delete;
    Release& operator=(const Release&) = delete;

   private:
    bool released_ = false;
  };

  // --- audio thread --------------------------------------------------------
  // True once the main thread has been seen parked through the hook: the
  // audio thread may then render under the lock instead of posting.
  bool RendersOnCaller() const { return parkSeen_.load(std::memory_order_acquire); }
  // Takes the lock, waiting at most until `deadline` (a deadline already
  // past tries once). False when the deadline passed, or when the main
  // thread is no longer attached (the lock is then not held).
  bool LockUntil(std::chrono::steady_clock::time_point deadline);
  void Unlock();

  // --- for the hook and tests ----------------------------------------------
  // True while the calling thread is the main holder and holds the lock.
  bool HeldByMainThread() const;
  // Takes the lock back after a park / lets it go for one.
  void Park();
  void Unpark();
  // Whether the mutex inherits priority (false only where the system refused
  // it; the lock then works as a plain mutex).
  bool PriorityInheriting() const { return priorityInheriting_; }

 private:
  EngineLock();
  ~EngineLock() = default;  // never destroyed: an audio thread may still wait

  pthread_mutex_t mutex_;
  bool priorityInheriting_ = false;
  std::atomic<bool> clockLock_{true};  // pthread_mutex_clocklock works here
  std::atomic<int> attached_{0};
  std::atomic<pthread_t> mainThread_{};
  std::atomic<bool> mainHolds_{false};
  std::atomic<bool> parkSeen_{false};
  std::atomic<int> waiting_{0};
  std::atomic<uint64_t> acquisitions_{0};
};

}  // namespace platform
