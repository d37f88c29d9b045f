// RoundToInt32 / RoundToUInt64: nearest, halves away from zero, saturating.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/RealToInt.h"

namespace {

using platform::RoundToInt32;
using platform::RoundToUInt64;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(RealToInt, RoundsToNearestWithHalvesAwayFromZeroAndSaturates) {
  struct Case {
    double value;
    int32_t expected;
  };
  // 0.49999999999999994 is the largest double below 0.5, where adding 0.5 and flooring would give
  // 1. 2147483646.5 rounds away from zero to exactly kMax, while 2147483647.5 passes kMax and
  // saturates. NaN gives 0.
  const Case cases[] = {
      {31.5, 32},
      {-31.5, -32},
      {0.5, 1},
      {-0.5, -1},
      {2.5, 3},
      {0.49999999999999994, 0},
      {-0.4, 0},
      {-802.4, -802},
      {1.9999, 2},
      {2147483646.5, kMax},
      {2147483647.4, kMax},
      {2147483647.5, kMax},
      {1e10, kMax},
      {kInf, kMax},
      {-2147483647.5, kMin},
      {-2147483648.4, kMin},
      {-2147483648.5, kMin},
      {-1e10, kMin},
      {-kInf, kMin},
      {std::nan(""), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundToInt32(c.value), c.expected) << "value " << c.value;
  }
}

TEST(RealToInt, UnsignedCountersRoundTheSameWayAndClampAtZero) {
  EXPECT_EQ(RoundToUInt64(12.5), 13u);
  EXPECT_EQ(RoundToUInt64(12.4999), 12u);
  EXPECT_EQ(RoundToUInt64(0.5), 1u);
  EXPECT_EQ(RoundToUInt64(-0.4), 0u);
  EXPECT_EQ(RoundToUInt64(-3.0), 0u);
  EXPECT_EQ(RoundToUInt64(std::nan("")), 0u);
  // 2^53 is exactly representable, so it comes back unchanged.
  EXPECT_EQ(RoundToUInt64(9007199254740992.0), 9007199254740992u);
  // 1e30 is beyond the uint64 range and saturates, as infinity does.
  EXPECT_EQ(RoundToUInt64(1e30), std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(RoundToUInt64(kInf), std::numeric_limits<uint64_t>::max());
}

}  // namespace
