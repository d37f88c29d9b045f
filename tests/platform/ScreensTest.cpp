// The screens a window may be placed on.
#include <gtest/gtest.h>

#include "platform/ApplicationBase.h"
#include "platform/Screens.h"

namespace {

TEST(Screens, APlaceIsOnAScreenWhileOnePixelIsShared) {
  const std::vector<platform::ScreenRect> screens = platform::ScreenRects();
  ASSERT_FALSE(screens.empty());
  const platform::ScreenRect& primary = screens.front();
  // The first rectangle is expected to match the primary screen size that ApplicationBase reports.
  EXPECT_EQ(primary.width, platform::ApplicationBase::ScreenWidth());
  EXPECT_EQ(primary.height, platform::ApplicationBase::ScreenHeight());

  const int right = primary.left + primary.width;
  const int bottom = primary.top + primary.height;
  EXPECT_TRUE(platform::IsOnSomeScreen(primary.left, primary.top, 851, 590));
  // With an 851-wide window placed 850 to the left, only its rightmost column lies on the screen,
  // and that single shared pixel is enough.
  EXPECT_TRUE(platform::IsOnSomeScreen(primary.left - 850, primary.top, 851, 590));
  // Only the window's top-left pixel touches the bottom-right corner of the screen.
  EXPECT_TRUE(platform::IsOnSomeScreen(right - 1, bottom - 1, 851, 590));
  // The off-screen cases hold only with one screen, since a neighbouring screen could contain
  // them.
  if (screens.size() == 1) {
    // Shifted 851 to the left, the window ends exactly at the screen's left edge and shares no
    // pixel.
    EXPECT_FALSE(platform::IsOnSomeScreen(primary.left - 851, primary.top, 851, 590));
    EXPECT_FALSE(platform::IsOnSomeScreen(right, primary.top, 851, 590));
    EXPECT_FALSE(platform::IsOnSomeScreen(primary.left, bottom, 851, 590));
    EXPECT_FALSE(platform::IsOnSomeScreen(99999, 99999, 851, 590));
  }
}

}  // namespace
