// Text from outside (file names, program names, tuning dumps) reaches the
// display as it is: UTF-8 of any kind, line breaks, broken bytes, rows that
// do not exist. None of it may shift rows, reach past the font or keep
// failing.
#include <gtest/gtest.h>

#include <string>

#include "DisplayTestSupport.h"

namespace {

using namespace display_test;

struct DecodeCase {
  const char* name;
  std::string text;
  std::vector<int32_t> codes;
};

TEST(DisplayText, DecodesUtf8AndTakesEveryInvalidByteAsOneCharacter) {
  const int32_t bad = kInvalidCharacter;
  const DecodeCase cases[] = {
      {"ascii", "Ab1", {'A', 'b', '1'}},
      {"two, three and four bytes",
       "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB9",
       {0xE9, 0x20AC, 0x1F3B9}},
      {"stray continuation",
       "A\x80"
       "B",
       {'A', bad, 'B'}},
      {"cut sequence then ascii",
       "\xE2\x82"
       "A",
       {bad, bad, 'A'}},
      {"cut at the end", "x\xF0\x9F\x8E", {'x', bad, bad, bad}},
      {"overlong slash", "\xC0\xAF", {bad, bad}},
      {"surrogate", "\xED\xA0\x80", {bad, bad, bad}},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", {bad, bad, bad, bad}},
      {"never valid bytes", "\xFE\xFF", {bad, bad}},
  };
  for (const DecodeCase& c : cases) {
    std::vector<int32_t> codes;
    for (const DisplayCharacter& ch : DecodeDisplayText(c.text)) codes.push_back(ch.code);
    EXPECT_EQ(codes, c.codes) << c.name;
    EXPECT_EQ(DisplayLength(c.text), c.codes.size()) << c.name;
  }
}

TEST(DisplayText, CutsAndCleansByCharacters) {
  EXPECT_EQ(DisplayLeft("\xC3\xA9t\xC3\xA9", 2), "\xC3\xA9t");
  EXPECT_EQ(FitDisplayLine("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 4),
            "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
  EXPECT_EQ(FitDisplayLine("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9x", 4), "\xC3\xA9\xC3\xA9\xC3\xA9\x1F");
  EXPECT_EQ(CleanDisplayMessage("a\nb\r\n\tc\x1F\x7F"), "a b   c \x7F");
  EXPECT_EQ(CleanDisplayMessage("A\xFF"
                                "B"),
            "A\xEF\xBF\xBD"
            "B");
}

class DisplayBadInput : public ::testing::Test {
 protected:
  DisplayBadInput() {
    configureMainDisplay(d_);
    d_.Event_Open();
  }
  std::vector<std::string> rows() const { return SplitDisplayLines(d_.text); }
  DotMatrixDisplay d_;
};

TEST_F(DisplayBadInput, MultiByteCharactersTakeOneCellAndAreNeverCutApart) {
  // "É" and "€" are outside the font: one blank cell each; the letters after
  // them land in the cell of their character, not of their byte.
  writeRow(d_, 1,
           "\xC3\x89tude \xE2\x82\xAC"
           "5");
  EXPECT_EQ(rowCodes(shown(d_), 1), codesOf(" tude  5"));

  // 40 two-byte characters: 29 of them and the ellipsis, valid UTF-8.
  std::string accents;
  for (int i = 0; i < 40; ++i) accents += "\xC3\xA9";
  writeRow(d_, 1, accents);
  const std::string stored = rows()[1];
  EXPECT_EQ(stored, accents.substr(0, 58) + "\x1F");
  EXPECT_EQ(DisplayLength(stored), 30u);
  EXPECT_EQ(rowCodes(shown(d_), 1).back(), kEllipsisCode);
}

TEST_F(DisplayBadInput, LineBreaksAndControlsBecomeSpacesBeforeTheCut) {
  writeRow(d_, 4, "keep me");
  writeRow(d_, 3, "Line one\nLine two\r");
  ASSERT_EQ(rows().size(), 5u);
  EXPECT_EQ(rows()[3], "Line one Line two ");
  EXPECT_EQ(rows()[4], "keep me");
  EXPECT_EQ(rowCodes(shown(d_), 3), codesOf("Line one Line two"));

  // A long message with a break: the cut still ends in the ellipsis.
  const std::string message = "Tab\there\nand a line that is far too long";
  writeRow(d_, 3, message);
  const std::string expected = "Tab here and a line that is f\x1F";
  EXPECT_EQ(rows()[3], expected);
  std::vector<int32_t> codes = codesOf(expected.substr(0, 29));
  codes[29] = kEllipsisCode;
  EXPECT_EQ(rowCodes(shown(d_), 3), codes);

  // A message that is only a line break blanks the row.
  writeRow(d_, 4, "\n");
  EXPECT_EQ(rows().size(), 5u);
  EXPECT_EQ(rows()[4], " ");

  // A full redraw afterwards shows the same rows in the same places.
  const QImage afterRows = shown(d_).copy();
  d_.DrawDisplay();
  EXPECT_EQ(shown(d_), afterRows);
}

TEST_F(DisplayBadInput, InvalidBytesDrawAsBlankCells) {
  writeRow(d_, 2,
           "A\xFF"
           "B\xC3");
  EXPECT_EQ(rowCodes(shown(d_), 2), codesOf("A B"));
  EXPECT_EQ(rows()[2],
            "A\xEF\xBF\xBD"
            "B\xEF\xBF\xBD");
  // The stored line redraws to the same cells.
  const QImage afterRow = shown(d_).copy();
  d_.DrawDisplay();
  EXPECT_EQ(shown(d_), afterRow);
}

TEST_F(DisplayBadInput, CharactersBeyondTheFontDrawBlankWhateverTheirCode) {
  // Straight into the stored text, past the message path: a full redraw
  // still looks up nothing beyond the table.
  d_.text =
      "\xF0\x9F\x8E\xB9\xC2\x80\xFF"
      "z\n\n\n\n";
  d_.DrawDisplay();
  EXPECT_EQ(rowCodes(shown(d_), 0), codesOf("   z"));
}

TEST_F(DisplayBadInput, AMessageForARowThatDoesNotExistIsDropped) {
  writeRow(d_, 0, "Prog 003: Organ");
  const std::string text = d_.text;
  const auto backdrop = d_.Backdrop();
  const QImage pixels = shown(d_).copy();
  for (int32_t row : {-1, 5, 1000}) {
    writeRow(d_, row, "lost");
    EXPECT_EQ(d_.SingleLine, "") << row;
    EXPECT_EQ(d_.SingleLineRow, -1) << row;
    EXPECT_EQ(d_.text, text) << row;
    EXPECT_EQ(d_.Backdrop(), backdrop) << row;
    EXPECT_EQ(d_.PreviousBackdrop, backdrop) << row;
  }
  // The next update works as usual.
  writeRow(d_, 2, "found");
  EXPECT_EQ(rows()[2], "found");
  EXPECT_EQ(rowCodes(shown(d_), 0), codesOf("Prog 003: Organ"));
  EXPECT_EQ(band(shown(d_), 0, 18), band(pixels, 0, 18));
}

}  // namespace
