/*
 * Registers three callbacks with the skin: a classifier of windows by their dynamic type, a test
 * for dot-matrix display controls, and a lookup of the running application's main window.
 */
#include "main_window/WindowSkinHooks.h"

#include "app/App.h"
#include "display/DotMatrixDisplay.h"
#include "main_window/RearPanel.h"
#include "main_window/RivurAvoruWindow.h"
#include "skin/SkinWindowHooks.h"

namespace main_window {

void InstallWindowSkinHooks() {
  SetSkinnedWindowTest([](const platform::Window& w) {
    // dynamic_cast lets subclasses of either window class match too; any other window is Other.
    if (dynamic_cast<const RivurAvoruWindow*>(&w) != nullptr) return SkinnedWindowKind::MainWindow;
    if (dynamic_cast<const RearPanel*>(&w) != nullptr) return SkinnedWindowKind::RearPanel;
    return SkinnedWindowKind::Other;
  });
  SetDotMatrixDisplayTest([](const platform::Control& c) {
    return dynamic_cast<const DotMatrixDisplay*>(&c) != nullptr;
  });
  SetMainWindowLookup([]() -> platform::Window* {
    // Null when the current application is not an App, and then no main window is reported.
    auto* application = dynamic_cast<App*>(platform::ApplicationBase::Current());
    return application != nullptr ? application->RivurAvoru.get() : nullptr;
  });
}

}  // namespace main_window
