// A window repaints at most once a screen frame, however often its controls
// change, and always shows the last change.
#include <gtest/gtest.h>

#include <chrono>

#include "WindowTestSupport.h"
#include "platform/Canvas.h"
#include "platform/RepaintPacer.h"
#include "platform/Window.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using testing::spin;
using testing::spinUntil;

TEST(RepaintPacerTest, ABurstOfChangesIsPaintedAtFrameRateAndTheLastOneIsShown) {
  Window window;
  window.SetBounds(100, 100, 200, 150);
  auto& canvas = window.AddControl<Canvas>("Meter");
  canvas.SetBounds(10, 10, 180, 130);
  int value = 0;
  int paints = 0;
  int painted = -1;
  canvas.Paint = [&](Graphics&) {
    ++paints;
    painted = value;
  };
  window.Show();
  ASSERT_TRUE(spinUntil([&] { return paints > 0; }));

  // A change every millisecond or so, for a while.
  paints = 0;
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < 400ms) {
    ++value;
    canvas.RefreshRect(0, 0, 180, 130);
    spin(1);
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  // At most one repaint a frame (a loaded machine only makes fewer), and
  // far fewer than the changes.
  EXPECT_LE(paints, elapsed / RepaintPacer::kFrame + 2);
  EXPECT_LT(paints, value / 2);
  // The last change is painted, within a frame or so.
  EXPECT_TRUE(spinUntil([&] { return painted == value; }));
  window.Hide();
}

TEST(RepaintPacerTest, AnIdleWindowPaintsNothing) {
  Window window;
  window.SetBounds(100, 100, 200, 150);
  auto& canvas = window.AddControl<Canvas>("Meter");
  canvas.SetBounds(10, 10, 180, 130);
  int paints = 0;
  canvas.Paint = [&](Graphics&) { ++paints; };
  window.Show();
  ASSERT_TRUE(spinUntil([&] { return paints > 0; }));
  spin(50);
  paints = 0;
  spin(300);
  EXPECT_EQ(paints, 0);
  // A change after the quiet spell is painted.
  canvas.RefreshRect(0, 0, 10, 10);
  EXPECT_TRUE(spinUntil([&] { return paints == 1; }));
  window.Hide();
}

}  // namespace
}  // namespace platform
