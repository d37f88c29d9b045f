/*
 * Reads the desktop's screen geometry from Qt, the primary screen first, and tests whether a
 * window's rectangle overlaps any screen.
 */
#include "platform/Screens.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

namespace platform {

std::vector<ScreenRect> ScreenRects() {
  std::vector<ScreenRect> rects;
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (primary != nullptr) {
    const QRect g = primary->geometry();
    rects.push_back({g.left(), g.top(), g.width(), g.height()});
  }
  for (const QScreen* screen : QGuiApplication::screens()) {
    // The primary screen was already added first, so skipping it here keeps each screen in the
    // list once.
    if (screen == primary) continue;
    const QRect g = screen->geometry();
    rects.push_back({g.left(), g.top(), g.width(), g.height()});
  }
  return rects;
}

bool IsOnSomeScreen(int left, int top, int width, int height) {
  const QRect window(left, top, width, height);
  for (const ScreenRect& s : ScreenRects()) {
    // One shared pixel is enough; an empty window rectangle intersects nothing in QRect, so a
    // zero-width or zero-height window is never on a screen.
    if (window.intersects(QRect(s.left, s.top, s.width, s.height))) return true;
  }
  return false;
}

}  // namespace platform
