// The group box's widget: the style draws the frame and caption once into an
// image kept per size, caption and state, and every repaint copies the part
// it needs. A group box is repainted whenever one of the controls inside it
// is (they are not opaque), so drawing the frame anew each time cost more
// than everything else on the panel.
#pragma once

#include <QGroupBox>
#include <QImage>
#include <QString>

namespace platform {

class GroupBoxWidget final : public QGroupBox {
 public:
  GroupBoxWidget() = default;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Key {
    QSize size;
    qreal pixelRatio = 0.0;
    QString text;
    int state = 0;
    qint64 palette = 0;
    QString font;
    bool operator==(const Key&) const = default;
  };
  QImage drawn_;
  Key drawnKey_;
};

}  // namespace platform
