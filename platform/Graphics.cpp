/*
 * Implements Graphics on a borrowed QPainter with pixel-exact, unantialiased shapes. Rectangles,
 * lines, ovals and round rectangles are built from filled rectangles and one-pixel rows rather
 * than Qt outlines, using the foreground colour and a pen of penWidth_ by penHeight_. Every
 * drawing call goes through Ready, which runs the optional prepare_ callback and resets render
 * hints, and does nothing when the painter is inactive. Font state is cached in font_ and rebuilt
 * lazily after a setter marks it dirty. Pixel reads work only when the painter draws into a
 * QImage.
 */
#include "platform/Graphics.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>

#include "platform/Picture.h"

namespace platform {
namespace {

// Pixel size used when textSize_ is zero, which SetTextSize makes of any negative size.
constexpr int kDefaultTextSize = 12;

// The horizontal extent [left, right) of a rounded rectangle of w x h with
// an oval of ovalWidth x ovalHeight in each pixel row, sampled at the
// pixel centres, so the shape never leaves its rectangle.
std::vector<std::pair<int, int>> roundRectRows(int w, int h, int ovalWidth, int ovalHeight) {
  std::vector<std::pair<int, int>> rows(static_cast<size_t>(std::max(h, 0)));
  // The oval is clamped to the rectangle, so an oval larger than w x h gives an ellipse that fills
  // it.
  const double a = std::clamp(ovalWidth, 0, w) / 2.0;
  const double b = std::clamp(ovalHeight, 0, h) / 2.0;
  for (int row = 0; row < h; ++row) {
    const double yc = row + 0.5;
    double dy = 0;
    // dy is how far the row centre reaches into the corner band of height b at the top or bottom;
    // rows between the bands get no inset.
    if (yc < b)
      dy = b - yc;
    else if (yc > h - b)
      dy = yc - (h - b);
    double inset = 0;
    if (dy > 0 && a > 0 && b > 0) {
      const double t = dy / b;
      // The inset follows the ellipse edge. For a 4x4 shape with a 4x4 oval, a = b = 2; row 0 has
      // centre 0.5, dy = 1.5, t = 0.75, inset = 2 - 2 * 0.661 = 0.677, so left = ceil(0.177) = 1
      // and right = floor(2.823) + 1 = 3, the span [1, 3).
      inset = a - a * std::sqrt(std::max(0.0, 1.0 - t * t));
    }
    // Pixel i is inside when its centre i + 0.5 lies within [inset, w - inset].
    const int left = static_cast<int>(std::ceil(inset - 0.5));
    const int right = static_cast<int>(std::floor(w - inset - 0.5)) + 1;
    // A row the inset empties would have right below left; max makes it an empty span that draws
    // nothing.
    rows[static_cast<size_t>(row)] = {left, std::max(left, right)};
  }
  return rows;
}

QString toQString(const std::string& text) { return QString::fromUtf8(text.data(), text.size()); }

// Splits at "\r\n", "\n" and "\r".
std::vector<QString> splitLines(const QString& text) {
  std::vector<QString> lines;
  QString current;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r' || c == u'\n') {
      lines.push_back(current);
      current.clear();
      // A CR followed by LF ends one line, not two. A trailing break leaves a final empty line,
      // and empty text gives one empty line.
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      current += c;
    }
  }
  lines.push_back(current);
  return lines;
}

