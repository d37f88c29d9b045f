// The main window's handler methods by name, for binding the events that the
// control tables name.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "main_window/RivurAvoruWindow.h"

using VoidHandler = void (RivurAvoruWindow::*)();
using MouseDownHandler = bool (RivurAvoruWindow::*)(int32_t x, int32_t y);
using KeyDownHandler = bool (RivurAvoruWindow::*)(const std::string& key);
using WindowHandler = std::variant<VoidHandler, MouseDownHandler, KeyDownHandler>;

// The handler of that name, or nullptr.
const WindowHandler* FindWindowHandler(std::string_view name);
// Every handler's name.
std::vector<std::string_view> WindowHandlerNames();
