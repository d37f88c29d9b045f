/*
 * Records each click on the logo by tick and, when a click falls within the double-click time of
 * the one before, sets the main window's pan slider to its centre; entering and leaving set the
 * cursor the same way the skin buttons do.
 */
#include "skin/PelLogo.h"

#include "platform/MouseCursor.h"
#include "platform/Slider.h"
#include "platform/Ticks.h"
#include "platform/Window.h"
#include "skin/SkinPictures.h"
#include "skin/SkinWindowHooks.h"

namespace {
// The value the pan slider is set to on a double click.
constexpr int kPanCentre = 64;
}

void PelLogo::Event_Open() {
  doubleClickTime_ = platform::DoubleClickTicks();
  Canvas::Event_Open();
}

std::optional<bool> PelLogo::Event_MouseDown(int x, int y) {
  (void)x;
  (void)y;
  // No click counter: every click close enough to the one before counts,
  // so a triple click centres the pan twice.
  const bool doubleClick =
      platform::TicksBetween(clickTicks, platform::Ticks()) <= doubleClickTime_;
  // The tick stored here is the one the next click measures from, so every pair of close clicks
  // counts.
  clickTicks = platform::Ticks();
  if (doubleClick) {
    SkinMainWindow().Find<platform::Slider>("PanSlider").SetValue(kPanCentre);
  }
  return true;
}

void PelLogo::Event_MouseEnter() {
  if (!Enabled()) return;
  const auto hand = FingerPointer();
  platform::SetApplicationCursor(hand);
  // The hand is kept as the logo's own cursor, so leaving only resets the application cursor.
  SetMouseCursor(hand->Cursor());
}

void PelLogo::Event_MouseExit() {
  if (!Enabled()) return;
  platform::SetApplicationCursor(platform::MouseCursor::StandardPointer());
}
