// Drives the front panel hard, the way a restless user would, through the
// same paths real input takes: mouse presses, drags and releases sent to
// the controls' widgets (so the handlers run from Qt's events and the panel
// repaints what they change), messages on the display, program changes on
// the program buttons, and pop-up menus on the waveform fields, the LFO
// shape and the display, answered through the pop-up seam with an entry
// drawn at random. One Step() is one gesture; the choice of gestures comes
// from a seeded generator, so a run can be repeated.
//
// Nothing here opens a modal window: the file and store buttons are left
// alone.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QPointF>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/App.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/Control.h"
#include "platform/MenuItem.h"
#include "platform/Slider.h"

namespace audio_test {

class PanelDriver {
 public:
  // Counts of what was done, for a report.
  struct Counts {
    uint64_t drags = 0;
    uint64_t presses = 0;
    uint64_t programChanges = 0;
    uint64_t popUps = 0;
    uint64_t messages = 0;
  };

  PanelDriver(App& application, RivurAvoruWindow& window, uint64_t seed)
      : app_(application), window_(window), random_(seed) {
    // Each pop-up is answered with one of its entries, drawn at random.
    platform::MenuItem::SetPopUpHook([this](const platform::MenuItem& menu, QPoint) {
      ++counts_.popUps;
      if (menu.Count() == 0) return std::shared_ptr<platform::MenuItem>();
      return menu.Child(Draw(menu.Count()));
    });
  }
  ~PanelDriver() { platform::MenuItem::SetPopUpHook({}); }
  PanelDriver(const PanelDriver&) = delete;
  PanelDriver& operator=(const PanelDriver&) = delete;

  // Called after each gesture that changes the program (the panel then
  // silences every voice): the caller plays its held notes again.
  std::function<void()> ProgramChanged;

  const Counts& Done() const { return counts_; }
  // What the last Step() did: "drag", "message", "toggle", "pop-up",
  // "program menu", "program" or "step".
  const char* LastGesture() const { return last_; }

  // One gesture.
  void Step() {
    switch (Draw(10)) {
      case 0:
      case 1:
      case 2:
      case 3:
        last_ = "drag";
        DragSlider(kSliders[Draw(static_cast<int>(std::size(kSliders)))]);
        break;
      case 4:
      case 5:
        last_ = "message";
        ShowMessage();
        break;
      case 6:
        last_ = "toggle";
        Press(kToggles[Draw(static_cast<int>(std::size(kToggles)))]);
        break;
      case 7: {
        const std::string name = kPopUps[Draw(static_cast<int>(std::size(kPopUps)))];
        last_ = name == "Display" ? "program menu" : "pop-up";
        Press(name);
        // The display's menu is the program menu.
        if (name == "Display") ChangedProgram();
        break;
      }
      case 8:
        last_ = "program";
        Press(Draw(2) == 0 ? "PROG_UP_Button" : "PROG_DOWN_Button");
        ChangedProgram();
        break;
      default:
        last_ = "step";
        Press(kWaveSteps[Draw(static_cast<int>(std::size(kWaveSteps)))]);
        break;
    }
  }

  // A drag of the slider's thumb over a few positions, as the mouse does it.
  void DragSlider(const std::string& name) {
    auto* slider = qobject_cast<QSlider*>(&window_.ControlByName(name).Widget());
    if (slider == nullptr || !slider->isVisible()) return;
    const QPoint start = ThumbCentre(*slider);
    const bool vertical = slider->orientation() == Qt::Vertical;
    const int span = vertical ? slider->height() : slider->width();
    Mouse(*slider, QEvent::MouseButtonPress, start);
    QPoint at = start;
    for (int move = 0; move < 6; ++move) {
      const int offset = Draw(span) - span / 2;
      at = vertical ? QPoint(start.x(), start.y() + offset) : QPoint(start.x() + offset, start.y());
      Mouse(*slider, QEvent::MouseMove, at);
    }
    Mouse(*slider, QEvent::MouseButtonRelease, at);
    ++counts_.drags;
  }

  // A press and release in the middle of a control.
  // On the display, the press is on its top row, the program menu (a press
  // anywhere else there would turn the instrument round).
  void Press(const std::string& name) {
    QWidget& widget = window_.ControlByName(name).Widget();
    if (!widget.isVisible() || !widget.isEnabled()) return;
    const QPoint at(widget.width() / 2, name == "Display" ? 2 : widget.height() / 2);
    Mouse(widget, QEvent::MouseButtonPress, at);
    Mouse(widget, QEvent::MouseButtonRelease, at);
    ++counts_.presses;
  }

  // A status line on the display's last row.
  void ShowMessage() { app_.ShowDisplayMessage(4, "Load " + std::to_string(++counts_.messages)); }

 private:
  static constexpr const char* kSliders[] = {
      "CutoffSlider",      "ResoSlider",        "Sat_Slider",        "LFO1_Slider1",
      "LFO1_Slider2",      "LFO1_Slider3",      "Volume_Slider",     "Tune_Slider",
      "A1_Slider",         "D1_Slider",         "S1_Slider",         "R1_Slider",
      "OSC1_Level_Slider", "OSC2_Level_Slider", "OSC3_Level_Slider", "OSC1_Fine_Tune_Slider",
      "PanSlider",         "FA1_Slider",        "FAMT1_Slider",      "RDep_Slider",
      "RFreq_Slider",      "Porta_Slider"};
  static constexpr const char* kToggles[] = {
      "VBR_Button",      "WAH_Button",         "TRM_Button",       "PAN_Button",
      "LFO_Sync_Button", "SubOSC1_Octave_Led", "RING_Slow_Button", "RING_Fast_Button"};
  static constexpr const char* kPopUps[] = {"OSC1_WaveName", "OSC2_WaveName", "OSC3_WaveName",
                                            "LFO_Waveform_Canvas", "Display"};
  static constexpr const char* kWaveSteps[] = {"OSC1_WaveIndexUp", "OSC2_WaveIndexDown",
                                               "OSC3_WaveIndexUp", "OSC1_Transp_Up_Button",
                                               "OSC1_Transp_Dn_Button"};

  void ChangedProgram() {
    ++counts_.programChanges;
    if (ProgramChanged) ProgramChanged();
  }

  int Draw(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

  static QPoint ThumbCentre(QSlider& slider) {
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = slider.orientation();
    option.maximum = slider.maximum();
    option.minimum = slider.minimum();
    option.upsideDown = slider.orientation() == Qt::Horizontal
                            ? slider.invertedAppearance() != (option.direction == Qt::RightToLeft)
                            : !slider.invertedAppearance();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.singleStep = slider.singleStep();
    option.pageStep = slider.pageStep();
    return slider.style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider)
        .center();
  }

  static void Mouse(QWidget& widget, QEvent::Type type, QPoint at) {
    const QPointF local(at);
    const QPointF global = widget.mapToGlobal(local);
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, local, global,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
  }

  App& app_;
  RivurAvoruWindow& window_;
  std::mt19937_64 random_;
  Counts counts_;
  const char* last_ = "";
};

}  // namespace audio_test
