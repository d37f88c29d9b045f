// The LFO and the ring modulator: the four routing switches and sync, the
// LFO shape, delay, depth and rate, the ring's speed switches, depth and
// rate. The switches compare with the application's flags, which only the
// switches' own handlers write.
#include "app/App.h"
#include "main_window/LfoShapes.h"
#include "main_window/RivurAvoruWindow.h"
#include "main_window/VoiceWrites.h"
#include "midi/ControllerActions.h"
#include "midi/ControllerGroups.h"
#include "midi/MidiAccess.h"
#include "skin/MenuControls.h"

namespace midi {
namespace {
constexpr int32_t kLfoWaveformParameter = 67;
constexpr int32_t kRingOff = 0;
constexpr int32_t kRingSlow = 1;
constexpr int32_t kRingFast = 2;
}  // namespace

void LfoVibratoSwitch(int32_t, int32_t value) {
  PressSwitch("VBR_Button", SwitchOn(value), [] { return app().LFO_Vibrato; });
}

void LfoWahSwitch(int32_t, int32_t value) {
  PressSwitch("WAH_Button", SwitchOn(value), [] { return app().LFO_Wah; });
}

void LfoTremoloSwitch(int32_t, int32_t value) {
  PressSwitch("TRM_Button", SwitchOn(value), [] { return app().LFO_Tremolo; });
}

void LfoAutoPanSwitch(int32_t, int32_t value) {
  PressSwitch("PAN_Button", SwitchOn(value), [] { return app().LFO_AutoPan; });
}

void LfoVoiceSyncSwitch(int32_t, int32_t value) {
  PressSwitch("LFO_Sync_Button", SwitchOn(value), [] { return app().LFO_Sync; });
}

// The shape selector's menu pick, done without the menu: the selector, the
// application, the existing voices and the parameter, then the edited
// mark. The current shape again changes nothing at all.
void LfoWaveform(int32_t, int32_t value) {
  const int32_t n = Nearest(static_cast<double>(value) / 127.0 * 5.0);
  App& a = app();
  if (n == a.LFO_Waveform) return;
  RivurAvoruWindow& w = MainWindow();
  CanvasMenu& canvas = w.Find<CanvasMenu>("LFO_Waveform_Canvas");
  canvas.MenuSelection = n;
  if (const main_window::LfoShape* shape = main_window::FindLfoShape(n)) {
    canvas.SetBackdrop(shape->picture());
  }
  canvas.Refresh(true);
  a.LFO_Waveform = n;
  main_window::ForEachExistingVoice([&a](VoiceVars& v) { v.LFO_Waveform = a.LFO_Waveform; });
  a.Param[kLfoWaveformParameter] = static_cast<int16_t>(a.LFO_Waveform);
  w.ChangeModeDisplay(kLfoWaveformParameter);
}

void LfoDelayTime(int32_t, int32_t value) { SetSlider("LFO1_Slider1", -value); }
void LfoDepth(int32_t, int32_t value) { SetSlider("LFO1_Slider2", WideSliderPosition(value)); }
void LfoFrequency(int32_t, int32_t value) { SetSlider("LFO1_Slider3", WideSliderPosition(value)); }

// Off, slow or fast from three bands of the value. The two switches
// exclude each other through their handlers: slow to fast takes one press
// of FAST, and off releases only the lit one.
void RingSpeedSwitch(int32_t, int32_t value) {
  const int32_t n = Nearest(static_cast<double>(value) / 127.0 * 2.0);
  const int32_t mode = app().RING_Mode;
  if (n == kRingOff) {
    if (mode == kRingSlow) {
      Press("RING_Slow_Button", false);
    } else if (mode == kRingFast) {
      Press("RING_Fast_Button", false);
    }
  } else if (n == kRingSlow) {
    if (mode != kRingSlow) Press("RING_Slow_Button", true);
  } else if (n == kRingFast) {
    if (mode != kRingFast) Press("RING_Fast_Button", true);
  }
}

void RingDepth(int32_t, int32_t value) { SetSlider("RDep_Slider", WideSliderPosition(value)); }
void RingFrequency(int32_t, int32_t value) { SetSlider("RFreq_Slider", WideSliderPosition(value)); }

}  // namespace midi
