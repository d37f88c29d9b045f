// The five-by-seven font: its entries, a few glyphs as they are drawn, and
// the blank cell for every code without a glyph.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "DisplayTestSupport.h"
#include "display/Font5x7.h"

namespace {

using namespace display_test;

// Entries are read straight from the display's table; 35 digits are seven dot rows for each of
// five columns.
TEST(Font5x7, EntriesAreBlankBelow31AndThirtyFiveDigitsFrom31To127) {
  RecordingDisplay d;
  configureMainDisplay(d);
  d.Event_Open();
  for (int32_t code = 0; code < 31; ++code) EXPECT_EQ(d.Font_5x7[code], "") << code;
  for (int32_t code = 31; code < 128; ++code) {
    const std::string& entry = d.Font_5x7[code];
    ASSERT_EQ(entry.size(), 35u) << code;
    EXPECT_EQ(entry.find_first_not_of("01"), std::string::npos) << code;
  }
  // A space is 35 unlit dots, not a blank entry.
  EXPECT_EQ(d.Font_5x7[32], std::string(35, '0'));
  // Capital A: columns 7E 11 11 11 7E, each written from the bottom row up.
  EXPECT_EQ(d.Font_5x7['A'],
            std::string("1111110") + "0010001" + "0010001" + "0010001" + "1111110");
  // Codes outside the table have no entry.
  for (int32_t code : {-1, 128, 0x20AC, INT_MAX, INT_MIN}) EXPECT_EQ(GlyphEntry(code), "") << code;
}

// One code and its expected picture as cellArt text, top dot row first.
struct GlyphCase {
  int32_t code;
  const char* art;
};

TEST(Font5x7, GlyphsLightTheirDots) {
  const GlyphCase cases[] = {
      {'A', ".###.\n#...#\n#...#\n#...#\n#####\n#...#\n#...#"},
      {'0', ".###.\n#...#\n#..##\n#.#.#\n##..#\n#...#\n.###."},
      {'\\', ".....\n#....\n.#...\n..#..\n...#.\n....#\n....."},
      {126, ".....\n..#..\n...#.\n#####\n...#.\n..#..\n....."},
      {127, ".....\n..#..\n.#...\n#####\n.#...\n..#..\n....."},
      {kEllipsisCode, ".....\n.....\n.....\n.....\n.....\n#.#.#\n#.#.#"},
      {' ', kBlankCell.c_str()},
  };
  // glyphArt reads each entry column by column from the bottom row up, so these arts check both
  // the table and that order.
  for (const GlyphCase& c : cases) EXPECT_EQ(glyphArt(c.code), c.art) << c.code;
}

TEST(Font5x7, ACellIsThirtyFiveDotsColumnByColumnForEveryCode) {
  RecordingDisplay d;
  configureMainDisplay(d);
  d.Event_Open();
  auto picture = std::make_shared<platform::Picture>(d.Width(), d.Height());
  // The codes cover empty entries (0, 9), the table's first and last entries, and values outside
  // it, negative and very large.
  for (int32_t code : {0, 9, 31, 32, 65, 92, 127, 128, 0x20AC, -1, INT_MAX}) {
    d.calls.clear();
    d.WriteChar_5X7(code, 2, 7, picture->Graphics());
    // Every code, with or without a glyph, costs exactly 35 DrawDot calls, so a blank cell is
    // drawn as unlit dots rather than skipped.
    ASSERT_EQ(d.calls.size(), 35u) << code;
    const std::string entry = GlyphEntry(code);
    for (int i = 0; i < 35; ++i) {
      const DotCall& call = d.calls[i];
      EXPECT_EQ(call.row, 2);
      EXPECT_EQ(call.column, 7);
      EXPECT_EQ(call.dotColumn, i / 7) << code;
      EXPECT_EQ(call.dotRow, i % 7) << code;
      // Dot i is column i/7 and row i%7, read at index 7 * column + 6 - row; for i = 8 that is
      // column 1, row 1, index 12. An empty entry gives state 0 for every dot.
      const int expected = entry.empty() ? 0 : entry[7 * (i / 7) + 6 - i % 7] - '0';
      EXPECT_EQ(call.state, expected) << code << " dot " << i;
    }
  }
}

TEST(Font5x7, ARowShowsEachCharacterInItsCell) {
  DotMatrixDisplay d;
  configureMainDisplay(d);
  d.Event_Open();
  // The line is five characters, so cells 5 to 29 after it must show blank.
  writeRow(d, 1, "A0\\~\x7F");
  const QImage& image = shown(d);
  EXPECT_EQ(cellArt(image, 1, 0), glyphArt('A'));
  EXPECT_EQ(cellArt(image, 1, 1), glyphArt('0'));
  EXPECT_EQ(cellArt(image, 1, 2), glyphArt('\\'));
  EXPECT_EQ(cellArt(image, 1, 3), glyphArt(126));
  EXPECT_EQ(cellArt(image, 1, 4), glyphArt(127));
  for (int c = 5; c < 30; ++c) EXPECT_EQ(cellArt(image, 1, c), kBlankCell) << c;
}

}  // namespace
