/*
 * Lays out the rear panel's MIDI chart once as a list of positioned texts and paints it over the
 * rear-panel picture. BuildTexts fills the list, and MidiImplementationChartTexts keeps it in a
 * static built on the first call. PaintRearPanel draws the button frame, the heading, the grey
 * rules between the column pairs and then every remaining text, changing the text size only when
 * an entry's size differs from the current one.
 */
#include "skin/MidiImplementationChart.h"

#include <QColor>
#include <cstdio>

#include "app/App.h"
#include "platform/Graphics.h"
#include "skin/ReceivedControllers.h"
#include "skin/SkinPictures.h"

namespace {

constexpr int kMargin = 30;
constexpr int kHeadingSize = 14;
constexpr int kEntrySize = 11;
constexpr int kNoteSize = 10;
constexpr int kRowStep = 15;
constexpr int kFirstBaseline = kMargin + 42;
constexpr int kDescriptionOffset = 110;
// Left end of each column pair's labels; descriptions start kDescriptionOffset (110) further
// right, for example at 152 in pair 1.
constexpr int kPairLabelX[3] = {kMargin + 12, 303, 566};
// The grey rules stand 10 pixels left of pairs 2 and 3 and run from 60 down to 511, just below row
// 29's baseline of 507.
constexpr int kRuleX[2] = {293, 556};
constexpr int kRuleTop = 60;
constexpr int kRuleBottom = 511;

const QColor kChartWhite(255, 255, 255);
const QColor kRuleGrey(204, 204, 204);

// Row 0 sits at baseline 72 (kMargin 30 plus 42); row 26 sits at 72 + 15 × 26 = 462.
int RowBaseline(int row) { return kFirstBaseline + kRowStep * row; }

// Pads to three digits, so controller 5 gives "CONTROL 005".
std::string ControllerLabel(int32_t number) {
  char label[16];
  std::snprintf(label, sizeof label, "CONTROL %03d", static_cast<int>(number));
  return label;
}

std::vector<ChartText> BuildTexts() {
  std::vector<ChartText> texts;
  texts.push_back({"MIDI IMPLEMENTATION", kMargin + 12, kMargin + 20, kHeadingSize});
  auto entry = [&](int pair, int row, const std::string& label, const std::string& description) {
    const int x = kPairLabelX[pair];
    texts.push_back({label, x, RowBaseline(row), kEntrySize});
    // An empty description adds only the label, so each row holds one or two texts.
    if (!description.empty()) {
      texts.push_back({description, x + kDescriptionOffset, RowBaseline(row), kEntrySize});
    }
  };
  // Pair 1: the channel messages, a free row, then the first controllers.
  entry(0, 0, "NOTE ON", "(velocity sensitive)");
  entry(0, 1, "NOTE OFF", "");
  entry(0, 2, "PITCH BEND", "(relative to scale)");
  entry(0, 3, "PROGRAM CHANGE", "");
  entry(0, 4, "CH. AFTERTOUCH", "");
  // The controllers continue down pair 1 from row 6, fill pair 2 and then
  // pair 3 from its top.
  constexpr int kPairStartRow[3] = {6, 0, 0};
  constexpr int kRows = 30;
  int pair = 0;
  int row = kPairStartRow[0];
  // With the 79 controllers, pair 1 takes rows 6 to 29 (24 entries), pair 2 rows 0 to 29 (30) and
  // pair 3 rows 0 to 24 (25); the list must stay within that space to leave row 25 free.
  for (const ReceivedController& c : kReceivedControllers) {
    if (row >= kRows) {
      ++pair;
      row = kPairStartRow[pair];
    }
    entry(pair, row, ControllerLabel(c.number), std::string(c.function));
    ++row;
  }
  // Row 25 of pair 3 stays free before the system-exclusive entry.
  entry(2, 26, "SYSEX RECEIVE", "MIDI Tuning Standard");
  // The note sits 14 pixels under the SYSEX baseline, at 476, in the smaller note size.
  texts.push_back(
      {"(Bulk and Octave)", kPairLabelX[2] + kDescriptionOffset, RowBaseline(26) + 14, kNoteSize});
  return texts;
}

}  // namespace

const std::vector<ChartText>& MidiImplementationChartTexts() {
  // Built on the first call only; later calls return the same vector.
  static const std::vector<ChartText> texts = BuildTexts();
  return texts;
}

void PaintRearPanel(platform::Graphics& g) {
  g.DrawPicture(REARPanel_851(), 0, 0);
  // The frame around the function buttons, its separators in the gaps.
  App& a = app();
  a.DrawRoundBorder(g, 237, 528, 375, 26, 2, 0);
  for (const int x : {311, 385, 460, 534}) a.DrawVerticalSeparator(g, x, 531, 19, 0);

  const auto& texts = MidiImplementationChartTexts();
  g.SetForeColor(kChartWhite);
  g.SetTextFont("System");
  g.SetTextSize(kHeadingSize);
  g.SetItalic(false);
  // The heading must be the first text, which is why the loop below starts at index 1.
  const ChartText& heading = texts.front();
  g.DrawString(heading.text, heading.x, heading.y);

  g.SetTextSize(kEntrySize);
  g.SetBold(false);
  g.SetForeColor(kRuleGrey);
  for (const int x : kRuleX) g.DrawLine(x, kRuleTop, x, kRuleBottom);

  g.SetForeColor(kChartWhite);
  for (size_t i = 1; i < texts.size(); ++i) {
    if (texts[i].size != g.TextSize()) g.SetTextSize(texts[i].size);
    g.DrawString(texts[i].text, texts[i].x, texts[i].y);
  }
}
