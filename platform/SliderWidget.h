// The slider's widget. It paints itself with plain rectangles and one small
// rounded handle instead of the style's gradients: a slider is repainted on
// every move while the audio waits for the same thread, and tall blended
// shapes are what Qt's painting spends most on (it splits each one over
// worker threads and waits for them). Geometry and input stay the style's,
// so the handle is drawn exactly where a click finds it.
#pragma once

#include <QSlider>

namespace platform {

class SliderWidget final : public QSlider {
 public:
  explicit SliderWidget(Qt::Orientation orientation) : QSlider(orientation) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace platform
