// Shorthands shared by the control tables: the picture sets that many rows
// assign, and the settings of the modulation-matrix fields.
#pragma once

#include "main_window/ControlTable.h"

namespace panel_rows {

using P = PictureSlot;
using K = ControlKind;
constexpr std::string_view kEmpty{};

// A skin button with the same picture in every slot.
inline std::vector<PictureSetting> AllStates(std::string_view picture) {
  return {{P::Disabled, picture},
          {P::On, picture},
          {P::Press, picture},
          {P::Off, picture},
          {P::Backdrop, picture}};
}

// Resting picture (also the disabled one and the backdrop) and one pressed
// picture that serves as on and pressed.
inline std::vector<PictureSetting> RestAndPressed(std::string_view rest, std::string_view pressed) {
  return {{P::Disabled, rest},
          {P::On, pressed},
          {P::Press, pressed},
          {P::Off, rest},
          {P::Backdrop, rest}};
}

// The grey 42-pixel switch that lights red.
inline std::vector<PictureSetting> Gray42() {
  return {{P::Disabled, "BUTTON_42_GRAY_OFF"},
          {P::On, "BUTTON_42_RED_ON"},
          {P::Press, "BUTTON_42_GRAY_PRESSED"},
          {P::Off, "BUTTON_42_GRAY_OFF"},
          {P::Backdrop, "BUTTON_42_GRAY_OFF"}};
}

inline std::vector<PictureSetting> CanvasPicture(std::string_view picture) {
  return {{P::Backdrop, picture}};
}

// A modulation-matrix field: a green LED whose number is dragged within
// -64..63 and shown, nothing at 0.
inline std::vector<Setting> MatrixField() {
  return {{"HasDragCaption", true},   {"MinDragPixel", -64},     {"MaxDragPixel", 63},
          {"DrawCaptionZero", false}, {"DoubleClickZero", true}, {"CaptionFont", "System"},
          {"CaptionSize", 9},         {"value", true},           {"AutoDeactivate", false},
          {"CaptionValue", 0}};
}

inline std::vector<PictureSetting> MatrixPictures() {
  return RestAndPressed("Led_OFF_Green_2", "Led_ON_Green_2");
}

inline std::vector<Setting> With(std::vector<Setting> base, const std::vector<Setting>& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

}  // namespace panel_rows