// Greedy wrapping of one line at spaces; a word wider than the width is
// broken between characters (never inside a surrogate pair).
void wrapLine(const QString& line, int wrapWidth, const QFontMetrics& metrics,
              std::vector<QString>& out) {
  // Splitting at single spaces keeps empty words for runs of spaces, so "a  b" rejoins with both
  // spaces when it fits.
  const QStringList words = line.split(u' ');
  QString current;
  bool hasCurrent = false;
  for (const QString& word : words) {
    const QString candidate = hasCurrent ? current + u' ' + word : word;
    if (metrics.horizontalAdvance(candidate) <= wrapWidth) {
      current = candidate;
      hasCurrent = true;
      continue;
    }
    if (hasCurrent) out.push_back(current);
    // The word starts a new line; break it while it is too wide.
    QString rest = word;
    // Stops at a single character even when that alone is too wide; it then stands on its own
    // line.
    while (metrics.horizontalAdvance(rest) > wrapWidth && rest.size() > 1) {
      qsizetype fit = 1;
      if (rest[0].isHighSurrogate() && rest.size() > 2) fit = 2;
      while (fit < rest.size()) {
        qsizetype next = fit + (rest[fit].isHighSurrogate() ? 2 : 1);
        // The prefix grows one character, or one surrogate pair, at a time until the next step
        // would pass wrapWidth.
        if (next > rest.size() || metrics.horizontalAdvance(rest.left(next)) > wrapWidth) break;
        fit = next;
      }
      // When all that is left fits, rest starts the current line, open to further words.
      if (fit >= rest.size()) break;
      out.push_back(rest.left(fit));
      rest = rest.mid(fit);
    }
    current = rest;
    hasCurrent = true;
  }
  // The last line is pushed even when empty, so an empty input line still takes one line.
  out.push_back(current);
}

// Whether the painter draws into an image of premultiplied or of opaque
// pixels (a window's backing store holds one or the other).
bool PaintsPremultipliedOrOpaque(const QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  const QPaintDevice* device = engine != nullptr ? engine->paintDevice() : nullptr;
  if (device == nullptr || device->devType() != QInternal::Image) return false;
  const QImage::Format format = static_cast<const QImage*>(device)->format();
  // Any other device, or a painter without an engine, gives false.
  return format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGB32;
}

}  // namespace

Graphics::Graphics(QPainter& painter, int width, int height)
    : painter_(painter), width_(width), height_(height) {}

Graphics::~Graphics() = default;

QPainter* Graphics::Ready() {
  // prepare_ runs before the activity check, so a callback that begins the painter lets this same
  // call draw.
  if (prepare_) prepare_();
  if (!painter_.isActive()) return nullptr;
  // The hints are set on every call, so a change made to the painter elsewhere does not carry into
  // these shapes.
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  return &painter_;
}

QPainter& Graphics::Painter() {
  Ready();
  return painter_;
}

void Graphics::FillRectColor(int x, int y, int width, int height, const QColor& color) {
  if (width <= 0 || height <= 0) return;
  if (QPainter* p = Ready()) p->fillRect(QRect(x, y, width, height), color);
}

void Graphics::FillRect(int x, int y, int width, int height) {
  FillRectColor(x, y, width, height, foreColor_);
}

void Graphics::ClearRect(int x, int y, int width, int height) {
  FillRectColor(x, y, width, height, QColor(255, 255, 255));
}

void Graphics::DrawRect(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  // When the pen covers the whole interior, the frame is the solid rectangle: a 3x3 rectangle with
  // a 2x2 pen is filled.
  if (width <= 2 * penWidth_ || height <= 2 * penHeight_) {
    FillRect(x, y, width, height);
    return;
  }
  // Top and bottom edges span the full width; the sides fill only the rows between them, so no
  // pixel is painted twice.
  FillRect(x, y, width, penHeight_);
  FillRect(x, y + height - penHeight_, width, penHeight_);
  FillRect(x, y + penHeight_, penWidth_, height - 2 * penHeight_);
  FillRect(x + width - penWidth_, y + penHeight_, penWidth_, height - 2 * penHeight_);
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
  // The pen's top-left corner follows the line, end points included.
  if (x1 == x2 || y1 == y2) {
    FillRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + penWidth_,
             std::abs(y2 - y1) + penHeight_);
    return;
  }
  QPainter* p = Ready();
  if (p == nullptr) return;
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  // Bresenham's error term over both axes; the pen is stamped at every step, and a step may move
  // x, y or both.
  int error = dx + dy;
  int x = x1;
  int y = y1;
  for (;;) {
    p->fillRect(QRect(x, y, penWidth_, penHeight_), foreColor_);
    if (x == x2 && y == y2) break;
    const int e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      x += sx;
    }
    if (e2 <= dx) {
      error += dx;
      y += sy;
    }
  }
}

