/*
 * Waits, polling every millisecond, for a JACK client's process callback to count a cycle.
 */
#include "platform/JackCycleCount.h"

#include <thread>

namespace platform {

bool JackCycleCount::RanSince(uint64_t before, std::chrono::milliseconds limit) const {
  const auto until = std::chrono::steady_clock::now() + limit;
  // Any change of the count since `before` counts as a run, however many cycles passed.
  while (Now() == before) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace platform
