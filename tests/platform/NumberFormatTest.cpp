/*
 * FormatTwoDigits pads a single digit with a zero after any sign (7 gives 07, -5 gives -05).
 */
#include <gtest/gtest.h>

#include "platform/NumberFormat.h"

TEST(NumberFormat, TwoDigitsPadsBelowTenAndKeepsTheSign) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "00"}, {7, "07"}, {13, "13"}, {88, "88"}, {127, "127"}, {-5, "-05"}, {-12, "-12"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(platform::FormatTwoDigits(n), text) << n;
}
