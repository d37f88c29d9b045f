// Whether the JACK server wakes a client of this process at all.
//
// libjack keeps one table of the clients' wake-up semaphores for the whole
// process, by the clients' reference numbers: it attaches a slot when the
// server says a client arrived and lets go of it when the server says the
// client left, but a client of this process that is still being opened
// ignores the second news. When no other client of the process was open to
// take it, the slot stays attached to the departed client's semaphore, and
// the next client of this process that the server gives the same number
// keeps that one ("already connected"). Activated, that client waits on a
// semaphore the server never signals: it never runs, and as it never
// finishes, no cycle of the server completes again, for every client of
// the server. Closing the client lets go of its slot, so opened again it
// waits on its own semaphore. Both JACK clients of the program therefore
// count their cycles and are opened again when the server never runs them.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace platform {

// How often a client is opened, at most, until the server runs it.
inline constexpr int kJackClientOpenAttempts = 3;

// How long a client just activated may take to run its first cycle: the
// server runs every active client each cycle, a few milliseconds apart;
// this leaves room for a machine whose real-time threads are slow to wake.
inline constexpr std::chrono::milliseconds kJackFirstCycleWait{2000};

// The cycles a client's process callback ran; the callback counts them.
class JackCycleCount {
 public:
  void Count() noexcept { cycles_.fetch_add(1, std::memory_order_relaxed); }
  uint64_t Now() const noexcept { return cycles_.load(std::memory_order_relaxed); }
  // Waits until the callback has run since Now() gave `before`, at most
  // `limit`; false when it has not.
  bool RanSince(uint64_t before, std::chrono::milliseconds limit = kJackFirstCycleWait) const;

 private:
  std::atomic<uint64_t> cycles_{0};
};

}  // namespace platform
