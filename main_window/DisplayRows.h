// The main window's display rows that several operations share.
#pragma once

#include <string>

class DotMatrixDisplay;

namespace main_window {

// The row that shows status messages and the store prompts.
inline constexpr int kMessageRow = 4;

// The text the display holds on row 4 ("" when it was never written).
std::string MessageRowText(const DotMatrixDisplay& display);

// Clears a message left on row 4 to a single space. An empty row is left
// alone, and so is the store prompt while a store is armed.
void ClearMessageRow(DotMatrixDisplay& display, bool storeArmed);

}  // namespace main_window
