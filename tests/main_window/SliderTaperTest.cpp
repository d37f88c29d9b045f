/*
 * Checks the slider taper. SliderX gives 1 at -127 and 10 at 1270, and both logarithmic forms give
 * 0 at 1 and 1 at 10.
 */
#include <gtest/gtest.h>

#include "main_window/SliderTaper.h"

using namespace main_window;

TEST(SliderTaper, RunsFromZeroAtTheTopOfTheRangeToOneAtTheBottom) {
  EXPECT_DOUBLE_EQ(SliderX(-127), 1.0);
  EXPECT_DOUBLE_EQ(SliderX(1270), 10.0);
  for (double x : {1.0, 10.0}) {
    EXPECT_NEAR(LogTaper10(x), x == 1.0 ? 0.0 : 1.0, 1e-15);
    EXPECT_NEAR(LogTaperLn(x), x == 1.0 ? 0.0 : 1.0, 1e-15);
  }
  // The two forms agree to rounding but are computed as written.
  EXPECT_NEAR(LogTaper10(SliderX(-699)), LogTaperLn(SliderX(-699)), 1e-15);
  // The expected value is written out as 1 − ln(11 − 699/127)/ln 10, which is about 0.26.
  EXPECT_DOUBLE_EQ(LogTaperLn(SliderX(-699)), 1.0 - std::log(11.0 - 699 / 127.0) / std::log(10.0));
}
