// The LFO section: speed, depth and delay, the four routing switches, sync
// and the waveform selector. There is no application copy of delay, depth
// or speed: the voices hold the only engine values.
#include <cmath>
#include <memory>
#include <string>

#include "app/App.h"
#include "main_window/LfoShapes.h"
#include "main_window/RivurAvoruWindow.h"
#include "main_window/SliderTaper.h"
#include "main_window/VoiceWrites.h"
#include "platform/MenuItem.h"
#include "platform/RealToInt.h"
#include "platform/Slider.h"
#include "skin/ControlMenu.h"
#include "skin/MenuControls.h"
#include "skin/NiceButton.h"

namespace {
constexpr int32_t kVibrato = 25;
constexpr int32_t kWah = 26;
constexpr int32_t kTremolo = 27;
constexpr int32_t kDelay = 28;
constexpr int32_t kDepth = 29;
constexpr int32_t kSpeed = 30;
constexpr int32_t kSync = 66;
constexpr int32_t kWaveform = 67;
constexpr int32_t kAutoPan = 68;

constexpr double kMaximumDelayMs = 3000.0;
constexpr double kMaximumSpeedHz = 20.0;
// The slowest LFO: every position from -127 to -155 gives it.
constexpr double kMinimumSpeedHz = 0.2;

// A routing switch: its state as the application's flag and as the
// parameter (1 on, 0 off), then the edited mark.
bool StoreSwitch(RivurAvoruWindow& w, const NiceButton& button, bool& flag, int32_t index) {
  flag = button.value;
  app().Param[index] = button.value ? 1 : 0;
  w.ChangeModeDisplay(index);
  return flag;
}
}  // namespace

void RivurAvoruWindow::LFO1_Slider3_ValueChanged() {
  app().Param[kSpeed] = static_cast<int16_t>(LFO1_Slider3().Value());
  ChangeModeDisplay(kSpeed);
  const double x = main_window::SliderX(LFO1_Slider3().Value());
  auto speed = static_cast<float>(main_window::LogTaperLn(x) * kMaximumSpeedHz);
  if (static_cast<double>(speed) < kMinimumSpeedHz) speed = static_cast<float>(kMinimumSpeedHz);
  main_window::ForEachExistingVoice([&](VoiceVars& v) { v.LFO_Speed = speed; });
}

void RivurAvoruWindow::LFO1_Slider1_ValueChanged() {
  app().Param[kDelay] = static_cast<int16_t>(LFO1_Slider1().Value());
  ChangeModeDisplay(kDelay);
  const double x = main_window::SliderX(LFO1_Slider1().Value());
  const int32_t delay = platform::RoundToInt32(std::floor(x * kMaximumDelayMs));
  main_window::ForEachExistingVoice([&](VoiceVars& v) { v.LFO_Delay = delay; });
}

void RivurAvoruWindow::LFO1_Slider2_ValueChanged() {
  app().Param[kDepth] = static_cast<int16_t>(LFO1_Slider2().Value());
  ChangeModeDisplay(kDepth);
  const double depth = main_window::LogTaperLn(main_window::SliderX(LFO1_Slider2().Value()));
  main_window::ForEachExistingVoice([&](VoiceVars& v) { v.LFO_Depth = depth; });
}

void RivurAvoruWindow::VBR_Button_Action() {
  const bool on = StoreSwitch(*this, VBR_Button(), app().LFO_Vibrato, kVibrato);
  main_window::ForEachVoice([&](VoiceVars& v) { v.LFO_Vibrato = on; });
}

void RivurAvoruWindow::WAH_Button_Action() {
  const bool on = StoreSwitch(*this, WAH_Button(), app().LFO_Wah, kWah);
  main_window::ForEachVoice([&](VoiceVars& v) { v.LFO_Wah = on; });
}

// Unlike the other routing switches, tremolo reaches only the voices that
// exist.
void RivurAvoruWindow::TRM_Button_Action() {
  const bool on = StoreSwitch(*this, TRM_Button(), app().LFO_Tremolo, kTremolo);
  main_window::ForEachExistingVoice([&](VoiceVars& v) { v.LFO_Tremolo = on; });
}

// Switching sync on puts every voice into the LFO phase of the voice that
// would be stolen first, so the voices sounding now run in step at once.
// Switching it off changes no phase.
void RivurAvoruWindow::LFO_Sync_Button_Action() {
  App& a = app();
  const bool on = StoreSwitch(*this, LFO_Sync_Button(), a.LFO_Sync, kSync);
  if (!on || a.VOICE_FIFO.empty()) return;
  const VoiceVars& leader = Voice(a.VOICE_FIFO.front());
  const int32_t status = leader.LFO_Status;
  const uint64_t counter = leader.LFO_Counter;
  main_window::ForEachVoice([&](VoiceVars& v) {
    v.LFO_Status = status;
    v.LFO_Counter = counter;
  });
}

void RivurAvoruWindow::PAN_Button_Action() {
  const bool on = StoreSwitch(*this, PAN_Button(), app().LFO_AutoPan, kAutoPan);
  main_window::ForEachVoice([&](VoiceVars& v) { v.LFO_AutoPan = on; });
}

// The selector takes no keyboard focus; the bookkeeping is kept all the same.
void RivurAvoruWindow::LFO_Waveform_Canvas_GotFocus() { app().FocusSafe = true; }
void RivurAvoruWindow::LFO_Waveform_Canvas_LostFocus() { app().FocusSafe = false; }

// The six shapes with their pictures; the selection follows the current
// shape. The canvas keeps the picture it shows.
void RivurAvoruWindow::LFO_Waveform_Canvas_Open() {
  CanvasMenu& canvas = LFO_Waveform_Canvas();
  canvas.Menu = std::make_shared<platform::MenuItem>();
  for (const main_window::LfoShape& shape : main_window::LfoShapes()) {
    auto item = std::make_shared<platform::MenuItem>(shape.text, shape.tag);
    item->SetIcon(shape.picture());
    canvas.Menu->Append(std::move(item));
  }
  canvas.MenuSelection = app().LFO_Waveform;
}

bool RivurAvoruWindow::LFO_Waveform_Canvas_MouseDown(int32_t, int32_t) {
  CanvasMenu& canvas = LFO_Waveform_Canvas();
  const auto chosen = ShowControlMenu(canvas.Menu, canvas.MenuSelection, canvas);
  if (!chosen) return true;
  const auto& shapes = main_window::LfoShapes();
  for (int n = 0; n < main_window::kLfoShapeCount; ++n) {
    if (chosen->Tag() == shapes[static_cast<size_t>(n)].tag) {
      canvas.MenuSelection = n;
      canvas.SetBackdrop(shapes[static_cast<size_t>(n)].picture());
      break;
    }
  }
  canvas.Refresh(true);
  App& a = app();
  a.LFO_Waveform = canvas.MenuSelection;
  main_window::ForEachExistingVoice([&](VoiceVars& v) { v.LFO_Waveform = a.LFO_Waveform; });
  a.Param[kWaveform] = static_cast<int16_t>(a.LFO_Waveform);
  ChangeModeDisplay(kWaveform);
  return true;
}
