/*
 * Draws the note, caution and stop icons as smooth vector pictures within a 32-by-32 box at a
 * given point of a Graphics. IconPainter saves the Graphics painter's state, moves its origin to
 * that point and turns on antialiasing, then restores everything when it goes out of scope. Each
 * Draw function therefore works in icon coordinates and leaves the caller's pen, brush, font and
 * transform as they were.
 */
#include "platform/SystemIcons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "platform/Graphics.h"

namespace platform {
namespace {

// The icons are drawn smoothly, unlike the rest of the drawing: they are
// pictures, not QuickDraw shapes.
class IconPainter {
 public:
  IconPainter(Graphics& g, int x, int y) : painter_(g.Painter()) {
    painter_.save();
    painter_.translate(x, y);
    painter_.setRenderHint(QPainter::Antialiasing, true);
  }
  ~IconPainter() { painter_.restore(); }
  IconPainter(const IconPainter&) = delete;
  IconPainter& operator=(const IconPainter&) = delete;

  QPainter& operator*() { return painter_; }
  QPainter* operator->() { return &painter_; }

  // A bold glyph centred in the rectangle.
  void Glyph(const QRectF& box, const QString& text, int pixelSize, const QColor& color) {
    // Starts from the painter's current font, so the family stays the caller's; only the size and
    // style are forced.
    QFont font = painter_.font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setItalic(false);
    font.setUnderline(false);
    painter_.setFont(font);
    painter_.setPen(color);
    painter_.drawText(box, Qt::AlignCenter, text);
  }

 private:
  QPainter& painter_;
};

}  // namespace

void DrawNoteIcon(Graphics& g, int x, int y) {
  // A speech bubble with an "i".
  IconPainter p(g, x, y);
  QPainterPath bubble;
  // Half-pixel insets keep the 1.5-wide outline inside the 32-pixel box: 1.5 + 29 = 30.5.
  bubble.addRoundedRect(QRectF(1.5, 1.5, 29, 22), 7, 7);
  QPolygonF tail;
  tail << QPointF(8, 21) << QPointF(6, 30.5) << QPointF(16, 22);
  QPainterPath tailPath;
  tailPath.addPolygon(tail);
  tailPath.closeSubpath();
  // Uniting the tail with the bubble makes one outline, so no stroke crosses where the tail joins.
  bubble = bubble.united(tailPath);
  p->setPen(QPen(QColor(40, 40, 40), 1.5));
  p->setBrush(QColor(255, 255, 255));
  p->drawPath(bubble);
  p.Glyph(QRectF(1.5, 1.5, 29, 22), QStringLiteral("i"), 20, QColor(30, 90, 200));
}

void DrawCautionIcon(Graphics& g, int x, int y) {
  // A yellow triangle with a "!".
  IconPainter p(g, x, y);
  QPolygonF triangle;
  triangle << QPointF(16, 1.5) << QPointF(30.5, 29.5) << QPointF(1.5, 29.5);
  p->setPen(QPen(QColor(60, 45, 0), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p->setBrush(QColor(255, 204, 0));
  p->drawPolygon(triangle);
  // The glyph box sits low in the triangle (8..24 across, 9..29 down), where the triangle is wide
  // enough for the mark.
  p.Glyph(QRectF(8, 9, 16, 20), QStringLiteral("!"), 19, QColor(0, 0, 0));
}

void DrawStopIcon(Graphics& g, int x, int y) {
  // A red octagon with a "!".
  IconPainter p(g, x, y);
  QPolygonF octagon;
  octagon << QPointF(10, 1.5) << QPointF(22, 1.5) << QPointF(30.5, 10) << QPointF(30.5, 22)
          << QPointF(22, 30.5) << QPointF(10, 30.5) << QPointF(1.5, 22) << QPointF(1.5, 10);
  p->setPen(QPen(QColor(90, 0, 0), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p->setBrush(QColor(210, 30, 30));
  p->drawPolygon(octagon);
  p.Glyph(QRectF(0, 0, 32, 32), QStringLiteral("!"), 22, QColor(255, 255, 255));
}

}  // namespace platform
