#include "platform/GroupBoxWidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace platform {

void GroupBoxWidget::paintEvent(QPaintEvent* event) {
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  const qreal ratio = devicePixelRatioF();
  const Key key{size(),
                ratio,
                option.text,
                static_cast<int>(option.state),
                static_cast<qint64>(option.palette.cacheKey()),
                font().key()};
  if (drawn_.isNull() || !(key == drawnKey_)) {
    drawn_ = QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    drawn_.setDevicePixelRatio(ratio);
    drawn_.fill(Qt::transparent);
    QPainter painter(&drawn_);
    painter.setFont(font());
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
    drawnKey_ = key;
  }
  QPainter painter(this);
  // One rectangle of the region at a time, each as the only clip: Qt blends
  // an untransformed image inside a plain rectangle straight onto the window
  // on this thread, where a tall shape drawn by the style, or any drawing
  // inside a region of several rectangles, goes row by row over worker
  // threads that this thread then waits for.
  for (const QRect& area : event->region()) {
    const QRect source((QPointF(area.topLeft()) * ratio).toPoint(),
                       (QSizeF(area.size()) * ratio).toSize());
    painter.setClipRect(area);
    painter.drawImage(QRectF(area), drawn_, source);
  }
}

}  // namespace platform
