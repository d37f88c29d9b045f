/*
 * Draws a grid of character cells as dot matrices into off-screen pictures and shows each finished
 * picture as the canvas backdrop. Event_Open must come first: it fixes the cell pitch and control
 * size and makes the cleared picture that every full redraw starts from. DrawDisplay then either
 * writes the one pending row over a copy of the last picture (ApplyMessage, which also stores that
 * row in text) or draws every stored line over the cleared picture. All drawing comes down to
 * WriteChar_5X7 choosing lit or unlit for each of 35 dots and DrawDot filling one rectangle.
 */
#include "display/DotMatrixDisplay.h"

#include <algorithm>
#include <new>

#include "display/DisplayText.h"

namespace {

// A new picture of the size, or nullptr when none can be made; the display
// then keeps what it shows.
std::shared_ptr<platform::Picture> newPicture(int width, int height) {
  // A zero or negative size, a null image and a failed allocation all give nullptr rather than an
  // exception.
  if (width <= 0 || height <= 0) return nullptr;
  try {
    auto picture = std::make_shared<platform::Picture>(width, height);
    if (picture->Image().isNull()) return nullptr;
    return picture;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

void DotMatrixDisplay::Event_Open() {
  InitFonts();
  // Example: 5 dots of 3 pixels, 1-pixel gaps, padding 2 and no extra space give 15 + 4 + 4 + 0 =
  // 23 pixels per cell.
  CharWidth = Dots_X * DotSize + (Dots_X - 1) * InterDotSpace + 2 * PaddingDots + InterCharSpace;
  CharHeight = Dots_Y * DotSize + (Dots_Y - 1) * InterDotSpace + 2 * PaddingDots + InterCharSpace;
  // std::max holds the size at zero when the grid and borders are empty, where the sum would be
  // -1.
  SetWidth(std::max(0, Columns * CharWidth + 2 * Border_Left_Right - 1));
  SetHeight(std::max(0, Rows * CharHeight + 2 * Border_Top_Bottom - 1));
  // A message pending from before the opening is dropped.
  SingleLine.clear();
  SingleLineRow = -1;
  ClearBackground = newPicture(Width(), Height());
  if (ClearBackground) ClearScreen(ClearBackground->Graphics());
  PreviousBackdrop = ClearBackground;
  // Rows - 1 terminators split into exactly Rows empty lines; zero or fewer rows give empty text.
  text = std::string(static_cast<std::size_t>(std::max(0, Rows - 1)), kDisplayLineEnd);
}

void DotMatrixDisplay::Event_Paint(platform::Graphics&) {}

void DotMatrixDisplay::WriteText(const std::string& lines, platform::Graphics& g) {
  const std::vector<std::string> split = SplitDisplayLines(lines);
  // Lines past Rows and characters past Columns are skipped with no ellipsis; the cleared
  // background already shows the rest unlit.
  const int32_t shown = std::min(Rows, static_cast<int32_t>(split.size()));
  for (int32_t row = 0; row < shown; ++row) {
    const auto characters = DecodeDisplayText(split[static_cast<std::size_t>(row)]);
    const int32_t count = std::min(Columns, static_cast<int32_t>(characters.size()));
    for (int32_t column = 0; column < count; ++column) {
      WriteChar_5X7(characters[static_cast<std::size_t>(column)].code, row, column, g);
    }
  }
}

void DotMatrixDisplay::DrawDot(int32_t row, int32_t column, int32_t dotRow, int32_t dotColumn,
                               int32_t state, platform::Graphics& g) {
  // Example: with pitch 23, padding 2, a dot step of 4 and no border, column 1, dot column 2
  // starts at 23 + 2 + 8 = 33.
  const int32_t px =
      column * CharWidth + PaddingDots + dotColumn * (DotSize + InterDotSpace) + Border_Left_Right;
  const int32_t py =
      row * CharHeight + PaddingDots + dotRow * (DotSize + InterDotSpace) + Border_Top_Bottom;
  bool spaced = false;
  if (state == 0) {
    g.SetForeColor(Dot_OFF_color);
    spaced = DotOFFSpacing;
  } else if (state == 1) {
    g.SetForeColor(Dot_ON_color);
    spaced = DotONSpacing;
  } else {
    return;
  }
  if (spaced) {
    g.FillRect(px, py, DotSize, DotSize);
  } else {
    // The grown square spans one dot step, so it covers the gap above and to the left and meets
    // its neighbours with no gap.
    g.FillRect(px - InterDotSpace, py - InterDotSpace, DotSize + InterDotSpace,
               DotSize + InterDotSpace);
  }
}

void DotMatrixDisplay::ClearScreen(platform::Graphics& g) {
  g.SetForeColor(DisplayColor);
  g.FillRect(0, 0, Width(), Height());
  for (int32_t row = 0; row < Rows; ++row) {
    for (int32_t column = 0; column < Columns; ++column) {
      for (int32_t y = 0; y < Dots_Y; ++y) {
        for (int32_t x = 0; x < Dots_X; ++x) DrawDot(row, column, y, x, 0, g);
      }
    }
  }
}

void DotMatrixDisplay::InitFonts() {
  for (int32_t code = 0; code < kFontCodeCount; ++code) {
    // The index is the code, so codes with no glyph keep the empty string GlyphEntry gives them.
    Font_5x7[static_cast<std::size_t>(code)] = GlyphEntry(code);
  }
}

void DotMatrixDisplay::WriteChar_5X7(int32_t code, int32_t row, int32_t column,
                                     platform::Graphics& g) {
  // Characters beyond the table (and invalid bytes) draw as a blank cell.
  static const std::string kBlank;
  // The blank entry is static so the reference stays valid after the conditional.
  const std::string& entry =
      code >= 0 && code < kFontCodeCount ? Font_5x7[static_cast<std::size_t>(code)] : kBlank;
  for (int32_t x = 0; x < kGlyphColumns; ++x) {
    for (int32_t y = 0; y < kGlyphRows; ++y) {
      // Each column is stored from dot row 6 down, so x 1, y 0 reads character 7 + 6 = 13.
      const auto at = static_cast<std::size_t>(kGlyphRows * x + kGlyphRows - 1 - y);
      // A short or empty entry reads as unlit dots.
      const int32_t state = at < entry.size() && entry[at] == '1' ? 1 : 0;
      DrawDot(row, column, y, x, state, g);
    }
  }
}

void DotMatrixDisplay::WriteLine(const std::string& line, int32_t row, platform::Graphics& g) {
  // The line is fitted before decoding, so a long line's ellipsis lands in the last column.
  const auto characters = DecodeDisplayText(FitDisplayLine(line, Columns));
  int32_t column = 0;
  for (; column < static_cast<int32_t>(characters.size()); ++column) {
    WriteChar_5X7(characters[static_cast<std::size_t>(column)].code, row, column, g);
  }
  // Padding with spaces redraws every cell of the row, so nothing of a longer earlier line stays
  // lit.
  for (; column < Columns; ++column) WriteChar_5X7(' ', row, column, g);
}

void DotMatrixDisplay::DrawDisplay() {
  // A message for a row that does not exist is dropped: kept pending, it
  // would fail again at every later update.
  if (!SingleLine.empty() && (SingleLineRow < 0 || SingleLineRow >= Rows)) {
    SingleLine.clear();
    SingleLineRow = -1;
    return;
  }
  // When no picture can be made, nothing changes and a pending message for a valid row waits for
  // the next call.
  const std::shared_ptr<platform::Picture> picture = newPicture(Width(), Height());
  if (!picture) return;
  if (!SingleLine.empty()) {
    ApplyMessage(*picture);
  } else {
    platform::Graphics& g = picture->Graphics();
    if (ClearBackground) g.DrawPicture(*ClearBackground, 0, 0);
    if (!text.empty()) WriteText(text, g);
  }
  SetBackdrop(picture);
  // The picture shown becomes the base that the next single-row message copies.
  PreviousBackdrop = picture;
}

void DotMatrixDisplay::ApplyMessage(platform::Picture& picture) {
  platform::Graphics& g = picture.Graphics();
  if (PreviousBackdrop) {
    // The other rows as shown; this row's band cleared, so no lit dot of the
    // old line survives in the gaps.
    g.DrawPicture(*PreviousBackdrop, 0, 0);
    g.SetForeColor(DisplayColor);
    // The band is the full width and one cell pitch high.
    g.FillRect(0, SingleLineRow * CharHeight + PaddingDots + Border_Top_Bottom - 1, Width(),
               CharHeight);
  }
  // Control characters are replaced before the cut, so the ellipsis that the
  // cut appends stays.
  SingleLine = FitDisplayLine(CleanDisplayMessage(SingleLine), Columns);
  // Padding the split text with empty lines up to Rows makes the row index valid; resize here only
  // ever grows the vector.
  std::vector<std::string> lines = SplitDisplayLines(text);
  if (static_cast<int32_t>(lines.size()) < Rows) lines.resize(static_cast<std::size_t>(Rows));
  lines[static_cast<std::size_t>(SingleLineRow)] = SingleLine;
  // The stored text is updated before drawing, so a full redraw later shows the same row.
  text = JoinDisplayLines(lines);
  WriteLine(SingleLine, SingleLineRow, g);
  // Clearing marks that no message is pending, so the next DrawDisplay redraws every row from
  // text.
  SingleLine.clear();
  SingleLineRow = -1;
}
