// The remote call: a thread that is not the main thread (the audio device's)
// has a buffer rendered as the main thread's work, mutually exclusive with
// everything else the program does — and waits for it, but never for longer
// than it can afford.
//
// Once the application object has attached the engine lock and the main
// thread has been seen parked in its wait for events (EngineLock.h), the
// caller renders itself: it takes the engine lock with the deadline, renders
// straight into its buffer and lets go. No allocation, no Qt, no wake-up of
// the main thread; a render that throws is handed to the main thread through
// the audio thread's mail and the buffer keeps what was written before it.
//
// Otherwise (no application object, or a Qt event dispatcher without glib)
// the render is posted to the Qt main thread. The waiter gives up at its
// limit; that buffer then stays silent and is counted as late. The main
// thread never renders into the waiter's buffer directly: it renders into a
// scratch buffer of its own and copies the samples over only if the waiter
// is still there, both decided under one short lock, so a render that
// outlives its waiter writes nowhere. A call whose waiter has already left is
// not run at all. The main thread runs waiting calls as soon as it returns
// to its event loop, and also between the widgets of a repaint.
//
// Either way, a cancelled site returns at once, and on the main thread
// itself the render runs at once into the buffer.
//
// A backend that runs faster than real time (JACK's freewheel, an export)
// gives its cycles no deadline (kNoDeadline): the wait then lasts until the
// render is done, and still ends when the site is cancelled (a stop or a
// close) or the main thread lets go of the engine lock for good.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/EngineLock.h"

namespace platform {

// The deadline of a cycle that has none (see above).
inline constexpr std::chrono::steady_clock::time_point kNoDeadline =
    std::chrono::steady_clock::time_point::max();

// Renders `frames` interleaved stereo float32 frames into `out` (zeroed) and
// returns a result code.
using RemoteRender = std::function<int32_t(float* out, int frames)>;

enum class RemoteCallOutcome {
  Completed,  // the render ran and its samples are in the buffer
  Late,       // the limit passed first; the buffer is untouched
  Cancelled,  // the site was cancelled (a stop); the buffer is untouched
  NoMainLoop  // no application object to run it; the buffer is untouched
};

struct RemoteCallResult {
  RemoteCallOutcome outcome;
  int32_t value;  // the render's result when Completed, else 0
};

// The place one client waits at (one per device IOProc). Cancelling it makes
// the wait in progress and every later one return at once, until Resume.
class RemoteCallSite {
 public:
  RemoteCallSite();
  ~RemoteCallSite();
  RemoteCallSite(const RemoteCallSite&) = delete;
  RemoteCallSite& operator=(const RemoteCallSite&) = delete;

  void Cancel();
  void Resume();
  bool Cancelled() const { return cancelled_.load(std::memory_order_acquire); }

  // Calls that gave up waiting (Late outcomes) since the site was made.
  uint64_t LateCalls() const { return late_.load(std::memory_order_relaxed); }
  // Also counts late calls into `total` (a device-wide counter); it must
  // outlive the site.
  void CountLateInto(std::atomic<uint64_t>* total) { total_ = total; }
  // Counts a late call made on this site's behalf (a joint call for several
  // sites that gave up waiting).
  void CountLate();

  struct Shared;

 private:
  friend RemoteCallResult remoteRender(RemoteCallSite&, float*, int,
                                       std::chrono::steady_clock::time_point, RemoteRender);
  std::shared_ptr<Shared> shared_;
  std::atomic<bool> cancelled_{false};
  std::atomic<uint64_t> late_{0};
  std::atomic<uint64_t>* total_ = nullptr;
};

// Renders `frames` frames into `out` as the main thread's work, waiting at
// most `limit`. A posted render runs inside platform::runGuarded.
RemoteCallResult remoteRender(RemoteCallSite& site, float* out, int frames,
                              std::chrono::nanoseconds limit, RemoteRender render);
// The same, waiting at most until `deadline`; a deadline already past gives
// Late at once, without posting anything.
RemoteCallResult remoteRender(RemoteCallSite& site, float* out, int frames,
                              std::chrono::steady_clock::time_point deadline, RemoteRender render);

// A render on the calling thread under the engine lock, taken by `deadline`:
// Late when the deadline passed first, Cancelled when `cancelled()` says a
// stop came (before the lock, or while waiting for it: a stop lets go of the
// lock to end the wait at once), else `render()` ran, with the lock held, and
// Completed. `render` must not throw. No allocation, no Qt.
//
// With kNoDeadline the lock is waited for in slices of a few milliseconds,
// so that a stop from a thread that does not hold the lock ends the wait as
// well (Cancelled), and so does a main thread that detaches (Late, as the
// lock is then no longer used).
template <typename CancelledTest, typename Render>
RemoteCallOutcome renderUnderEngineLock(std::chrono::steady_clock::time_point deadline,
                                        CancelledTest&& cancelled, Render&& render) {
  EngineLock& engine = EngineLock::Instance();
  bool locked = false;
  if (deadline != kNoDeadline) {
    locked = engine.LockUntil(deadline);
  } else {
    constexpr std::chrono::milliseconds kSlice{10};
    while (!locked && !cancelled() && engine.RendersOnCaller()) {
      locked = engine.LockUntil(std::chrono::steady_clock::now() + kSlice);
    }
  }
  if (!locked) return cancelled() ? RemoteCallOutcome::Cancelled : RemoteCallOutcome::Late;
  if (cancelled()) {
    engine.Unlock();
    return RemoteCallOutcome::Cancelled;
  }
  render();
  engine.Unlock();
  return RemoteCallOutcome::Completed;
}

// True on the thread of the application object (the Qt main thread).
bool onMainThread();

}  // namespace platform
