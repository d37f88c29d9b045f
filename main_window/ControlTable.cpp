/*
 * Gives each control kind its usual settings and merges a row's own settings over them. Join
 * copies a base list and, name by name, overwrites a matching entry in place or appends a new one,
 * so kinds build on shared lists and on one another: CanvasMenu on Canvas, HalvoDisplay on
 * StatusLed. Usual keeps one function-local list per kind, UsualSettings layers the second half's
 * differences over those, ExpandedSettings joins a row's settings on top, and FindSetting looks a
 * name up in the result.
 */
#include "main_window/ControlTable.h"

#include <algorithm>

// Every enumerator has its own spelling; "?" is reached only by a value outside the enumeration,
// such as an integer cast to ControlKind.
std::string_view KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::BackImage:
      return "BackImage";
    case ControlKind::PelLogo:
      return "PelLogo";
    case ControlKind::GroupBox:
      return "GroupBox";
    case ControlKind::StaticText:
      return "StaticText";
    case ControlKind::Slider:
      return "Slider";
    case ControlKind::PopupMenu:
      return "PopupMenu";
    case ControlKind::NiceButton:
      return "NiceButton";
    case ControlKind::UpDownArrows:
      return "UpDownArrows";
    case ControlKind::MenuField:
      return "MenuField";
    case ControlKind::WaveControlField:
      return "WaveControlField";
    case ControlKind::Canvas:
      return "Canvas";
    case ControlKind::CanvasMenu:
      return "CanvasMenu";
    case ControlKind::StatusLed:
      return "StatusLed";
    case ControlKind::HalvoDisplay:
      return "HalvoDisplay";
    case ControlKind::Timer:
      return "Timer";
  }
  return "?";
}

