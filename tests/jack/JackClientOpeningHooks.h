// Ways for a test to make libjack's opening of a client of this process go
// wrong as it does among other programs, through libjack's shm_open calls
// (defined once for the whole test program; without a hook every call goes
// straight through).
#pragma once

#include <functional>
#include <string>

namespace audio_test {

// Runs `action` on this thread inside the next opening of a JACK client:
// libjack maps the server's shared segments right after the server has
// registered the new client, while that client is still being opened.
class HoldNextClientOpening {
 public:
  explicit HoldNextClientOpening(std::function<void()> action);
  ~HoldNextClientOpening();
  HoldNextClientOpening(const HoldNextClientOpening&) = delete;
  HoldNextClientOpening& operator=(const HoldNextClientOpening&) = delete;
  bool Done() const;
};

// The next `openings` clients of this process named `clientName` get a
// wake-up semaphore of their own that the server never signals, as with
// libjack's stale slot: the server never runs them, and as they never
// finish, no cycle of the server completes while one is active.
class StarveClientOpenings {
 public:
  StarveClientOpenings(const std::string& clientName, int openings);
  ~StarveClientOpenings();
  StarveClientOpenings(const StarveClientOpenings&) = delete;
  StarveClientOpenings& operator=(const StarveClientOpenings&) = delete;
  // How many openings were starved so far.
  int Starved() const;
};

}  // namespace audio_test
