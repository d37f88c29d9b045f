// A canvas that imitates a character LCD module: Rows by Columns character
// cells, each a matrix of Dots_X by Dots_Y square dots, lit or unlit, drawn
// in the built-in five-by-seven font.
//
// The display keeps the text it shows (one line per row, "\n" between rows)
// and never draws in its Paint event: each DrawDisplay builds a new picture,
// either the last one with one row replaced or the cleared screen with every
// stored row drawn again, and shows it as the canvas's backdrop.
//
// Writing to it: set SingleLine to the row's text, SingleLineRow to the row,
// then call DrawDisplay. Text is UTF-8 and counts in characters; a line
// longer than Columns ends in the ellipsis glyph. With no message pending,
// DrawDisplay repaints every row (after a colour change, for instance).
#pragma once

#include <QColor>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "display/Font5x7.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

class DotMatrixDisplay : public platform::Canvas {
 public:
  DotMatrixDisplay() = default;

  // ----- configuration, set before the display opens
  int32_t Rows = 0;
  int32_t Columns = 0;
  // The screen content: line r is the text last written to row r (as
  // written, not padded; " " for a blanked row, empty for one never written).
  std::string text;
  int32_t DotSize = 3;
  int32_t InterDotSpace = 1;
  // Pixels inside a cell on each side before its first dot.
  int32_t PaddingDots = 2;
  // Cell pitch in pixels, computed at the opening.
  int32_t CharWidth = 0;
  int32_t CharHeight = 0;
  QColor Dot_OFF_color{0, 0, 0};
  QColor Dot_ON_color{0, 0, 0};
  QColor DisplayColor{0, 0, 0};
  int32_t Dots_X = 0;
  int32_t Dots_Y = 0;
  // Extra pixels added to the cell pitch in both directions.
  int32_t InterCharSpace = 0;
  // True: a dot of that state is its own square; False: it grows into the
  // gaps to its left and above, so that neighbours of that state join.
  bool DotONSpacing = false;
  bool DotOFFSpacing = false;
  // One glyph per code (see GlyphEntry), filled at the opening.
  std::array<std::string, kFontCodeCount> Font_5x7{};
  int32_t Border_Left_Right = 0;
  int32_t Border_Top_Bottom = 0;

  // ----- the pending message: text and row; empty and -1 when none
  std::string SingleLine;
  int32_t SingleLineRow = 0;

  // The cleared screen, made at the opening, and the picture shown last.
  std::shared_ptr<platform::Picture> ClearBackground;
  std::shared_ptr<platform::Picture> PreviousBackdrop;

  // ----- operations
  // Builds the font, computes the cell pitch, resizes the control to fit the
  // grid, makes the cleared screen and empties the text. Shows nothing.
  void Event_Open() override;
  // The look is the backdrop; nothing is painted here.
  void Event_Paint(platform::Graphics& g) override;
  // Draws the stored lines, one per row, each cut to Columns characters.
  virtual void WriteText(const std::string& lines, platform::Graphics& g);
  // One dot: state 1 lit, 0 unlit, anything else draws nothing.
  virtual void DrawDot(int32_t row, int32_t column, int32_t dotRow, int32_t dotColumn,
                       int32_t state, platform::Graphics& g);
  // Background and every dot unlit.
  virtual void ClearScreen(platform::Graphics& g);
  virtual void InitFonts();
  // One character cell, all 35 dots; a code without a glyph draws unlit.
  virtual void WriteChar_5X7(int32_t code, int32_t row, int32_t column, platform::Graphics& g);
  // One whole row: the line (cut with the ellipsis when too long), then
  // blank cells to the end of the row.
  virtual void WriteLine(const std::string& line, int32_t row, platform::Graphics& g);
  // Applies the pending message, or redraws every row when none is pending,
  // and shows the result.
  virtual void DrawDisplay();

 private:
  void ApplyMessage(platform::Picture& picture);
};
