// Shared pieces of the display tests: the main window's display settings, a
// display that records its dot calls, and readers of the shown picture.
#pragma once

#include <QColor>
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "display/DisplayText.h"
#include "display/DotMatrixDisplay.h"
#include "display/Font5x7.h"

namespace display_test {

inline const QColor kBackground(210, 224, 197);
inline const QColor kLit(39, 39, 39);
inline const QColor kUnlit(170, 175, 143);
inline const QColor kEdited(125, 43, 38);

// The settings the main window gives its display, placed at 369 x 83.
inline void configureMainDisplay(DotMatrixDisplay& d) {
  d.SetBounds(241, 14, 369, 83);
  d.Rows = 5;
  d.Columns = 30;
  d.Dots_X = 5;
  d.Dots_Y = 7;
  d.DotSize = 1;
  d.InterDotSpace = 1;
  d.PaddingDots = 1;
  d.InterCharSpace = 1;
  d.Border_Left_Right = 4;
  d.Border_Top_Bottom = 2;
  d.DotONSpacing = false;
  d.DotOFFSpacing = true;
  d.DisplayColor = kBackground;
  d.Dot_ON_color = kLit;
  d.Dot_OFF_color = kUnlit;
  d.text.clear();
  d.SingleLineRow = 0;
}

// A display that keeps every DrawDot call (and still draws it).
struct DotCall {
  int32_t row, column, dotRow, dotColumn, state;
  bool operator==(const DotCall&) const = default;
};
class RecordingDisplay : public DotMatrixDisplay {
 public:
  void DrawDot(int32_t row, int32_t column, int32_t dotRow, int32_t dotColumn, int32_t state,
               platform::Graphics& g) override {
    calls.push_back({row, column, dotRow, dotColumn, state});
    DotMatrixDisplay::DrawDot(row, column, dotRow, dotColumn, state, g);
  }
  std::vector<DotCall> calls;
};

// Writes one row the way every part of the program does.
inline void writeRow(DotMatrixDisplay& d, int32_t row, const std::string& line) {
  d.SingleLine = line;
  d.SingleLineRow = row;
  d.DrawDisplay();
}

inline const QImage& shown(const DotMatrixDisplay& d) { return d.Backdrop()->Image(); }

// The anchor pixel of a dot on the main display.
inline int dotX(int column, int dotColumn) { return 12 * column + 2 * dotColumn + 5; }
inline int dotY(int row, int dotRow) { return 16 * row + 2 * dotRow + 3; }

inline bool same(QRgb pixel, const QColor& color) {
  return (pixel & 0xFFFFFF) == (color.rgb() & 0xFFFFFF);
}

// The cell as the picture shows it, drawn as text: seven lines of five
// characters, '#' for a dot in the lit colour, '.' for any other.
inline std::string cellArt(const QImage& image, int row, int column, const QColor& lit = kLit) {
  std::string art;
  for (int y = 0; y < kGlyphRows; ++y) {
    if (y > 0) art += '\n';
    for (int x = 0; x < kGlyphColumns; ++x) {
      art += same(image.pixel(dotX(column, x), dotY(row, y)), lit) ? '#' : '.';
    }
  }
  return art;
}

// The glyph of a code as the same kind of text.
inline std::string glyphArt(int32_t code) {
  const std::string entry = GlyphEntry(code);
  std::string art;
  for (int y = 0; y < kGlyphRows; ++y) {
    if (y > 0) art += '\n';
    for (int x = 0; x < kGlyphColumns; ++x) {
      const std::size_t at = static_cast<std::size_t>(7 * x + 6 - y);
      art += at < entry.size() && entry[at] == '1' ? '#' : '.';
    }
  }
  return art;
}

inline const std::string kBlankCell = ".....\n.....\n.....\n.....\n.....\n.....\n.....";

// Every cell of a row as the code whose glyph it shows, or -1 for a cell
// that matches no glyph; a blank cell reads as 32.
inline std::vector<int32_t> rowCodes(const QImage& image, int row, int columns = 30) {
  std::vector<int32_t> codes;
  for (int c = 0; c < columns; ++c) {
    const std::string art = cellArt(image, row, c);
    int32_t found = -1;
    for (int32_t code = 32; code < kFontCodeCount && found < 0; ++code) {
      if (glyphArt(code) == art) found = code;
    }
    if (found < 0 && glyphArt(kEllipsisCode) == art) found = kEllipsisCode;
    codes.push_back(found);
  }
  return codes;
}

inline std::vector<int32_t> codesOf(const std::string& ascii) {
  std::vector<int32_t> codes(ascii.begin(), ascii.end());
  codes.resize(30, ' ');
  return codes;
}

// The pixels of rows [firstY, firstY + height) of a picture.
inline QImage band(const QImage& image, int firstY, int height) {
  return image.copy(0, firstY, image.width(), height);
}

}  // namespace display_test
