/*
 * Writes one display row through the display's single-line fields and a redraw, and reads a row
 * back by splitting the display's whole text.
 */
#include "main_window/DisplayRow.h"

#include <vector>

#include "display/DisplayText.h"
#include "display/HalvoDisplay.h"

namespace main_window {

void ShowDisplayRow(HalvoDisplay& display, int32_t row, const std::string& text) {
  display.SingleLine = text;
  display.SingleLineRow = row;
  display.DrawDisplay();
}

std::string DisplayRowText(const HalvoDisplay& display, int32_t row) {
  const std::vector<std::string> rows = SplitDisplayLines(display.text);
  // Negative or past-the-end rows give "", for example row 5 of a three-line text.
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return "";
  return rows[static_cast<std::size_t>(row)];
}

}  // namespace main_window
