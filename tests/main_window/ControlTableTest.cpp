// The panel's control tables walked as data: counts, names, parents,
// rectangles, bindings and the repeated oscillator sections.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "main_window/ControlTable.h"
#include "main_window/RivurAvoruWindow.h"

namespace {

// Flattens the creation steps from `firstStep` to the end, keeping step order and pointing into
// the tables' own rows; the parent test depends on that order. With seven steps of sizes 30×6 and
// 11, AllRows() gives 191 rows and AllRows(2) the last five steps, 131 rows.
std::vector<const ControlRow*> AllRows(size_t firstStep = 0) {
  std::vector<const ControlRow*> rows;
  const auto& steps = CreationSteps();
  for (size_t i = firstStep; i < steps.size(); ++i) {
    for (const ControlRow& row : *steps[i]) rows.push_back(&row);
  }
  return rows;
}

std::map<std::string, int> CountByKind(const std::vector<const ControlRow*>& rows) {
  std::map<std::string, int> counts;
  // Keys by KindName rather than the enum, so a mismatched map prints readable kind names.
  for (const ControlRow* row : rows) ++counts[std::string(KindName(row->kind))];
  return counts;
}

TEST(ControlTables, StepsHoldTheirControlsKindByKind) {
  std::vector<size_t> sizes;
  for (const CreationStep* step : CreationSteps()) sizes.push_back(step->size());
  EXPECT_EQ(sizes, (std::vector<size_t>{30, 30, 30, 30, 30, 30, 11}));

  const std::map<std::string, int> secondHalf = {
      {"NiceButton", 56},      {"StaticText", 34}, {"Slider", 22},    {"GroupBox", 9},
      {"WaveControlField", 3}, {"Canvas", 3},      {"CanvasMenu", 1}, {"StatusLed", 1},
      {"HalvoDisplay", 1},     {"Timer", 1}};
  // Skips the first two steps (60 rows); the expected counts add up to 131, the remaining rows.
  EXPECT_EQ(CountByKind(AllRows(2)), secondHalf);

  const std::map<std::string, int> whole = {
      {"NiceButton", 79},      {"StaticText", 50},  {"Slider", 28},
      {"GroupBox", 15},        {"Canvas", 4},       {"UpDownArrows", 3},
      {"WaveControlField", 3}, {"PopupMenu", 2},    {"BackImage", 1},
      {"PelLogo", 1},          {"MenuField", 1},    {"CanvasMenu", 1},
      {"StatusLed", 1},        {"HalvoDisplay", 1}, {"Timer", 1}};
  EXPECT_EQ(CountByKind(AllRows()), whole);
}

TEST(ControlTables, NamesAreUniqueAndParentsAreEarlierGroupBoxes) {
  // Filled in row order, so a parent found here was listed earlier; a child listed before its
  // parent fails the ASSERT below.
  std::map<std::string_view, const ControlRow*> seen;
  for (const ControlRow* row : AllRows()) {
    EXPECT_FALSE(seen.count(row->name)) << row->name << " appears twice";
    if (!row->parent.empty()) {
      const auto parent = seen.find(row->parent);
      ASSERT_NE(parent, seen.end()) << row->name << " comes before its parent " << row->parent;
      EXPECT_EQ(parent->second->kind, ControlKind::GroupBox) << row->name;
    }
    seen[row->name] = row;
  }
  // 191 equals the total row count, so together with the per-row check no name is duplicated.
  EXPECT_EQ(seen.size(), 191u);
}

TEST(ControlTables, RectanglesLieInsideTheirParentAndTheWindow) {
  std::map<std::string_view, Rect> rects;
  for (const ControlRow* row : AllRows()) {
    // Stored before the skip below, so a Timer or the Skin can still be looked up as a parent;
    // `rects.at` throws if a parent has not appeared yet.
    rects[row->name] = row->rect;
    if (row->kind == ControlKind::Timer || row->name == "Skin") continue;
    const Rect r = row->rect;
    EXPECT_GT(r.width, 0) << row->name;
    EXPECT_GT(r.height, 0) << row->name;
    EXPECT_GE(r.left, 0) << row->name;
    EXPECT_GE(r.top, 0) << row->name;
    // The window is 851 by 590 pixels; a control may touch the right or bottom edge but not pass
    // it.
    EXPECT_LE(r.left + r.width, 851) << row->name;
    EXPECT_LE(r.top + r.height, 590) << row->name;
    if (!row->parent.empty()) {
      const Rect p = rects.at(row->parent);
      EXPECT_GE(r.left, p.left) << row->name;
      EXPECT_GE(r.top, p.top) << row->name;
      EXPECT_LE(r.left + r.width, p.left + p.width) << row->name;
      EXPECT_LE(r.top + r.height, p.top + p.height) << row->name;
    }
  }
  // The skin starts at its designer place, partly off the window, until it
  // opens and covers the whole window.
  const Rect skin = rects.at("Skin");
  EXPECT_GT(skin.top + skin.height, 590);
}

TEST(ControlTables, EveryBindingResolvesToAWindowMethodOnce) {
  std::set<std::string_view> handlers;
  for (const ControlRow* row : AllRows()) {
    for (const Binding& b : row->events) {
      EXPECT_TRUE(RivurAvoruWindow::HasHandler(b.handler, b.event))
          << row->name << " " << b.event << " -> " << b.handler;
      // The handler name is fixed by convention: a row named "ChannelField" with event "MouseDown"
      // must bind "ChannelField_MouseDown".
      EXPECT_EQ(std::string(b.handler), std::string(row->name) + "_" + std::string(b.event));
      // `insert(...).second` is false when the handler is already in the set, which flags a second
      // binding of the same handler.
      EXPECT_TRUE(handlers.insert(b.handler).second) << b.handler << " is bound twice";
    }
  }
  // 173 distinct handlers across all rows.
  EXPECT_EQ(handlers.size(), 173u);
}

// Oscillator 2's section is oscillator 1's moved 237 pixels right, and
// oscillator 3's is moved 474; only the names of the OCT/TRA labels and the
// designer value of the transpose fields differ.
TEST(ControlTables, OscillatorSectionsRepeatAt237PixelSteps) {
  std::map<std::string, const ControlRow*> byName;
  for (const ControlRow* row : AllRows()) byName[std::string(row->name)] = row;
  int compared = 0;
  for (const ControlRow* row : AllRows()) {
    std::string name(row->name);
    std::string stem;
    // Labels of the other two sections that carry an OSC1 name.
    if (name == "OSC1_Text111" || name == "OSC1_Text1111") continue;
    // `rfind(prefix, 0) == 0` is a starts-with test. "OSC1_Level" gives stem "Level",
    // "SubOSC1_Led" gives "Sub:Led" (kept apart from plain OSC stems), and "large_shadow1" gives
    // "shadow".
    if (name.rfind("OSC1_", 0) == 0)
      stem = name.substr(5);
    else if (name.rfind("SubOSC1_", 0) == 0)
      stem = "Sub:" + name.substr(8);
    else if (name == "large_shadow1")
      stem = "shadow";
    else
      continue;
    // Each oscillator-1 row is compared with its counterparts in sections 2 and 3, built back from
    // the stem; "Text11" maps to the two OSC1-named labels skipped above.
    for (int osc : {2, 3}) {
      std::string other;
      if (stem == "Text11")
        other = osc == 2 ? "OSC1_Text111" : "OSC1_Text1111";
      else if (stem == "shadow")
        other = "large_shadow" + std::to_string(osc);
      else if (stem.rfind("Sub:", 0) == 0)
        other = "SubOSC" + std::to_string(osc) + "_" + stem.substr(4);
      else
        other = "OSC" + std::to_string(osc) + "_" + stem;
      ASSERT_TRUE(byName.count(other)) << other;
      const ControlRow& o = *byName.at(other);
      // 237 pixels for oscillator 2, 474 for oscillator 3, relative to oscillator 1.
      const int shift = 237 * (osc - 1);
      EXPECT_EQ(o.rect.left, row->rect.left + shift) << other;
      EXPECT_EQ(o.rect.top, row->rect.top) << other;
      EXPECT_EQ(o.rect.width, row->rect.width) << other;
      EXPECT_EQ(o.rect.height, row->rect.height) << other;
      EXPECT_EQ(o.kind, row->kind) << other;
      auto mine = ExpandedSettings(*row);
      auto theirs = ExpandedSettings(o);
      for (const Setting& s : mine) {
        // The oscillator number and group-box captions differ between sections by design, so they
        // are not compared.
        if (s.name == "OscillatorNumber" ||
            (s.name == "Caption" && o.kind == ControlKind::GroupBox)) {
          continue;
        }
        const SettingValue* v = FindSetting(theirs, s.name);
        ASSERT_NE(v, nullptr) << other << " " << s.name;
        const bool transposeValue = stem == "Transpose" && s.name == "value";
        if (transposeValue) {
          // `std::get<bool>` throws `bad_variant_access` if the other section's transpose value is
          // not a bool, which fails the test rather than passing silently.
          EXPECT_EQ(std::get<bool>(*v), true) << other;
        } else {
          EXPECT_TRUE(*v == s.value) << other << " " << s.name;
        }
      }
      ++compared;
    }
  }
  // 21 oscillator-1 rows, each checked against two other sections.
  EXPECT_EQ(compared, 2 * 21);
}

TEST(ControlTables, EachHalfExpandsAgainstItsOwnUsualValues) {
  std::map<std::string_view, const ControlRow*> byName;
  for (const ControlRow* row : AllRows()) byName[row->name] = row;
  // Reads the expanded ImmediateAction setting of a named row; `byName.at` throws on an unknown
  // name.
  const auto immediate = [&](std::string_view name) {
    return std::get<bool>(*FindSetting(ExpandedSettings(*byName.at(name)), "ImmediateAction"));
  };
  // First half: skin buttons act on release.
  for (auto name : {"VBR_Button", "WAH_Button", "TRM_Button", "ModSW1_Led", "BendRangeField",
                    "TransposeField"}) {
    EXPECT_FALSE(immediate(name)) << name;
  }
  // Second half: radios, arrows, program up/down and store act on the press;
  // its toggles act on release.
  for (auto name :
       {"Key_Low_Button", "OSC1_32_Button", "OSC3_2_Button", "PROG_UP_Button", "PROG_DOWN_Button",
        "PROG_STORE_Button", "OSC2_Transp_Up_Button", "OSC1_WaveIndexDown", "SubOSC1_Octave_Led"}) {
    EXPECT_TRUE(immediate(name)) << name;
  }
  for (auto name : {"LFO_Sync_Button", "PAN_Button", "ADSR_Dir_Button", "RING_Slow_Button",
                    "RING_Fast_Button", "MONO_Button", "LEGATO_Button", "LoadBank_Button",
                    "PROG_LOAD_Button", "OSC1_Transpose", "SubOSC2_Led"}) {
    EXPECT_FALSE(immediate(name)) << name;
  }
}

}  // namespace
