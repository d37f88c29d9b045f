// Row updates and full redraws: what is shown, what is stored, and the
// colours each kind of update uses.
#include <gtest/gtest.h>

#include <QWidget>
#include <string>

#include "DisplayTestSupport.h"

namespace {

using namespace display_test;

// Each test starts from a freshly opened main display with five empty rows, so what it expects
// differs from the cleared screen only by what the test itself writes.
class DisplayUpdate : public ::testing::Test {
 protected:
  DisplayUpdate() {
    configureMainDisplay(d_);
    d_.Event_Open();
  }
  std::string storedRow(int row) const { return SplitDisplayLines(d_.text).at(row); }
  // The band a row update clears for row r: 16 pixels from y = 16r + 2.
  QImage rowBand(int row) const { return band(shown(d_), 16 * row + 2, 16); }
  // The same band of the cleared screen, so a row that compares equal to it holds no lit pixel and
  // every unlit dot in place.
  QImage clearedBand(int row) const { return band(d_.ClearBackground->Image(), 16 * row + 2, 16); }

  DotMatrixDisplay d_;
};

TEST_F(DisplayUpdate, ARowUpdateShowsStoresAndConsumesTheMessage) {
  writeRow(d_, 0, "Prog 007: Brass");
  EXPECT_EQ(d_.text, "Prog 007: Brass\n\n\n\n");
  // An empty line and row -1 mark the message as consumed.
  EXPECT_EQ(d_.SingleLine, "");
  EXPECT_EQ(d_.SingleLineRow, -1);
  ASSERT_NE(d_.Backdrop(), nullptr);
  EXPECT_EQ(d_.Backdrop(), d_.PreviousBackdrop);
  EXPECT_EQ(rowCodes(shown(d_), 0), codesOf("Prog 007: Brass"));
  for (int row = 1; row < 5; ++row) EXPECT_EQ(rowBand(row), clearedBand(row)) << row;

  writeRow(d_, 4, "Tuning loaded");
  EXPECT_EQ(d_.text, "Prog 007: Brass\n\n\n\nTuning loaded");
  EXPECT_EQ(rowCodes(shown(d_), 0), codesOf("Prog 007: Brass"));
  EXPECT_EQ(rowCodes(shown(d_), 4), codesOf("Tuning loaded"));
}

TEST_F(DisplayUpdate, ALongLineIsCutToTwentyNineCharactersAndTheEllipsis) {
  const std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
  writeRow(d_, 1, thirty);
  EXPECT_EQ(storedRow(1), thirty);
  EXPECT_EQ(rowCodes(shown(d_), 1), codesOf(thirty));

  // Thirty-one characters is one too many: the stored line keeps 29 of them and adds \x1F, which
  // is drawn as the ellipsis glyph in cell 29.
  writeRow(d_, 1, thirty + "4");
  const std::string cut = thirty.substr(0, 29) + "\x1F";
  EXPECT_EQ(storedRow(1), cut);
  std::vector<int32_t> expected = codesOf(thirty.substr(0, 29));
  expected[29] = kEllipsisCode;
  EXPECT_EQ(rowCodes(shown(d_), 1), expected);
}

TEST_F(DisplayUpdate, AShorterLineBlanksTheRestOfTheRowWithNoLitPixelLeft) {
  writeRow(d_, 3, "####################");
  writeRow(d_, 3, "abc");
  EXPECT_EQ(storedRow(3), "abc");
  EXPECT_EQ(rowCodes(shown(d_), 3), codesOf("abc"));
  // Nothing of the old strokes survives in the gaps between the dots.
  writeRow(d_, 3, " ");
  // A single space must leave the band exactly as cleared; lit dots are 2x2 squares joined into
  // strokes, so repainting only the dot anchors would leave stroke pixels between them.
  EXPECT_EQ(rowBand(3), clearedBand(3));
}

TEST_F(DisplayUpdate, ABlankedRowStoresOneSpace) {
  writeRow(d_, 4, "Error: something");
  writeRow(d_, 4, " ");
  EXPECT_EQ(storedRow(4), " ");
  EXPECT_EQ(rowBand(4), clearedBand(4));
}

TEST_F(DisplayUpdate, AFullRedrawShowsTheSamePixelsAsTheRowUpdatesBeforeIt) {
  writeRow(d_, 0, "Prog 000: Init");
  writeRow(d_, 1, "Equal temperament");
  writeRow(d_, 4, "Hello");
  const QImage afterRows = shown(d_).copy();
  const auto before = d_.Backdrop();
  d_.DrawDisplay();
  // A full redraw builds a new picture from the stored text, yet its pixels match those the row
  // updates produced one at a time.
  EXPECT_NE(d_.Backdrop(), before);  // a new picture
  EXPECT_EQ(shown(d_), afterRows);
  EXPECT_EQ(d_.SingleLine, "");
  EXPECT_EQ(d_.SingleLineRow, -1);
}

TEST_F(DisplayUpdate, AColourChangeReachesOneRowOnAnUpdateAndEveryRowOnAFullRedraw) {
  writeRow(d_, 0, "Prog 001: Strings");
  writeRow(d_, 1, "Just intonation");
  d_.Dot_ON_color = kEdited;
  writeRow(d_, 0, "Prog 001: Strings");
  // Row 1 was drawn before the colour change and is left alone, so it still reads in kLit while
  // reading blank in kEdited.
  EXPECT_EQ(rowCodes(shown(d_), 1), codesOf("Just intonation"));  // still the old colour
  EXPECT_EQ(cellArt(shown(d_), 0, 0, kEdited), glyphArt('P'));
  EXPECT_EQ(cellArt(shown(d_), 1, 0, kEdited), kBlankCell);

  d_.DrawDisplay();
  EXPECT_EQ(cellArt(shown(d_), 1, 0, kEdited), glyphArt('J'));
  // Counts pixels of the old lit colour over the whole 367 by 83 picture; zero means every row was
  // repainted in kEdited.
  int oldColour = 0;
  for (int y = 0; y < 83; ++y) {
    for (int x = 0; x < 367; ++x) oldColour += same(shown(d_).pixel(x, y), kLit) ? 1 : 0;
  }
  EXPECT_EQ(oldColour, 0);
}

TEST_F(DisplayUpdate, AFullRedrawDrawsRowsOfTheTextCutWithoutEllipsis) {
  const std::string longLine(35, 'x');
  d_.text = "one\n" + longLine + "\nthree\nfour\nfive\nsix";
  d_.DrawDisplay();
  const QImage& image = shown(d_);
  EXPECT_EQ(rowCodes(image, 0), codesOf("one"));
  // Unlike a row update, a full redraw cuts at the 30 columns and adds no ellipsis.
  EXPECT_EQ(rowCodes(image, 1), codesOf(longLine.substr(0, 30)));
  EXPECT_EQ(rowCodes(image, 4), codesOf("five"));

  d_.text = "only\ntwo";
  d_.DrawDisplay();
  EXPECT_EQ(rowCodes(shown(d_), 1), codesOf("two"));
  // With only two lines stored, the full redraw leaves rows 2 to 4 as they are on the cleared
  // screen.
  for (int row = 2; row < 5; ++row) EXPECT_EQ(rowBand(row), clearedBand(row)) << row;
}

TEST_F(DisplayUpdate, TheControlShowsItsLastPicture) {
  writeRow(d_, 0, "Prog 042: Bells");
  const QImage grabbed = d_.Widget().grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(grabbed, shown(d_).convertToFormat(QImage::Format_RGB32));
}

TEST(DisplayOneRow, AOneRowDisplayKeepsItsLine) {
  DotMatrixDisplay d;
  configureMainDisplay(d);
  d.Rows = 1;
  d.Event_Open();
  // With one row the stored text has no line separators, so it starts empty and then holds the
  // line alone.
  EXPECT_EQ(d.text, "");
  writeRow(d, 0, "Solo");
  EXPECT_EQ(d.text, "Solo");
  d.DrawDisplay();
  EXPECT_EQ(rowCodes(shown(d), 0), codesOf("Solo"));
}

TEST(DisplayNoPicture, AnUnopenedDisplayKeepsItsPendingMessage) {
  DotMatrixDisplay d;  // no size: no picture can be made
  d.Rows = 5;
  d.Columns = 30;
  d.SetBounds(0, 0, 0, 0);
  d.SingleLine = "waiting";
  d.SingleLineRow = 2;
  // Without a picture to draw into, DrawDisplay leaves both message fields as set, so the message
  // is still pending.
  d.DrawDisplay();
  EXPECT_EQ(d.SingleLine, "waiting");
  EXPECT_EQ(d.SingleLineRow, 2);
  EXPECT_EQ(d.Backdrop(), nullptr);
}

}  // namespace