void Graphics::FillSpans(int x, int y, const std::vector<std::pair<int, int>>& spans) {
  QPainter* p = Ready();
  if (p == nullptr) return;
  for (size_t row = 0; row < spans.size(); ++row) {
    const auto [left, right] = spans[row];
    if (right > left)
      p->fillRect(QRect(x + left, y + static_cast<int>(row), right - left, 1), foreColor_);
  }
}

void Graphics::FillRoundRect(int x, int y, int width, int height, int ovalWidth, int ovalHeight) {
  if (width <= 0 || height <= 0) return;
  FillSpans(x, y, roundRectRows(width, height, ovalWidth, ovalHeight));
}

void Graphics::DrawRoundRect(int x, int y, int width, int height, int ovalWidth, int ovalHeight) {
  if (width <= 0 || height <= 0) return;
  // The frame is the shape less the same shape inset by the pen.
  const auto outer = roundRectRows(width, height, ovalWidth, ovalHeight);
  // The inner shape is inset by the pen on each side, and its oval is shrunk by the same amounts.
  const int innerWidth = width - 2 * penWidth_;
  const int innerHeight = height - 2 * penHeight_;
  if (innerWidth <= 0 || innerHeight <= 0) {
    FillSpans(x, y, outer);
    return;
  }
  const auto inner = roundRectRows(innerWidth, innerHeight, ovalWidth - 2 * penWidth_,
                                   ovalHeight - 2 * penHeight_);
  QPainter* p = Ready();
  if (p == nullptr) return;
  for (int row = 0; row < height; ++row) {
    const auto [left, right] = outer[static_cast<size_t>(row)];
    const int innerRow = row - penHeight_;
    // With no inner span on this row (the pen rows at top and bottom, or an empty inner row), both
    // inner ends sit at right, so the first fill covers the whole outer span and the second draws
    // nothing.
    int innerLeft = right;
    int innerRight = right;
    if (innerRow >= 0 && innerRow < innerHeight) {
      const auto span = inner[static_cast<size_t>(innerRow)];
      if (span.second > span.first) {
        // Inner spans count from the inner shape's left edge, which lies penWidth_ to the right of
        // the outer one.
        innerLeft = span.first + penWidth_;
        innerRight = span.second + penWidth_;
      }
    }
    if (innerLeft > left) p->fillRect(QRect(x + left, y + row, innerLeft - left, 1), foreColor_);
    if (right > innerRight)
      p->fillRect(QRect(x + innerRight, y + row, right - innerRight, 1), foreColor_);
  }
}

void Graphics::DrawOval(int x, int y, int width, int height) {
  // An oval is a round rectangle whose corner oval is the whole rectangle.
  DrawRoundRect(x, y, width, height, width, height);
}

void Graphics::FillOval(int x, int y, int width, int height) {
  FillRoundRect(x, y, width, height, width, height);
}

void Graphics::DrawPicture(const Picture* picture, int x, int y, int destWidth, int destHeight,
                           int sourceX, int sourceY, int sourceWidth, int sourceHeight) {
  if (picture == nullptr) return;
  // Read before the painter begins: a picture drawn into itself then keeps
  // this copy of its image while the painter detaches its own.
  const QImage kept = picture->ForScreen();
  if (kept.isNull()) return;
  // A negative source size means up to the image's edge: sourceWidth -1 with sourceX 10 on a
  // 50-wide image takes 40 columns. A negative destination size takes the source size, so the
  // image is not scaled.
  if (sourceWidth < 0) sourceWidth = kept.width() - sourceX;
  if (sourceHeight < 0) sourceHeight = kept.height() - sourceY;
  if (destWidth < 0) destWidth = sourceWidth;
  if (destHeight < 0) destHeight = sourceHeight;
  if (sourceWidth <= 0 || sourceHeight <= 0 || destWidth <= 0 || destHeight <= 0) return;
  // The kept form draws the very pixels of the composed image where that is
  // known: an opaque picture unscaled onto anything (a copy), a translucent
  // one unscaled onto a premultiplied or an opaque image (the blend of
  // premultiplied pixels). Qt blends an unpremultiplied source onto an
  // unpremultiplied image, and samples a scaled image, in ways of their
  // own: those draws take the composed image, as drawing always did.
  const bool scaled = destWidth != sourceWidth || destHeight != sourceHeight;
  const bool opaque = picture->IsOpaque();
  // The composed image is fetched only when it may be the one drawn.
  const QImage composed = scaled || !opaque ? picture->Composed() : QImage();
  QPainter* p = Ready();
  if (p == nullptr) return;
  const bool keptDrawsAlike = !scaled && (opaque || PaintsPremultipliedOrOpaque(*p));
  const QImage& image = keptDrawsAlike ? kept : composed;
  p->drawImage(QRect(x, y, destWidth, destHeight), image,
               QRect(sourceX, sourceY, sourceWidth, sourceHeight));
}

