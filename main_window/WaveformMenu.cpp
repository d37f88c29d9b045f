/*
 * Builds and shows the waveform pop-up of an oscillator's field. BuildWaveformMenu fills a fresh
 * menu whose entries carry the waveform index as a two-digit tag. ChooseWaveform reads the chosen
 * entry's tag back as a number. It hands that number to the window's UpdateCurrentWaveform as a
 * step from the oscillator's current waveform, so the window does the clamping and updates the
 * voices and the display.
 */
#include "main_window/WaveformMenu.h"

#include <charconv>
#include <memory>
#include <string>

#include "app/App.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/MenuItem.h"
#include "platform/NumberFormat.h"
#include "platform/RealToInt.h"
#include "skin/ControlMenu.h"
#include "skin/MenuControls.h"

namespace main_window {
namespace {

// The loop reads WaveformName[0] through WaveformName[87].
constexpr int kSelectableWaveforms = 88;

// The oscillator's current waveform, or nullptr for no oscillator.
int32_t* CurrentWaveformOf(RivurAvoruWindow& window, int32_t oscillator) {
  switch (oscillator) {
    case 1:
      return &window.CurrentWaveform1;
    case 2:
      return &window.CurrentWaveform2;
    case 3:
      return &window.CurrentWaveform3;
    default:
      return nullptr;
  }
}

// A tag read as a number the way the class library reads text: leading
// digits (with a sign and a fraction), anything else 0.
int32_t TagNumber(const std::string& tag) {
  // from_chars leaves value untouched when the tag does not start with a number, so "07" gives 7
  // and an empty or non-numeric tag gives 0.
  double value = 0.0;
  std::from_chars(tag.data(), tag.data() + tag.size(), value);
  return platform::RoundToInt32(value);
}

}  // namespace

void BuildWaveformMenu(RivurAvoruWindow& window, WaveControlField& field) {
  field.Menu = std::make_shared<platform::MenuItem>();
  const App& a = app();
  for (int i = 0; i < kSelectableWaveforms; ++i) {
    field.Menu->Append(std::make_shared<platform::MenuItem>(
        "Waveform " + platform::FormatTwoDigits(i + 1) + ": " + a.WaveformName[i],
        platform::FormatTwoDigits(i)));
  }
  if (const int32_t* current = CurrentWaveformOf(window, field.OscillatorNumber)) {
    field.MenuSelection = *current;
  }
}

void ChooseWaveform(RivurAvoruWindow& window, WaveControlField& field) {
  const auto chosen = ShowControlMenu(field.Menu, field.MenuSelection, field);
  if (!chosen) return;
  field.MenuSelection = TagNumber(chosen->Tag());
  const int32_t oscillator = field.OscillatorNumber;
  if (const int32_t* current = CurrentWaveformOf(window, oscillator)) {
    const int32_t base = *current;
    // Passing the difference makes base plus step equal the chosen index: current 5 and chosen 12
    // give step 7, and the window then stores 12.
    window.UpdateCurrentWaveform(base, field.MenuSelection - base, oscillator);
  }
}

}  // namespace main_window
