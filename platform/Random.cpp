#include "platform/Random.h"

#include <cmath>
#include <utility>

namespace platform {

Random::Random() : Random(Shared().engine_()) {}

Random::Random(std::uint64_t seed) : engine_(seed) {}

void Random::Seed(std::uint64_t seed) {
  engine_.seed(seed);
  hasSpareGaussian_ = false;
}

double Random::Number() {
  // The top 53 bits as the mantissa: exactly uniform, never 1.0.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

std::int32_t Random::InRange(std::int32_t min, std::int32_t max) {
  if (min > max) std::swap(min, max);
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min)) +
      1;
  // Rejection keeps every value equally likely: only draws below the largest
  // multiple of span are used.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw;
  do {
    draw = engine_();
  } while (draw >= limit);
  return static_cast<std::int32_t>(static_cast<std::int64_t>(min) +
                                   static_cast<std::int64_t>(draw % span));
}

double Random::Gaussian() {
  // Marsaglia's polar method: two values per round, the second kept.
  if (hasSpareGaussian_) {
    hasSpareGaussian_ = false;
    return spareGaussian_;
  }
  double u, v, s;
  do {
    u = 2.0 * Number() - 1.0;
    v = 2.0 * Number() - 1.0;
    s = u * u + v * v;
  } while (s >= 1.0 || s == 0.0);
  const double factor = std::sqrt(-2.0 * std::log(s) / s);
  spareGaussian_ = v * factor;
  hasSpareGaussian_ = true;
  return u * factor;
}

Random& Random::Shared() {
  static Random shared{std::random_device{}() * 0x100000001ull ^ std::random_device{}()};
  return shared;
}

}  // namespace platform
