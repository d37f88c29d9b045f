// One creation routine per control kind: the instance under its name, the
// settings made in code (pictures, text unit and size) in the kind's order,
// the row's settings over the kind's usual values, its container and
// rectangle, and last its events, so that building the panel runs no handler.
#include <QColor>
#include <map>
#include <set>

#include "display/HalvoDisplay.h"
#include "main_window/HandlerTable.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/Exceptions.h"
#include "platform/GroupBox.h"
#include "platform/PopupMenu.h"
#include "platform/Slider.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "platform/UpDownArrows.h"
#include "skin/BackImage.h"
#include "skin/MenuControls.h"
#include "skin/NiceButton.h"
#include "skin/PelLogo.h"
#include "skin/SkinPictures.h"
#include "skin/StatusLed.h"

namespace {

using platform::RuntimeException;

// Settings of the layout that change nothing on this platform: the window
// cannot be resized, has no tab panels or control arrays, and draws every
// control alike whether it is active or not.
const std::set<std::string_view> kInert = {
    "AutoDeactivate", "TabPanelIndex", "LockLeft",  "LockTop",    "LockRight",
    "LockBottom",     "Index",         "DataField", "DataSource", "AcceptTabs",
    "TickStyle",      "Mask",          "Format",    "CueText"};

// Applied by the routines before the designer settings.
const std::set<std::string_view> kCodeSettings = {"TextUnit", "TextSize"};

// Copies a view into an owned string so that it can be joined into the error messages below.
std::string Text(std::string_view v) { return std::string(v); }

// Reads one setting's variant payload as the type the caller asks for; it holds only a reference,
// so it lives no longer than the Setting it reads.
struct Value {
  const Setting& s;
  bool Bool() const { return Get<bool>("a truth value"); }
  int32_t Int() const { return Get<int32_t>("a number"); }
  std::string Str() const { return Text(Get<std::string_view>("a text")); }
  QColor Color() const {
    const Rgb c = Get<Rgb>("a colour");
    // The layout gives only red, green and blue, so the colour keeps QColor's default full
    // opacity.
    return QColor(c.r, c.g, c.b);
  }
  template <class T>
  const T& Get(const char* what) const {
    // get_if yields null when the variant holds another type; for example, a truth value read
    // through Int() throws "setting X needs a number", so a mistyped row stops creation instead of
    // being converted.
    if (const T* v = std::get_if<T>(&s.value)) return *v;
    throw RuntimeException("setting " + Text(s.name) + " needs " + what);
  }
};

using PictureAccessor = SkinPicture (*)();

const std::map<std::string_view, PictureAccessor>& PictureAccessors() {
  // Built once, on first use, from the exact names the layout rows use, spelled as they stand; the
  // map stores accessors rather than pictures, so each lookup asks for the picture anew.
  static const std::map<std::string_view, PictureAccessor> accessors = {
      {"LedOFF", &LedOFF},
      {"LedON", &LedON},
      {"Led_OFF_Green_2", &Led_OFF_Green_2},
      {"Led_ON_Green_2", &Led_ON_Green_2},
      {"Led_OFF_Blue", &Led_OFF_Blue},
      {"Led_ON_Blue", &Led_ON_Blue},
      {"Led_OFF_Purple", &Led_OFF_Purple},
      {"Led_ON_Purple", &Led_ON_Purple},
      {"BUTTON_42_GRAY_OFF", &BUTTON_42_GRAY_OFF},
      {"BUTTON_42_GRAY_PRESSED", &BUTTON_42_GRAY_PRESSED},
      {"BUTTON_42_RED_ON", &BUTTON_42_RED_ON},
      {"BUTTON_70_OFF", &BUTTON_70_OFF},
      {"BUTTON_70_PRESSED", &BUTTON_70_PRESSED},
      {"BUTTON_71_OFF", &BUTTON_71_OFF},
      {"BUTTON_71_PRESSED", &BUTTON_71_PRESSED},
      {"ARROW_RIGHT_67", &ARROW_RIGHT_67},
      {"ARROW_RIGHT_67_PRESSED", &ARROW_RIGHT_67_PRESSED},
      {"ARROW_LEFT_67", &ARROW_LEFT_67},
      {"ARROW_LEFT_67_PRESSED", &ARROW_LEFT_67_PRESSED},
      {"ARROW_42_UP_OFF", &ARROW_42_UP_OFF},
      {"ARROWS_42_UP_PRESSED", &ARROWS_42_UP_PRESSED},
      {"ARROW_42_DOWN_OFF", &ARROW_42_DOWN_OFF},
      {"ARROWS_42_DOWN_PRESSED", &ARROWS_42_DOWN_PRESSED},
      {"ARROW_UP_18x20", &ARROW_UP_18x20},
      {"ARROW_UP_18x20_PRESSED", &ARROW_UP_18x20_PRESSED},
      {"ARROW_UP_DISABLED", &ARROW_UP_DISABLED},
      {"ARROW_DOWN_18x20", &ARROW_DOWN_18x20},
      {"ARROW_DOWN_18x20_PRESSED", &ARROW_DOWN_18x20_PRESSED},
      {"ARROW_DOWN_DISABLED", &ARROW_DOWN_DISABLED},
      {"FOLDER_18x20", &FOLDER_18x20},
      {"FOLDER_18x20_PRESSED", &FOLDER_18x20_PRESSED},
      {"FOLDER_DISABLED", &FOLDER_DISABLED},
      {"DISK_18x20", &DISK_18x20},
      {"DISK_18x20_PRESSED", &DISK_18x20_PRESSED},
      {"DISK_DISABLED", &DISK_DISABLED},
      {"REC_BUTTON_18x18", &REC_BUTTON_18x18},
      {"REC_BUTTON_18x18_ON", &REC_BUTTON_18x18_ON},
      {"REC_BUTTON_DISABLED", &REC_BUTTON_DISABLED},
      {"Display_42x22", &Display_42x22},
      {"Display_31x22", &Display_31x22},
      {"Display_31x22_ON", &Display_31x22_ON},
      {"SineWave_Small", &SineWave_Small},
      {"PEL_LOGO_gold", &PEL_LOGO_gold},
      {"RivurAvoruMask2", &RivurAvoruMask2},
      {"large_editfield_shadow", &large_editfield_shadow},
      {"small_editdield_shadow", &small_editdield_shadow},
  };
  return accessors;
}

// The skin picture of that name; nullptr while its file is missing (the
// control goes without it), an error when no such picture exists at all.
SkinPicture PictureNamed(std::string_view name) {
  const auto& accessors = PictureAccessors();
  const auto found = accessors.find(name);
  if (found == accessors.end()) throw RuntimeException("no skin picture named " + Text(name));
  // The accessor runs at lookup time, so a picture whose file is missing comes back as nullptr
  // without being an error.
  return found->second();
}

// ----- settings every control kind takes
bool ApplyCommon(platform::Control& c, const Setting& s) {
  // Inert settings are accepted before any value is read, so their payload type never matters; for
  // the names below, a false return tells ApplyAll to report an unknown setting.
  const Value v{s};
  if (kInert.count(s.name)) return true;
  if (s.name == "Enabled") {
    c.SetEnabled(v.Bool());
  } else if (s.name == "Visible") {
    c.SetVisible(v.Bool());
  } else if (s.name == "HelpTag") {
    c.SetHelpTag(v.Str());
  } else if (s.name == "TabStop") {
    c.SetTabStop(v.Bool());
  } else if (s.name == "TextFont") {
    c.SetTextFont(v.Str());
  } else if (s.name == "Bold") {
    c.SetBold(v.Bool());
  } else if (s.name == "Italic") {
    c.SetItalic(v.Bool());
  } else if (s.name == "Underline") {
    c.SetUnderline(v.Bool());
  } else {
    return false;
  }
  return true;
}

// Canvas names are tried first and anything else falls to ApplyCommon, so a canvas-based kind
// takes its own, canvas and common settings in that layering.
bool ApplyCanvas(platform::Canvas& c, const Setting& s) {
  const Value v{s};
  if (s.name == "AcceptFocus") {
    c.SetAcceptFocus(v.Bool());
  } else if (s.name == "EraseBackground") {
    c.SetEraseBackground(v.Bool());
  } else if (s.name == "DoubleBuffer") {
    c.SetDoubleBuffer(v.Bool());
  } else if (s.name == "UseFocusRing") {
    c.SetUseFocusRing(v.Bool());
  } else {
    return ApplyCommon(c, s);
  }
  return true;
}

// Button settings are stored straight into the button's fields rather than through setters; a name
// the button does not know goes on through ApplyCanvas and then ApplyCommon.
bool ApplyNiceButton(NiceButton& b, const Setting& s) {
  const Value v{s};
  const std::string_view n = s.name;
  if (n == "ButtonType")
    b.ButtonType = v.Int();
  else if (n == "value")
    b.value = v.Bool();
  else if (n == "Caption")
    b.Caption = v.Str();
  else if (n == "CaptionFont")
    b.CaptionFont = v.Str();
  else if (n == "CaptionSize")
    b.CaptionSize = v.Int();
  else if (n == "CaptionBold")
    b.CaptionBold = v.Bool();
  else if (n == "CaptionItalics")
    b.CaptionItalics = v.Bool();
  else if (n == "CaptionUnderline")
    b.CaptionUnderline = v.Bool();
  else if (n == "HasDisabledBackdrop")
    b.HasDisabledBackdrop = v.Bool();
  else if (n == "ImmediateAction")
    b.ImmediateAction = v.Bool();
  else if (n == "ClickAndHold")
    b.ClickAndHold = v.Bool();
  else if (n == "HoldSpeed")
    b.HoldSpeed = v.Int();
  else if (n == "HasDragCaption")
    b.HasDragCaption = v.Bool();
  else if (n == "CaptionValue")
    b.CaptionValue = v.Int();
  else if (n == "MinDragPixel")
    b.MinDragPixel = v.Int();
  else if (n == "MaxDragPixel")
    b.MaxDragPixel = v.Int();
  else if (n == "DrawCaptionZero")
    b.DrawCaptionZero = v.Bool();
  else if (n == "DoubleClickZero")
    b.DoubleClickZero = v.Bool();
  else if (n == "DoubleClickAction")
    b.DoubleClickAction = v.Bool();
  else
    return ApplyCanvas(b, s);
  return true;
}

bool ApplyDisplay(HalvoDisplay& d, const Setting& s) {
  const Value v{s};
  const std::string_view n = s.name;
  // Display settings are plain field stores; Status is accepted and dropped, and everything else
  // falls to the canvas and common appliers.
  if (n == "Rows")
    d.Rows = v.Int();
  else if (n == "Columns")
    d.Columns = v.Int();
  else if (n == "Dots_X")
    d.Dots_X = v.Int();
  else if (n == "Dots_Y")
    d.Dots_Y = v.Int();
  else if (n == "DotSize")
    d.DotSize = v.Int();
  else if (n == "InterDotSpace")
    d.InterDotSpace = v.Int();
  else if (n == "PaddingDots")
    d.PaddingDots = v.Int();
  else if (n == "InterCharSpace")
    d.InterCharSpace = v.Int();
  else if (n == "Border_Left_Right")
    d.Border_Left_Right = v.Int();
  else if (n == "Border_Top_Bottom")
    d.Border_Top_Bottom = v.Int();
  else if (n == "DotONSpacing")
    d.DotONSpacing = v.Bool();
  else if (n == "DotOFFSpacing")
    d.DotOFFSpacing = v.Bool();
  else if (n == "DisplayColor")
    d.DisplayColor = v.Color();
  else if (n == "Dot_ON_color")
    d.Dot_ON_color = v.Color();
  else if (n == "Dot_OFF_color")
    d.Dot_OFF_color = v.Color();
  else if (n == "text")
    d.text = v.Str();
  else if (n == "SingleLineRow")
    d.SingleLineRow = v.Int();
  else if (n == "Status")
    return true;  // the canvas values of the LED kind
  else
    return ApplyCanvas(d, s);
  return true;
}

bool ApplyTextField(platform::TextField& f, const Setting& s) {
  const Value v{s};
  const std::string_view n = s.name;
  // Serves both MenuField and WaveControlField, so the wave-only setting below is checked against
  // the control's real type.
  if (n == "TextColor")
    f.SetTextColor(v.Color());
  else if (n == "BackColor")
    f.SetBackColor(v.Color());
  else if (n == "Alignment")
    f.SetAlignment(v.Int());
  else if (n == "Border")
    f.SetBorder(v.Bool());
  else if (n == "ReadOnly")
    f.SetReadOnly(v.Bool());
  else if (n == "LimitText")
    f.SetLimitText(v.Int());
  else if (n == "Text")
    f.SetText(v.Str());
  else if (n == "UseFocusRing")
    f.SetUseFocusRing(v.Bool());
  else if (n == "Password") {
    // A Password setting of false is accepted and does nothing; only true stops the creation.
    if (v.Bool()) throw RuntimeException("password fields are not part of the panel");
  } else if (n == "OscillatorNumber") {
    auto* wave = dynamic_cast<WaveControlField*>(&f);
    // On a MenuField the cast fails and false is returned, so ApplyAll reports OscillatorNumber as
    // an unknown setting there.
    if (wave == nullptr) return false;
    wave->OscillatorNumber = v.Int();
  } else {
    return ApplyCommon(f, s);
  }
  return true;
}

bool ApplyStaticText(platform::StaticText& t, const Setting& s) {
  const Value v{s};
  // Static text takes its text, alignment, multiline flag and colour here; every other name goes
  // to ApplyCommon.
  if (s.name == "Text")
    t.SetText(v.Str());
  else if (s.name == "TextAlign")
    t.SetTextAlign(v.Int());
  else if (s.name == "Multiline")
    t.SetMultiline(v.Bool());
  else if (s.name == "TextColor")
    t.SetTextColor(v.Color());
  else
    return ApplyCommon(t, s);
  return true;
}

bool ApplyPopupMenu(platform::PopupMenu& p, const Setting& s) {
  const Value v{s};
  if (s.name == "ListIndex") {
    // SetListIndex is called only when the wanted index differs from the menu's current one.
    if (v.Int() != p.ListIndex()) p.SetListIndex(v.Int());
  } else if (s.name == "InitialValue") {
    // Rows are split on '\n': "Saw\nSquare\n" adds "Saw" and "Square" and no empty row, because
    // the loop stops once start reaches the size; "a\n\nb" adds "a", an empty row and "b"; an
    // empty text adds nothing.
    const std::string rows = v.Str();
    size_t start = 0;
    while (start < rows.size()) {
      const size_t end = rows.find('\n', start);
      p.AddRow(rows.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  } else {
    return ApplyCommon(p, s);
  }
  return true;
}

// Applies every designer setting with the kind's applier; a setting the
// kind does not know stops the creation.
template <class T, class Apply>
void ApplyAll(T& control, const std::vector<Setting>& settings, Apply apply) {
  for (const Setting& s : settings) {
    // TextUnit and TextSize are skipped here for every kind; only kinds whose case calls
    // TextUnitThenSize or TextSizeThenUnit apply them, so on any other kind they have no effect.
    if (kCodeSettings.count(s.name)) continue;
    if (!apply(control, s)) {
      throw RuntimeException("unknown setting " + Text(s.name));
    }
  }
}

// The text unit and size set in code; every unit here is the pixel.
void TextUnitThenSize(platform::Control& c, const std::vector<Setting>& row) {
  // Reads from the row's own settings list, not the expanded one; the group box, static text and
  // popup menu take unit then size, while the two text-field kinds use the reverse order below.
  if (const SettingValue* unit = FindSetting(row, "TextUnit"))
    c.SetTextUnit(Value{{"TextUnit", *unit}}.Int());
  if (const SettingValue* size = FindSetting(row, "TextSize"))
    c.SetTextSize(Value{{"TextSize", *size}}.Int());
}
void TextSizeThenUnit(platform::Control& c, const std::vector<Setting>& row) {
  if (const SettingValue* size = FindSetting(row, "TextSize"))
    c.SetTextSize(Value{{"TextSize", *size}}.Int());
  if (const SettingValue* unit = FindSetting(row, "TextUnit"))
    c.SetTextUnit(Value{{"TextUnit", *unit}}.Int());
}

// Each slot takes the picture its entry names, and a later entry for the same slot replaces an
// earlier one; only the backdrop goes through SetBackdrop, while the other slots are plain field
// stores.
void AssignPictures(NiceButton& b, const std::vector<PictureSetting>& pictures) {
  for (const PictureSetting& p : pictures) {
    SkinPicture picture = PictureNamed(p.picture);
    switch (p.slot) {
      case PictureSlot::Disabled:
        b.DISABLED_Backdrop = picture;
        break;
      case PictureSlot::On:
        b.ON_Backdrop = picture;
        break;
      case PictureSlot::Press:
        b.PRESS_Backdrop = picture;
        break;
      case PictureSlot::Off:
        b.OFF_Backdrop = picture;
        break;
      case PictureSlot::Backdrop:
        b.SetBackdrop(picture);
        break;
    }
  }
}

// A lamp has only on, off and backdrop slots; any other slot throws before the remaining entries
// are read.
void AssignPictures(StatusLed& led, const std::vector<PictureSetting>& pictures) {
  for (const PictureSetting& p : pictures) {
    SkinPicture picture = PictureNamed(p.picture);
    switch (p.slot) {
      case PictureSlot::On:
        led.ON_Backdrop = picture;
        break;
      case PictureSlot::Off:
        led.OFF_Backdrop = picture;
        break;
      case PictureSlot::Backdrop:
        led.SetBackdrop(picture);
        break;
      default:
        throw RuntimeException("a lamp has no pressed or disabled picture");
    }
  }
}

// Every entry must be the backdrop slot; when there are several, the last one set stays.
void AssignBackdrop(platform::Canvas& c, const std::vector<PictureSetting>& pictures) {
  for (const PictureSetting& p : pictures) {
    if (p.slot != PictureSlot::Backdrop) throw RuntimeException("a canvas has only a backdrop");
    c.SetBackdrop(PictureNamed(p.picture));
  }
}

void NoPictures(const ControlRow& row) {
  // Kinds without pictures still reject a row that names one, so a picture meant for another
  // control is caught.
  if (!row.pictures.empty()) throw RuntimeException("this kind shows no picture");
}

}  // namespace

// Puts the control's name into any failure: a NilObjectException is thrown again as its own type,
// and any other std::exception becomes a RuntimeException.
void RivurAvoruWindow::CreateControl(const ControlRow& row) {
  try {
    CreateOne(row);
  } catch (const platform::NilObjectException& e) {
    throw platform::NilObjectException("main window: cannot create " + Text(row.name) + ": " +
                                       e.what());
  } catch (const std::exception& e) {
    throw RuntimeException("main window: cannot create " + Text(row.name) + ": " + e.what());
  }
}

void RivurAvoruWindow::CreateOne(const ControlRow& row) {
  // The expanded list feeds the appliers, while the text unit and size are read from row.settings
  // by the helpers below.
  const std::vector<Setting> settings = ExpandedSettings(row);
  const std::string name(row.name);
  // The timer takes a path of its own: there is at most one, it must be named LedRefresh, it
  // accepts only Period and Mode, and it gets no container or rectangle; it is bound first and
  // stored in ledRefresh_ afterwards, and that member's check makes a second timer row throw.
  if (row.kind == ControlKind::Timer) {
    if (ledRefresh_) throw RuntimeException("the window has its timer already");
    if (name != "LedRefresh") throw RuntimeException("the window's one timer is LedRefresh");
    NoPictures(row);
    auto timer = std::make_unique<platform::Timer>();
    for (const Setting& s : settings) {
      const Value v{s};
      if (s.name == "Period") {
        timer->SetPeriod(v.Int());
      } else if (s.name == "Mode") {
        timer->SetMode(static_cast<platform::Timer::Mode>(v.Int()));
      } else {
        throw RuntimeException("unknown setting " + Text(s.name));
      }
    }
    BindTimer(*timer, row);
    ledRefresh_ = std::move(timer);
    return;
  }
  // No other kind may take the timer's name.
  if (name == "LedRefresh") throw RuntimeException("the name belongs to the window's timer");

  // The container must exist before its children.
  platform::GroupBox* box =
      row.parent.empty() ? nullptr : &Find<platform::GroupBox>(Text(row.parent));

  // Stays null only for a kind the switch does not list, since the Timer case returned above.
  platform::Control* control = nullptr;
  switch (row.kind) {
    case ControlKind::BackImage: {
      // Each case adds the control under its name first, then assigns its pictures, and only then
      // applies the settings, so a bad picture fails before any setting is read.
      auto& c = AddControl<BackImage>(name);
      NoPictures(row);
      ApplyAll(c, settings, ApplyCanvas);
      control = &c;
      break;
    }
    case ControlKind::PelLogo: {
      auto& c = AddControl<PelLogo>(name);
      AssignBackdrop(c, row.pictures);
      // The logo adds one field, clickTicks, read as a number; its other settings go through the
      // canvas and common appliers.
      ApplyAll(c, settings, [](PelLogo& logo, const Setting& s) {
        if (s.name != "clickTicks") return ApplyCanvas(logo, s);
        logo.clickTicks = Value{s}.Int();
        return true;
      });
      control = &c;
      break;
    }
    case ControlKind::GroupBox: {
      auto& c = AddControl<platform::GroupBox>(name);
      NoPictures(row);
      TextUnitThenSize(c, row.settings);
      ApplyAll(c, settings, [](platform::GroupBox& g, const Setting& s) {
        // A group box adds only its caption to the common settings, and it gets no canvas
        // settings.
        if (s.name != "Caption") return ApplyCommon(g, s);
        g.SetCaption(Value{s}.Str());
        return true;
      });
      control = &c;
      break;
    }
    case ControlKind::StaticText: {
      auto& c = AddControl<platform::StaticText>(name);
      NoPictures(row);
      TextUnitThenSize(c, row.settings);
      ApplyAll(c, settings, ApplyStaticText);
      control = &c;
      break;
    }
    case ControlKind::Slider: {
      auto& c = AddControl<platform::Slider>(name);
      NoPictures(row);
      // Range, value and steps are gathered first and applied together by ApplyDesigner, so the
      // order of these settings in the row does not matter.
      platform::Slider::Designer designer;
      ApplyAll(c, settings, [&designer](platform::Slider& slider, const Setting& s) {
        const Value v{s};
        if (s.name == "Minimum")
          designer.Minimum = v.Int();
        else if (s.name == "Maximum")
          designer.Maximum = v.Int();
        else if (s.name == "Value")
          designer.Value = v.Int();
        else if (s.name == "LineStep")
          designer.LineStep = v.Int();
        else if (s.name == "PageStep")
          designer.PageStep = v.Int();
        else if (s.name == "LiveScroll")
          designer.LiveScroll = v.Bool();
        else
          return ApplyCommon(slider, s);
        return true;
      });
      // A slider row missing any of Minimum, Maximum or Value fails here, after all its other
      // settings have already been applied.
      if (!designer.Minimum || !designer.Maximum || !designer.Value) {
        throw RuntimeException("a slider needs its range and value");
      }
      c.ApplyDesigner(designer);
      control = &c;
      break;
    }
    case ControlKind::PopupMenu: {
      auto& c = AddControl<platform::PopupMenu>(name);
      NoPictures(row);
      TextUnitThenSize(c, row.settings);
      ApplyAll(c, settings, ApplyPopupMenu);
      control = &c;
      break;
    }
    case ControlKind::NiceButton: {
      auto& c = AddControl<NiceButton>(name);
      AssignPictures(c, row.pictures);
      ApplyAll(c, settings, ApplyNiceButton);
      control = &c;
      break;
    }
    case ControlKind::UpDownArrows: {
      auto& c = AddControl<platform::UpDownArrows>(name);
      NoPictures(row);
      ApplyAll(c, settings, [](platform::UpDownArrows& a, const Setting& s) {
        // The arrows never take the focus, whatever the setting.
        if (s.name == "AcceptFocus") return true;
        return ApplyCommon(a, s);
      });
      control = &c;
      break;
    }
    case ControlKind::MenuField: {
      auto& c = AddControl<MenuField>(name);
      NoPictures(row);
      // Both text-field kinds set the size before the unit, the reverse of the group box, static
      // text and popup menu.
      TextSizeThenUnit(c, row.settings);
      ApplyAll(c, settings, ApplyTextField);
      control = &c;
      break;
    }
    case ControlKind::WaveControlField: {
      auto& c = AddControl<WaveControlField>(name);
      NoPictures(row);
      TextSizeThenUnit(c, row.settings);
      ApplyAll(c, settings, ApplyTextField);
      control = &c;
      break;
    }
    case ControlKind::Canvas: {
      auto& c = AddControl<platform::Canvas>(name);
      AssignBackdrop(c, row.pictures);
      ApplyAll(c, settings, ApplyCanvas);
      control = &c;
      break;
    }
    case ControlKind::CanvasMenu: {
      auto& c = AddControl<CanvasMenu>(name);
      AssignBackdrop(c, row.pictures);
      ApplyAll(c, settings, ApplyCanvas);
      control = &c;
      break;
    }
    case ControlKind::StatusLed: {
      auto& c = AddControl<StatusLed>(name);
      AssignPictures(c, row.pictures);
      ApplyAll(c, settings, [](StatusLed& led, const Setting& s) {
        if (s.name != "Status") return ApplyCanvas(led, s);
        // Unlike the display, where Status is ignored, the lamp stores it as a number.
        led.Status = Value{s}.Int();
        return true;
      });
      control = &c;
      break;
    }
    case ControlKind::HalvoDisplay: {
      auto& c = AddControl<HalvoDisplay>(name);
      NoPictures(row);
      ApplyAll(c, settings, ApplyDisplay);
      // A choice from the display's program menu selects through the window.
      c.UpdateCurrentProgram = [this](int32_t step) { UpdateCurrentProgram(step); };
      control = &c;
      break;
    }
    case ControlKind::Timer:
      break;
  }
  // Reached with null only for a kind value outside the switch.
  if (control == nullptr) throw RuntimeException("unknown control kind");
  // Only a row that names a parent is placed in a group box; every other control stays directly on
  // the window.
  if (box != nullptr) control->SetContainer(box);
  control->SetBounds(row.rect.left, row.rect.top, row.rect.width, row.rect.height);
  // Events are bound only after the bounds are set, the last step of the creation.
  Bind(control, row);
}
