// Binds the menu bar's item names to the application object's handlers.
#pragma once

class App;

// The twelve bindings, once, right after the bar is installed.
void ApplicationAddMenuHandlers(App& application);
