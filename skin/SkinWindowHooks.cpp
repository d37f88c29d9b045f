/*
 * Keeps each installed test or lookup in a function-local static, so installing replaces the
 * previous one and an empty function gives the default answer: Other, false, or the exception from
 * SkinMainWindow.
 */
#include "skin/SkinWindowHooks.h"

#include "platform/Exceptions.h"

namespace {

SkinnedWindowTest& windowTest() {
  static SkinnedWindowTest test;
  return test;
}

DotMatrixDisplayTest& displayTest() {
  static DotMatrixDisplayTest test;
  return test;
}

MainWindowLookup& mainWindowLookup() {
  static MainWindowLookup lookup;
  return lookup;
}

}  // namespace

void SetSkinnedWindowTest(SkinnedWindowTest test) { windowTest() = std::move(test); }

SkinnedWindowKind SkinnedWindowKindOf(const platform::Window& window) {
  return windowTest() ? windowTest()(window) : SkinnedWindowKind::Other;
}

void SetDotMatrixDisplayTest(DotMatrixDisplayTest test) { displayTest() = std::move(test); }

bool IsDotMatrixDisplay(const platform::Control& control) {
  return displayTest() && displayTest()(control);
}

void SetMainWindowLookup(MainWindowLookup lookup) { mainWindowLookup() = std::move(lookup); }

platform::Window& SkinMainWindow() {
  // An installed lookup that returns nullptr throws just as a missing lookup does.
  platform::Window* window = mainWindowLookup() ? mainWindowLookup()() : nullptr;
  if (window == nullptr) throw platform::NilObjectException("there is no main window");
  return *window;
}
