// Random: one seeded source makes every generator repeat; the draws have the
// ranges and rough distributions their callers rely on.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>

#include "platform/Random.h"

namespace {

using platform::Random;

// Interleaves all three kinds of draw twenty times, 60 values in all, so a divergence in any one
// kind changes the vector.
std::vector<double> Draws(Random& random) {
  std::vector<double> values;
  for (int i = 0; i < 20; ++i) {
    values.push_back(random.Number());
    values.push_back(random.InRange(-1000, 1000));
    values.push_back(random.Gaussian());
  }
  return values;
}

TEST(Random, ASeedRepeatsTheSequence) {
  Random a(42);
  Random b(42);
  Random c(43);
  const auto first = Draws(a);
  EXPECT_EQ(first, Draws(b));
  EXPECT_NE(first, Draws(c));
  // Seeding restarts from the top, with no Gaussian spare left over.
  a.Gaussian();
  // Without discarding the leftover, the first Gaussian inside Draws would differ from the first
  // run.
  a.Seed(42);
  EXPECT_EQ(Draws(a), first);
}

TEST(Random, SeedingTheSharedSourceMakesEveryGeneratorRepeat) {
  Random::Shared().Seed(7);
  Random drift;
  Random noise;
  const auto driftValues = Draws(drift);
  const auto noiseValues = Draws(noise);
  // The two default-built generators draw different values, yet the test expects both to repeat
  // once the shared source is reseeded and they are built in the same order.
  EXPECT_NE(driftValues, noiseValues);

  Random::Shared().Seed(7);
  Random drift2;
  Random noise2;
  EXPECT_EQ(Draws(drift2), driftValues);
  EXPECT_EQ(Draws(noise2), noiseValues);
}

TEST(Random, NumberIsUniformInTheHalfOpenUnitInterval) {
  Random random(1);
  constexpr int kCount = 200000;
  std::array<int, 10> bins{};
  double sum = 0;
  for (int i = 0; i < kCount; ++i) {
    const double x = random.Number();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    sum += x;
    // x*10 maps [0,1) to bins 0 to 9. For example, 0.37 goes to bin 3, and because x < 1 was
    // asserted, index 10 is never reached.
    ++bins[static_cast<std::size_t>(x * 10)];
  }
  EXPECT_NEAR(sum / kCount, 0.5, 0.005);
  // Each bin expects 20000 hits, give or take 2000.
  for (const int bin : bins) EXPECT_NEAR(bin, kCount / 10, kCount / 100);
}

TEST(Random, InRangeIncludesBothEnds) {
  Random random(2);
  constexpr int kCount = 60000;
  std::array<int, 7> faces{};
  for (int i = 0; i < kCount; ++i) {
    const std::int32_t face = random.InRange(1, 6);
    ASSERT_GE(face, 1);
    ASSERT_LE(face, 6);
    ++faces[static_cast<std::size_t>(face)];
  }
  // Each face expects 10000 rolls, give or take 1000.
  for (int face = 1; face <= 6; ++face) EXPECT_NEAR(faces[face], kCount / 6, kCount / 60);

  EXPECT_EQ(random.InRange(5, 5), 5);
  for (int i = 0; i < 100; ++i) {
    // Reversed bounds still give values between 1 and 6.
    const std::int32_t swapped = random.InRange(6, 1);
    EXPECT_TRUE(swapped >= 1 && swapped <= 6) << swapped;
  }
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 100; ++i) {
    // The span of 2^32 values does not fit in int32; the test expects both signs to appear within
    // 100 draws.
    const std::int32_t any = random.InRange(INT32_MIN, INT32_MAX);
    negative |= any < 0;
    positive |= any > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(Random, GaussianHasMeanZeroAndDeviationOne) {
  Random random(3);
  constexpr int kCount = 200000;
  double sum = 0;
  double squares = 0;
  int withinOne = 0;
  for (int i = 0; i < kCount; ++i) {
    const double g = random.Gaussian();
    ASSERT_TRUE(std::isfinite(g));
    sum += g;
    squares += g * g;
    withinOne += std::abs(g) < 1.0;
  }
  const double mean = sum / kCount;
  EXPECT_NEAR(mean, 0.0, 0.01);
  // sqrt(mean of g² minus mean²) is the standard deviation of the draws.
  EXPECT_NEAR(std::sqrt(squares / kCount - mean * mean), 1.0, 0.01);
  // About 68.27% of a standard normal lies within one deviation of zero.
  EXPECT_NEAR(static_cast<double>(withinOne) / kCount, 0.6827, 0.005);
}

}  // namespace