namespace {

using Settings = std::vector<Setting>;

// Takes a by value, so the caller's base list is untouched. For each entry of b, the first entry
// of a with the same name takes its value and keeps its position; otherwise the entry is appended.
// Example: Join({A=1, B=2}, {B=5, C=3}) gives {A=1, B=5, C=3}. A name repeated in b is appended
// once and then overwritten, so its last value wins.
Settings Join(Settings a, const Settings& b) {
  for (const Setting& s : b) {
    auto same =
        std::find_if(a.begin(), a.end(), [&](const Setting& x) { return x.name == s.name; });
    if (same != a.end()) {
      same->value = s.value;
    } else {
      a.push_back(s);
    }
  }
  return a;
}

const Rgb kDisplayGreen{210, 224, 197};

// Base of BackImage, PelLogo, NiceButton, Canvas and StatusLed, and through the last two of
// CanvasMenu and HalvoDisplay. It has no AutoDeactivate or TabStop, so each kind joined on it
// appends its own.
const Settings kCanvasCommon = {
    {"Enabled", true},       {"Visible", true},
    {"AcceptFocus", false},  {"AcceptTabs", false},
    {"UseFocusRing", true},  {"EraseBackground", true},
    {"DoubleBuffer", false}, {"HelpTag", std::string_view{}},
};

// Base of MenuField and WaveControlField, which differ only in the Alignment and LimitText they
// append after these twenty entries.
const Settings kTextFieldCommon = {
    {"TextFont", "System"},
    {"Bold", true},
    {"Italic", false},
    {"Underline", false},
    {"TextColor", Rgb{0, 0, 0}},
    {"BackColor", kDisplayGreen},
    {"Border", true},
    {"ReadOnly", true},
    {"Password", false},
    {"Text", std::string_view{}},
    {"Mask", std::string_view{}},
    {"Format", std::string_view{}},
    {"CueText", std::string_view{}},
    {"AcceptTabs", false},
    {"UseFocusRing", false},
    {"Enabled", true},
    {"Visible", true},
    {"AutoDeactivate", false},
    {"TabStop", false},
    {"HelpTag", std::string_view{}},
};

// Every list is a function-local static declared before the switch, so the first call for any kind
// builds all fifteen at once. Later calls return references to the same lists for the rest of the
// program.
const Settings& Usual(ControlKind kind) {
  static const Settings backImage =
      Join(kCanvasCommon, {{"AutoDeactivate", false}, {"TabStop", true}});
  static const Settings pelLogo =
      Join(kCanvasCommon, {{"clickTicks", 0}, {"AutoDeactivate", true}, {"TabStop", false}});
  static const Settings groupBox = {
      {"TextFont", "System"},    {"Bold", false},   {"Italic", false},
      {"Underline", false},      {"Enabled", true}, {"Visible", true},
      {"AutoDeactivate", false}, {"TabStop", true}, {"HelpTag", std::string_view{}},
  };
  static const Settings staticText = {
      {"TextFont", "System"},      {"Bold", false},
      {"Italic", false},           {"Underline", false},
      {"TextColor", Rgb{0, 0, 0}}, {"TextAlign", 1},
      {"Multiline", false},        {"Enabled", true},
      {"Visible", true},           {"AutoDeactivate", false},
      {"TabStop", true},           {"HelpTag", std::string_view{}},
  };
  static const Settings slider = {
      {"TickStyle", 0},          {"LiveScroll", true}, {"LineStep", 1},
      {"PageStep", 20},          {"Enabled", true},    {"Visible", true},
      {"AutoDeactivate", false}, {"TabStop", false},   {"HelpTag", std::string_view{}},
  };
  static const Settings popupMenu = {
      {"TextFont", "System"}, {"Bold", false},   {"Italic", false},
      {"Underline", false},   {"ListIndex", 0},  {"InitialValue", std::string_view{}},
      {"Enabled", true},      {"Visible", true}, {"AutoDeactivate", false},
      {"TabStop", false},
  };
  // None of these names is in kCanvasCommon, so all twenty-one are appended after its eight
  // entries, giving twenty-nine.
  static const Settings niceButton = Join(kCanvasCommon, {
                                                             {"ButtonType", 0},
                                                             {"value", false},
                                                             {"Caption", std::string_view{}},
                                                             {"CaptionFont", "Arial"},
                                                             {"CaptionSize", 12},
                                                             {"CaptionBold", true},
                                                             {"CaptionItalics", false},
                                                             {"CaptionUnderline", false},
                                                             {"HasDisabledBackdrop", false},
                                                             {"ImmediateAction", false},
                                                             {"ClickAndHold", false},
                                                             {"HoldSpeed", 0},
                                                             {"HasDragCaption", false},
                                                             {"CaptionValue", 0},
                                                             {"MinDragPixel", 0},
                                                             {"MaxDragPixel", 0},
                                                             {"DrawCaptionZero", true},
                                                             {"DoubleClickZero", false},
                                                             {"DoubleClickAction", false},
                                                             {"AutoDeactivate", true},
                                                             {"TabStop", false},
                                                         });
  static const Settings upDownArrows = {
      {"HelpTag", "Up/Down"}, {"AcceptFocus", false},    {"Enabled", true},
      {"Visible", true},      {"AutoDeactivate", false}, {"TabStop", false},
  };
  static const Settings menuField = Join(kTextFieldCommon, {{"Alignment", 2}, {"LimitText", 4}});
  static const Settings waveField = Join(kTextFieldCommon, {{"Alignment", 0}, {"LimitText", 0}});
  static const Settings canvas = Join(kCanvasCommon, {{"AutoDeactivate", true}, {"TabStop", true}});
  // Joined on canvas, which already has TabStop, so that entry is overwritten in place: ten
  // entries as in canvas, with TabStop false instead of true.
  static const Settings canvasMenu = Join(canvas, {{"TabStop", false}});
  static const Settings statusLed =
      Join(kCanvasCommon, {{"Status", 0}, {"AutoDeactivate", false}, {"TabStop", false}});
  // Built on statusLed, so it keeps Status 0, AutoDeactivate false and TabStop false, then appends
  // seventeen display settings: 8 + 3 + 17 = 28 entries.
  static const Settings halvoDisplay = Join(statusLed, {
                                                           {"Rows", 5},
                                                           {"Columns", 30},
                                                           {"Dots_X", 5},
                                                           {"Dots_Y", 7},
                                                           {"DotSize", 1},
                                                           {"InterDotSpace", 1},
                                                           {"PaddingDots", 1},
                                                           {"InterCharSpace", 1},
                                                           {"Border_Left_Right", 4},
                                                           {"Border_Top_Bottom", 2},
                                                           {"DotONSpacing", false},
                                                           {"DotOFFSpacing", true},
                                                           {"DisplayColor", kDisplayGreen},
                                                           {"Dot_ON_color", Rgb{39, 39, 39}},
                                                           {"Dot_OFF_color", Rgb{170, 175, 143}},
                                                           {"text", std::string_view{}},
                                                           {"SingleLineRow", 0},
                                                       });
  static const Settings timer = {{"Mode", 2}, {"Period", 200}};
  switch (kind) {
    case ControlKind::BackImage:
      return backImage;
    case ControlKind::PelLogo:
      return pelLogo;
    case ControlKind::GroupBox:
      return groupBox;
    case ControlKind::StaticText:
      return staticText;
    case ControlKind::Slider:
      return slider;
    case ControlKind::PopupMenu:
      return popupMenu;
    case ControlKind::NiceButton:
      return niceButton;
    case ControlKind::UpDownArrows:
      return upDownArrows;
    case ControlKind::MenuField:
      return menuField;
    case ControlKind::WaveControlField:
      return waveField;
    case ControlKind::Canvas:
      return canvas;
    case ControlKind::CanvasMenu:
      return canvasMenu;
    case ControlKind::StatusLed:
      return statusLed;
    case ControlKind::HalvoDisplay:
      return halvoDisplay;
    case ControlKind::Timer:
      return timer;
  }
  // Reached only by a value outside the enumeration; returning timer's list keeps the result a
  // valid reference.
  return timer;
}

}  // namespace

