// What the skin needs to know of window and control classes that live with
// the windows: which skinned window a window is (the painter paints the front
// panel or the rear panel by class, subclasses included), whether a control
// is a dot-matrix display (it gets a bezel), and the main window that holds
// the pan slider. The window code installs these tests when it starts; until
// then every window counts as another window, no control as a display, and
// there is no main window.
#pragma once

#include <functional>

namespace platform {
class Control;
class Window;
}  // namespace platform

enum class SkinnedWindowKind { Other, MainWindow, RearPanel };

using SkinnedWindowTest = std::function<SkinnedWindowKind(const platform::Window&)>;
void SetSkinnedWindowTest(SkinnedWindowTest test);
SkinnedWindowKind SkinnedWindowKindOf(const platform::Window& window);

using DotMatrixDisplayTest = std::function<bool(const platform::Control&)>;
void SetDotMatrixDisplayTest(DotMatrixDisplayTest test);
bool IsDotMatrixDisplay(const platform::Control& control);

// The main window, or nullptr while there is none.
using MainWindowLookup = std::function<platform::Window*()>;
void SetMainWindowLookup(MainWindowLookup lookup);
// Throws NilObjectException while there is no main window.
platform::Window& SkinMainWindow();
