// The front panel as data: one row per control of the main window, in
// creation order, grouped by the seven creation steps. A row names the
// control's kind, its container, its rectangle in window coordinates, the
// settings in which it differs from its kind's usual values, the skin
// pictures assigned in code and the events bound to the window's handlers
// (by the handler's name). RivurAvoruWindow builds every control from its row
// by one routine per kind (ControlFactory.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

enum class ControlKind {
  BackImage,
  PelLogo,
  GroupBox,
  StaticText,
  Slider,
  PopupMenu,
  NiceButton,
  UpDownArrows,
  MenuField,
  WaveControlField,
  Canvas,
  CanvasMenu,
  StatusLed,
  HalvoDisplay,
  Timer,
};

std::string_view KindName(ControlKind kind);

// The two halves of the panel were laid out apart and give some kinds
// different usual values (a skin button acts on release in the first half,
// on the press in the second). Each row is expanded against its own half.
enum class PanelHalf { First, Second };

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

using SettingValue = std::variant<bool, int32_t, std::string_view, Rgb>;

struct Setting {
  std::string_view name;
  SettingValue value;
};

// The picture properties a row assigns, in assignment order.
enum class PictureSlot { Disabled, On, Press, Off, Backdrop };

struct PictureSetting {
  PictureSlot slot;
  std::string_view picture;  // a skin picture accessor's name
};

struct Binding {
  std::string_view event;    // "Action", "ValueChanged", "MouseDown", ...
  std::string_view handler;  // the window method's name
};

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
};

struct ControlRow {
  ControlKind kind;
  std::string_view name;
  std::string_view parent;  // a group box's name; empty for the window
  Rect rect;
  int tab;  // the tab index the layout records; -1 where it records none
  std::vector<Setting> settings;
  std::vector<PictureSetting> pictures;
  std::vector<Binding> events;
  PanelHalf half;
};

using CreationStep = std::vector<ControlRow>;

// The seven creation steps, in the order the window runs them.
const std::vector<const CreationStep*>& CreationSteps();
const CreationStep& CreationStep0();
const CreationStep& CreationStep1();
const CreationStep& CreationStep2();
const CreationStep& CreationStep3();
const CreationStep& CreationStep4();
const CreationStep& CreationStep5();
const CreationStep& CreationStep6();

// The usual settings of a kind in one half of the panel.
const std::vector<Setting>& UsualSettings(ControlKind kind, PanelHalf half);

// The row's complete settings: its kind's usual values with the row's own
// settings put in their place (or added), in that order.
std::vector<Setting> ExpandedSettings(const ControlRow& row);

// A setting of the expanded row, or nullptr when neither row nor kind has it.
const SettingValue* FindSetting(const std::vector<Setting>& settings, std::string_view name);
