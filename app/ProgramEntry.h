// The program entry's steps before the event loop runs: the synthesis
// plug-in bound, the file types declared, the application object made with
// its menu bar and handlers.
#pragma once

#include <functional>
#include <memory>

class App;

// Loads and binds the synthesis plug-in by its declaration texts. A missing
// library or method is shown in a message box (the host has logged it) and
// answers false: the program must not start without its sound.
bool BindPluginAtEntry(const std::function<void()>& bind);

// The one application object, given the menu bar (shown on the main window
// and the rear panel), with the menu handlers bound.
std::unique_ptr<App> NewAppInstance();
