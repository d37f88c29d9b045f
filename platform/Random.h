// The program's random numbers. Every generator is seeded from one shared,
// process-wide source; a test seeds that source and everything random after
// it (analog drift, noise) repeats exactly. The numbers are computed here
// from the raw 64-bit engine, so a seed gives the same sequence with any
// standard library. Not thread-safe: like the rest of the program's state it
// is used only as the main thread's work, that is on the main thread or in a
// voice's render, which the audio thread runs under the engine lock while the
// main thread waits (EngineLock.h), so never two at once.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  // Seeded from the shared source.
  Random();
  explicit Random(std::uint64_t seed);

  // Restarts the sequence.
  void Seed(std::uint64_t seed);

  // Uniform in [0, 1).
  double Number();
  // Uniform integer in min..max, both included (the two may come either way
  // round).
  std::int32_t InRange(std::int32_t min, std::int32_t max);
  // Normal with mean 0 and standard deviation 1.
  double Gaussian();

  // The process-wide source. Until seeded it starts from the system's
  // entropy, so runs differ.
  static Random& Shared();

 private:
  std::mt19937_64 engine_;
  double spareGaussian_ = 0;
  bool hasSpareGaussian_ = false;
};

}  // namespace platform
