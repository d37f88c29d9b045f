// The engine lock: what keeps the program's own work and the voices' render
// mutually exclusive without making the audio thread wait for a sleeping
// main thread.
//
// The invariant: the audio thread renders only while it holds the lock, and
// the main thread holds it whenever a handler of the program (an event, a
// timer, a MIDI list, a paint; everything the platform dispatches through
// runGuarded) is on its stack, except where that handler itself waits for
// something else with its state whole (a nested event loop's wait, the gap
// between two widgets of a repaint, a JACK server request, a stop waiting
// for the audio thread). So a render never sees the program's state
// half-way through a change, and runs without a wake-up of the main thread.
//
// When the main thread holds it beyond that:
// - Outside the application's event loop (start-up before Run, tear-down
//   after it, a test's own loops) it holds the lock at all times except while
//   parked in its wait for events (the poll of glib's main context, which
//   Qt's event dispatcher and every nested loop go through), between the
//   widgets of a repaint, and around the calls named above.
// - In the application's event loop (MainLoop, around Run) it lets go as soon
//   as no handler of the program is on its stack, and takes the lock when the
//   next one begins (Work). Qt's own work between handlers (its posted-event
//   dispatch, the repaint manager, the X server's round trips before and
//   after a repaint, which can take many periods when the X server is slow
//   to answer) then never keeps the audio thread waiting.
// - A nested loop that a handler opens through the platform (a modal window,
//   a dialog, a message box, a pop-up menu: NestedLoop around it) works the
//   same way for its lifetime, the dialog's making and unmaking included:
//   the handler that opened it is set aside, its state whole, and the lock is
//   held only while a handler of the program runs inside the loop. The
//   handler that opened it holds the lock again once it returns. A nested
//   loop opened otherwise (processEvents in a handler) holds the lock as
//   outside the application's loop, since that handler is still on the
//   stack with its work in progress.
//
// The audio thread takes the lock with a deadline, renders the cycle's voices
// itself, and gives the lock back; past the deadline it leaves its buffer
// silent. The mutex inherits priority: a main thread preempted while holding
// it runs at the audio thread's priority until it lets go. Its timed lock
// waits on the monotonic clock.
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
#include <vector>

#include "platform/WorkKind.h"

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

  // The program's work on the main thread (runGuarded opens one around
  // every handler it dispatches): holds the lock for its lifetime, taking it
  // if the main thread had let go, and lets go again at its end in that
  // case. Nests; does nothing on other threads or before attaching. The
  // kind is what the outermost one answers, for the hold observer.
  class Work {
   public:
    explicit Work(WorkKind kind = WorkKind::Other);
    ~Work();
    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;

   private:
    bool counted_ = false;
    bool took_ = false;
  };

  // Work of Qt's that reads none of the program's state and may be slow (a
  // cursor applied to every window, which talks to the X server): asked for
  // from a handler, it runs once no handler of the program is on the main
  // thread's stack, in an event loop with the lock let go (at the end of
  // the outermost Work, or as a nested loop opens), so no render waits for
  // it. Asked for outside a handler, it runs at once. Each action is kept
  // once however often it is asked for; main thread only.
  void AfterHandlers(void (*action)());

  // The application's event loop (ApplicationBase::Run opens one around it):
  // for its lifetime the main thread lets go of the lock whenever no Work is
  // open, and holds it again at its end.
  class MainLoop {
   public:
    MainLoop();
    ~MainLoop();
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

   private:
    bool counted_ = false;
  };

  // A nested event loop, with what shows and ends it (a modal window, a
  // dialog, a message box, a pop-up menu), opened by a handler whose state is
  // whole: for its lifetime the main thread lets go of the lock whenever no
  // Work opened inside it is open, as in the application's loop; at its end
  // it holds the lock again as before. Does nothing on other threads or
  // before attaching.
  class NestedLoop {
   public:
    NestedLoop();
    ~NestedLoop();
    NestedLoop(const NestedLoop&) = delete;
    NestedLoop& operator=(const NestedLoop&) = delete;

   private:
    bool counted_ = false;
    bool heldBefore_ = false;
    int worksBefore_ = 0;
    WorkKind kindBefore_ = WorkKind::Other;
  };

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

  // What measures the main thread's holds of the lock: told on the main
  // thread as each hold begins (once the lock is taken) and as it ends
  // (before the lock is let go), with the kind of the handler that held it
  // (Other outside the event loops). One at a time; nullptr removes it. The
  // observer must outlive its installation and must not touch the lock.
  class HoldObserver {
   public:
    virtual ~HoldObserver() = default;
    virtual void HoldBegan(std::chrono::steady_clock::time_point when) noexcept = 0;
    virtual void HoldEnded(WorkKind kind, std::chrono::steady_clock::time_point began,
                           std::chrono::steady_clock::time_point ended) noexcept = 0;
  };
  void SetHoldObserver(HoldObserver* observer) { holdObserver_.store(observer); }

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
  // True on the main holder's thread while it is attached.
  bool OnMainThread() const;
  // True when the main thread, holding the lock before its wait for events,
  // takes it back after the wait: always, except in the application's event
  // loop or a NestedLoop with no Work open inside it.
  bool HoldsAfterWait() const { return mainLoops_ == 0 || works_ > 0; }
  // Takes the lock back after a park / lets it go for one.
  void Park();
  void Unpark();
  // Whether the mutex inherits priority (false only where the system refused
  // it; the lock then works as a plain mutex).
  bool PriorityInheriting() const { return priorityInheriting_; }

 private:
  EngineLock();
  ~EngineLock() = default;  // never destroyed: an audio thread may still wait
  void LetGo();             // lets go without counting as a park
  void HoldBegins();
  void HoldEnds();
  void RunAfterHandlers();

  pthread_mutex_t mutex_;
  bool priorityInheriting_ = false;
  std::atomic<bool> clockLock_{true};  // pthread_mutex_clocklock works here
  std::atomic<int> attached_{0};
  std::atomic<pthread_t> mainThread_{};
  std::atomic<bool> mainHolds_{false};
  std::atomic<bool> parkSeen_{false};
  std::atomic<int> waiting_{0};
  std::atomic<uint64_t> acquisitions_{0};
  // The main thread's own counts (only it reads or writes them). A
  // NestedLoop sets the open Works aside and counts as a loop of its own.
  int works_ = 0;
  int mainLoops_ = 0;
  WorkKind outerKind_ = WorkKind::Other;  // the outermost open Work's
  std::vector<void (*)()> afterHandlers_;
  std::atomic<HoldObserver*> holdObserver_{nullptr};
  HoldObserver* timingHold_ = nullptr;  // the observer told of this hold
  std::chrono::steady_clock::time_point holdBegan_;
  WorkKind holdKind_ = WorkKind::Other;
};

}  // namespace platform
