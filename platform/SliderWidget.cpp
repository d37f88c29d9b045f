#include "platform/SliderWidget.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace platform {

void SliderWidget::paintEvent(QPaintEvent*) {
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect groove =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
  const QRect handle =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
  const QPalette& colors = option.palette;
  const bool vertical = orientation() == Qt::Vertical;

  // The track: a narrow bar across the groove's middle, filled with the
  // highlight from the minimum's end up to the handle's centre. Opaque
  // colours only, so each rectangle is a plain fill.
  constexpr int kTrack = 6;
  QRect track = groove;
  if (vertical) {
    track.setLeft(groove.center().x() - kTrack / 2 + 1);
    track.setWidth(kTrack - 1);
  } else {
    track.setTop(groove.center().y() - kTrack / 2 + 1);
    track.setHeight(kTrack - 1);
  }
  const QColor window = colors.color(QPalette::Window);
  const QColor highlight = colors.color(QPalette::Highlight);
  QRect filled = track;
  // As the style fills it: from the top or left end unless drawn upside down.
  const bool fromStart = !option.upsideDown;
  if (vertical) {
    if (fromStart) {
      filled.setBottom(handle.center().y());
    } else {
      filled.setTop(handle.center().y());
    }
  } else if (fromStart) {
    filled.setRight(handle.center().x());
  } else {
    filled.setLeft(handle.center().x());
  }

  QPainter painter(this);
  painter.fillRect(track, window.darker(140));
  painter.fillRect(track.adjusted(1, 1, -1, -1), window.darker(108));
  if (isEnabled()) {
    painter.fillRect(filled, highlight.darker(125));
    painter.fillRect(filled.adjusted(1, 1, -1, -1), highlight);
  }

  // The handle: small enough that its rounded, shaded drawing is cheap.
  QRectF knob = QRectF(handle).adjusted(0.5, 0.5, -0.5, -0.5);
  QLinearGradient shade(knob.topLeft(), knob.bottomLeft());
  const QColor face = colors.color(QPalette::Button);
  const bool pressed = isSliderDown();
  shade.setColorAt(0.0, pressed ? face : face.lighter(115));
  shade.setColorAt(1.0, pressed ? face.darker(110) : face);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(hasFocus() ? highlight.darker(125) : window.darker(150));
  painter.setBrush(shade);
  painter.drawRoundedRect(knob, 2.0, 2.0);
}

}  // namespace platform
