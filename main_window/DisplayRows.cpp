/*
 * Reads the message row by splitting the display text, and clears it through the display's
 * single-line redraw.
 */
#include "main_window/DisplayRows.h"

#include <vector>

#include "display/DisplayText.h"
#include "display/DotMatrixDisplay.h"

namespace main_window {

std::string MessageRowText(const DotMatrixDisplay& display) {
  const std::vector<std::string> rows = SplitDisplayLines(display.text);
  // Row 4 needs at least five split lines; a shorter text yields an empty string.
  return rows.size() > kMessageRow ? rows[kMessageRow] : std::string();
}

void ClearMessageRow(DotMatrixDisplay& display, bool storeArmed) {
  if (MessageRowText(display).empty() || storeArmed) return;
  // One space: an empty message would redraw every row instead.
  display.SingleLine.assign(1, ' ');
  display.SingleLineRow = kMessageRow;
  display.DrawDisplay();
}

}  // namespace main_window