// First-half calls return before the statics below are reached, so those two lists are built only
// on the first second-half call. Other kinds share the first half's lists.
const std::vector<Setting>& UsualSettings(ControlKind kind, PanelHalf half) {
  if (half == PanelHalf::First) return Usual(kind);
  // The second half's skin buttons act on the press, and its sliders run
  // from -127 to 0 unless the row says otherwise.
  static const Settings niceButton =
      Join(Usual(ControlKind::NiceButton), {{"ImmediateAction", true}});
  // Slider's usual list has no Minimum or Maximum, so both are appended. NiceButton's
  // ImmediateAction, by contrast, already exists and is overwritten in place.
  static const Settings slider =
      Join(Usual(ControlKind::Slider), {{"Minimum", -127}, {"Maximum", 0}});
  switch (kind) {
    case ControlKind::NiceButton:
      return niceButton;
    case ControlKind::Slider:
      return slider;
    default:
      return Usual(kind);
  }
}

// Returns a fresh vector, and the row's entries are joined last, so they win. Example: a
// second-half Slider row with Maximum 10 expands to the slider's nine usual entries, then Minimum
// -127, then Maximum 10.
std::vector<Setting> ExpandedSettings(const ControlRow& row) {
  return Join(UsualSettings(row.kind, row.half), row.settings);
}

// A linear search that returns the first entry with that name. The pointer points into settings,
// so that vector must outlive its use and must not grow in the meantime.
const SettingValue* FindSetting(const std::vector<Setting>& settings, std::string_view name) {
  for (const Setting& s : settings) {
    if (s.name == name) return &s.value;
  }
  return nullptr;
}

// Built on the first call from the seven step accessors in order 0 to 6; later calls return the
// same vector.
const std::vector<const CreationStep*>& CreationSteps() {
  static const std::vector<const CreationStep*> steps = {
      &CreationStep0(), &CreationStep1(), &CreationStep2(), &CreationStep3(),
      &CreationStep4(), &CreationStep5(), &CreationStep6(),
  };
  return steps;
}
