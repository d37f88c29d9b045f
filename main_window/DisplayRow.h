// One row of the main window's display: shown through the display's
// single-row update (the other rows stay as they are), and read back from
// its text.
#pragma once

#include <cstdint>
#include <string>

class HalvoDisplay;

namespace main_window {

void ShowDisplayRow(HalvoDisplay& display, int32_t row, const std::string& text);
// The text of a row as the display holds it; "" for a row it has not got.
std::string DisplayRowText(const HalvoDisplay& display, int32_t row);

}  // namespace main_window
