// The master section: volume, tune and analog warmth, and the "TUN" label
// whose double click re-centres the tuning.
#include <cstdlib>

#include "app/App.h"
#include "main_window/PanelInput.h"
#include "main_window/RivurAvoruWindow.h"
#include "main_window/SliderCents.h"
#include "main_window/SliderTaper.h"
#include "main_window/VoiceWrites.h"
#include "platform/Slider.h"

namespace {
constexpr int32_t kMasterTune = 15;
constexpr int32_t kAnalogDrift = 16;
constexpr int32_t kVolume = 17;
constexpr int kTuneCentre = -64;
// The drift depth per step of the slider.
constexpr double kDriftSteps = 14000.0;
}  // namespace

void RivurAvoruWindow::Volume_Slider_Open() {}

void RivurAvoruWindow::Volume_Slider_ValueChanged() {
  app().Param[kVolume] = static_cast<int16_t>(Volume_Slider().Value());
  ChangeModeDisplay(kVolume);
  MasterVolume =
      static_cast<float>(main_window::LogTaperLn(main_window::SliderX(Volume_Slider().Value())));
  main_window::ForEachExistingVoice([&](VoiceVars& v) { v.MasterAmp = MasterVolume; });
}

void RivurAvoruWindow::Tune_Slider_ValueChanged() {
  app().Param[kMasterTune] = static_cast<int16_t>(Tune_Slider().Value());
  ChangeModeDisplay(kMasterTune);
  ChangeMasterTune(main_window::CentredSliderCents(Tune_Slider().Value()));
}

// The drift applies from the next note on; sounding notes keep their pitch.
void RivurAvoruWindow::ANA_Slider_ValueChanged() {
  App& a = app();
  a.Param[kAnalogDrift] = static_cast<int16_t>(ANA_Slider().Value());
  ChangeModeDisplay(kAnalogDrift);
  const int32_t steps = std::abs(ANA_Slider().Value());
  a.AnaLevel = steps / kDriftSteps;
}

bool RivurAvoruWindow::Master_Text1_MouseDown(int32_t, int32_t) {
  if (main_window::TakeLabelClick(clickTicks, doubleClickTime)) {
    Tune_Slider().SetValue(kTuneCentre);
  }
  return true;
}

void RivurAvoruWindow::Master_Text1_MouseEnter() { main_window::ShowHandCursor(this); }
void RivurAvoruWindow::Master_Text1_MouseExit() { main_window::ShowArrowCursor(); }