const QFont& Graphics::Font() {
  if (!fontDirty_) return font_;
  QFont font = QApplication::font();
  // An empty family and "System" keep the application font's family.
  if (!textFont_.empty() && textFont_ != "System") {
    font.setFamilies({toQString(textFont_)});
  }
  const double size = textSize_ > 0 ? textSize_ : kDefaultTextSize;
  // Rounded to whole pixels and at least one: 12.5 gives 13, 0.3 gives 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
  font.setBold(bold_);
  font.setItalic(italic_);
  font.setUnderline(underline_);
  font_ = font;
  fontDirty_ = false;
  return font_;
}

void Graphics::SetTextFont(const std::string& family) {
  textFont_ = family;
  fontDirty_ = true;
}

void Graphics::SetTextSize(double pixels) {
  textSize_ = pixels < 0 ? 0 : pixels;
  fontDirty_ = true;
}

void Graphics::SetBold(bool on) {
  bold_ = on;
  fontDirty_ = true;
}

void Graphics::SetItalic(bool on) {
  italic_ = on;
  fontDirty_ = true;
}

void Graphics::SetUnderline(bool on) {
  underline_ = on;
  fontDirty_ = true;
}

int Graphics::TextHeight() { return QFontMetrics(Font()).lineSpacing(); }

int Graphics::TextAscent() { return QFontMetrics(Font()).ascent(); }

std::vector<std::string> Graphics::LayoutLines(const std::string& text, int wrapWidth) {
  const QFontMetrics metrics(Font());
  std::vector<QString> lines;
  for (const QString& line : splitLines(toQString(text))) {
    if (wrapWidth > 0)
      wrapLine(line, wrapWidth, metrics, lines);
    else
      lines.push_back(line);
  }
  std::vector<std::string> result;
  result.reserve(lines.size());
  for (const QString& line : lines) result.push_back(line.toStdString());
  return result;
}

void Graphics::DrawString(const std::string& text, int x, int y, int wrapWidth) {
  const auto lines = LayoutLines(text, wrapWidth);
  const QFont& font = Font();
  const int lineHeight = TextHeight();
  QPainter* p = Ready();
  if (p == nullptr) return;
  p->setFont(font);
  p->setPen(foreColor_);
  // y is the baseline of the first line, not its top; each further baseline is one line spacing
  // lower, and an empty line only moves it down.
  int baseline = y;
  for (const std::string& line : lines) {
    if (!line.empty()) p->drawText(QPoint(x, baseline), toQString(line));
    baseline += lineHeight;
  }
}

int Graphics::StringWidth(const std::string& text) {
  const QFontMetrics metrics(Font());
  int widest = 0;
  for (const QString& line : splitLines(toQString(text)))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

int Graphics::StringHeight(const std::string& text, int wrapWidth) {
  // Counts the wrapped lines, so empty text is one line high.
  return static_cast<int>(LayoutLines(text, wrapWidth).size()) * TextHeight();
}

QColor Graphics::Pixel(int x, int y) {
  const QColor background(255, 255, 255);
  // Outside the size given at construction, or when the device is not an image, reads give white,
  // the colour ClearRect paints.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return background;
  QPainter* p = Ready();
  if (p == nullptr || p->device() == nullptr || p->device()->devType() != QInternal::Image)
    return background;
  const auto* image = static_cast<const QImage*>(p->device());
  if (!image->valid(x, y)) return background;
  return image->pixelColor(x, y);
}

void Graphics::SetPixel(int x, int y, const QColor& color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  FillRectColor(x, y, 1, 1, color);
}

}  // namespace platform
