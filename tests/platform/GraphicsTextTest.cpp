// Text on the drawing context: font selection, measuring, wrapping and the
// baseline.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>

#include "GraphicsTestSupport.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace {

using drawing_test::inked;
using platform::Picture;

// Long enough to wrap at each of the widths 283, 150 and 80 used below, yet one line when the
// width is 0.
const std::string kSentence = "The quick brown fox jumps over the lazy dog again and again";

TEST(GraphicsText, DefaultsAreTheSystemFontAtTwelvePixels) {
  Picture picture(10, 10);
  auto& g = picture.Graphics();
  EXPECT_EQ(g.TextFont(), "System");
  EXPECT_EQ(g.Font().family(), QApplication::font().family());
  EXPECT_EQ(g.Font().pixelSize(), 12);
  // Height at the default size is the reference: setting 12 again leaves it unchanged, which shows
  // the default really is 12 pixels, while 24 must measure taller.
  const int defaultHeight = g.TextHeight();
  g.SetTextSize(12);
  EXPECT_EQ(g.TextHeight(), defaultHeight);
  g.SetTextSize(24);
  EXPECT_GT(g.TextHeight(), defaultHeight);
  EXPECT_EQ(g.Font().pixelSize(), 24);
  g.SetTextSize(10.6);  // a size in points from the layout rounds to whole pixels
  EXPECT_EQ(g.Font().pixelSize(), 11);
}

TEST(GraphicsText, StyleSettingsApplyToTheNextText) {
  Picture picture(10, 10);
  auto& g = picture.Graphics();
  // Width before any style, compared once bold, italic and underline are all on; only "not
  // narrower" is required, since the installed font decides by how much.
  const int plain = g.StringWidth("MIDI IMPLEMENTATION");
  g.SetBold(true);
  g.SetItalic(true);
  g.SetUnderline(true);
  EXPECT_TRUE(g.Font().bold());
  EXPECT_TRUE(g.Font().italic());
  EXPECT_TRUE(g.Font().underline());
  EXPECT_GE(g.StringWidth("MIDI IMPLEMENTATION"), plain);
  g.SetTextFont("Arial");
  EXPECT_TRUE(g.Font().families().contains("Arial"));
  EXPECT_GT(g.StringWidth("MIDI IMPLEMENTATION"), 0);
}

TEST(GraphicsText, WidthGrowsWithTheTextAndCountsTheWidestLine) {
  Picture picture(10, 10);
  auto& g = picture.Graphics();
  EXPECT_EQ(g.StringWidth(""), 0);
  const int short_ = g.StringWidth("OSC");
  const int long_ = g.StringWidth("OSCILLATOR");
  EXPECT_GT(short_, 0);
  EXPECT_GT(long_, short_);
  // Each line is measured on its own and the widest counts, so the two short lines add nothing.
  EXPECT_EQ(g.StringWidth("OSC\nOSCILLATOR\nOSC"), long_);
  // A trailing space counts.
  EXPECT_GT(g.StringWidth("Ring Mod. Depth "), g.StringWidth("Ring Mod. Depth"));
}

TEST(GraphicsText, HeightCountsWrappedLines) {
  Picture picture(10, 10);
  auto& g = picture.Graphics();
  const int line = g.TextHeight();
  ASSERT_GT(line, 0);
  EXPECT_GE(line, g.TextAscent());
  // Even empty text takes one line, so the height is never below TextHeight.
  EXPECT_EQ(g.StringHeight("", 283), line);
  EXPECT_EQ(g.StringHeight("short", 283), line);
  // Each of "\n", "\r\n" and "\r" breaks once, so the four words give four lines, not five.
  EXPECT_EQ(g.StringHeight("one\ntwo\r\nthree\rfour", 283), 4 * line);
  // A width of 0 turns wrapping off, so the whole sentence stays one line.
  EXPECT_EQ(g.StringHeight(kSentence, 0), line);

  int previous = line;
  // Heights must be whole lines and must never shrink as the width narrows from 283 to 80.
  for (int width : {283, 150, 80}) {
    const int height = g.StringHeight(kSentence, width);
    EXPECT_EQ(height % line, 0);
    EXPECT_GE(height, previous) << width;
    previous = height;
  }
  EXPECT_GT(g.StringHeight(kSentence, 80), g.StringHeight(kSentence, 283));
  // A word wider than the line is broken, so no line ever passes the width.
  const std::string word(40, 'W');
  // If the word measured 400 pixels, at 60 per line it would need at least 400 / 60 = 6 lines.
  EXPECT_GE(g.StringHeight(word, 60), (g.StringWidth(word) / 60) * line);
}

TEST(GraphicsText, DrawStringSitsOnItsBaselineAndWraps) {
  Picture picture(200, 80);
  auto& g = picture.Graphics();
  g.SetTextSize(20);
  // The y given is the baseline, not the top of the text.
  g.DrawString("HHH", 10, 30);
  const auto ink = inked(picture);
  ASSERT_FALSE(ink.empty());
  // Starting values lie outside the 200 by 80 picture, so the first inked pixel replaces them.
  int top = 1000, bottom = -1, left = 1000;
  for (const auto& [x, y] : ink) {
    top = std::min(top, y);
    bottom = std::max(bottom, y);
    left = std::min(left, x);
  }
  EXPECT_LE(bottom, 30);  // capitals end on the baseline
  // The bottom may sit up to two pixels above the baseline where the edge is smoothed.
  EXPECT_GE(bottom, 28);
  EXPECT_GE(top, 30 - g.TextAscent());
  EXPECT_GE(left, 10);

  Picture wrapped(200, 120);
  auto& w = wrapped.Graphics();
  w.SetTextSize(20);
  const int lineWidth = w.StringWidth("HHH");
  // The fourth argument is the wrap width: one "HHH" plus two pixels fits, but both words do not.
  // The second word therefore goes to a line whose baseline is 30 + TextHeight.
  w.DrawString("HHH HHH", 10, 30, lineWidth + 2);
  int lowest = -1;
  int rightmost = -1;
  for (const auto& [x, y] : inked(wrapped)) {
    lowest = std::max(lowest, y);
    rightmost = std::max(rightmost, x);
  }
  EXPECT_GE(lowest, 30 + w.TextHeight() - 2);
  EXPECT_LE(lowest, 30 + w.TextHeight());
  // No ink may pass the left edge plus the wrap width.
  EXPECT_LE(rightmost, 10 + lineWidth + 2);
}

TEST(GraphicsText, TextIsDrawnInTheForeColour) {
  Picture picture(60, 30);
  auto& g = picture.Graphics();
  g.SetForeColor(QColor(0, 0, 255));
  g.SetTextSize(20);
  g.DrawString("I", 5, 22);
  bool foundPure = false;
  // Smoothed edges mix blue with the white ground; one pure blue pixel must also exist, showing
  // the colour itself was used and not only blends.
  for (const auto& [x, y] : inked(picture)) {
    const QColor c = picture.Image().pixelColor(x, y);
    EXPECT_EQ(c.red(), c.green());  // blue over white: only blends of the two
    if (c == QColor(0, 0, 255)) foundPure = true;
  }
  EXPECT_TRUE(foundPure);
}

}  // namespace
