// Draws the synthesizer's skin: every picture file the panels read, at the
// size of the control that shows it, plus the hand cursor. Run at build time:
//   skingen <resources folder>
//
// The look is one hardware panel: a brushed-aluminium front with engraved
// row separators, light grey plastic keys that turn red when on, backlit
// LCD windows in the display's green, coloured LED lenses, and a black
// anodised rear panel. Everything is drawn from code with a fixed random
// seed, so every build writes the same files.
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <QTransform>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

namespace {

QString outputFolder;
int failures = 0;

QImage blank(int w, int h, QColor fill = Qt::transparent) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(fill);
  return image;
}

// The file's extension decides the data: ".jpg" JPEG, anything else PNG
// (the ".pct"/".pict" pictures are stored as PNG data under their names).
void save(const QImage& image, const QString& name, int w, int h) {
  if (image.width() != w || image.height() != h) {
    std::fprintf(stderr, "skingen: %s has the wrong size\n", qPrintable(name));
    ++failures;
    return;
  }
  const QString path = outputFolder + "/" + name;
  const bool jpeg = name.endsWith(".jpg");
  QImage out = jpeg ? image.convertToFormat(QImage::Format_RGB32) : image;
  if (!out.save(path, jpeg ? "JPG" : "PNG", jpeg ? 95 : -1)) {
    std::fprintf(stderr, "skingen: cannot write %s\n", qPrintable(path));
    ++failures;
  }
}

void antialiased(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
}

QColor mix(QColor a, QColor b, double t) {
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                          a.greenF() + (b.greenF() - a.greenF()) * t,
                          a.blueF() + (b.blueF() - a.blueF()) * t);
}

// ---------------------------------------------------------------- surfaces

// Brushed metal: fine horizontal grain over a base colour.
void brushed(QImage& image, QColor base, double strength, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0.0, 1.0);
  const int w = image.width();
  const int h = image.height();
  for (int y = 0; y < h; ++y) {
    const double row = noise(random) * 0.5 * strength;
    double streak = 0.0;
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      streak = streak * 0.93 + noise(random) * 0.07 * strength * 3.0;
      const double d = row + streak;
      auto channel = [&](int c) { return std::clamp(static_cast<int>(c + d), 0, 255); };
      line[x] = qRgb(channel(base.red()), channel(base.green()), channel(base.blue()));
    }
  }
}

void screw(QPainter& p, double cx, double cy, double r, QColor light, QColor dark) {
  QRadialGradient g(cx - r * 0.3, cy - r * 0.3, r * 1.4);
  g.setColorAt(0, light);
  g.setColorAt(1, dark);
  p.setPen(QPen(dark.darker(160), 1));
  p.setBrush(g);
  p.drawEllipse(QPointF(cx, cy), r, r);
  p.setPen(QPen(dark.darker(200), 1.4));
  p.drawLine(QPointF(cx - r * 0.6, cy + r * 0.35), QPointF(cx + r * 0.6, cy - r * 0.35));
}

// An engraved line across: a dark groove with a light edge below it.
void groove(QPainter& p, int x1, int x2, int y, QColor dark, QColor light) {
  p.setPen(dark);
  p.drawLine(x1, y, x2, y);
  p.setPen(light);
  p.drawLine(x1, y + 1, x2, y + 1);
}

// ---------------------------------------------------------------- keys

struct KeyStyle {
  QColor top;
  QColor bottom;
  QColor rim;
  bool pressed = false;
  bool glow = false;
};

// A plastic key filling the picture: dark rim, vertical gradient, a light
// upper edge when raised, an inner shadow when pressed.
QImage key(int w, int h, const KeyStyle& s) {
  QImage image = blank(w, h, s.rim);
  QPainter p(&image);
  antialiased(p);
  const QRectF face(1, 1, w - 2, h - 2);
  QLinearGradient g(0, 1, 0, h - 1);
  g.setColorAt(0, s.pressed ? s.bottom : s.top);
  g.setColorAt(1, s.pressed ? s.top : s.bottom);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(face, 2, 2);
  if (s.glow) {
    QRadialGradient glow(w / 2.0, h / 2.0, w * 0.55);
    glow.setColorAt(0, QColor(255, 255, 255, 90));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(glow);
    p.drawRoundedRect(face, 2, 2);
  }
  p.setRenderHint(QPainter::Antialiasing, false);
  if (s.pressed) {
    p.setPen(QColor(0, 0, 0, 70));
    p.drawLine(2, 1, w - 3, 1);
    p.drawLine(1, 2, 1, h - 3);
    p.setPen(QColor(0, 0, 0, 35));
    p.drawLine(2, 2, w - 3, 2);
  } else {
    p.setPen(QColor(255, 255, 255, 150));
    p.drawLine(2, 1, w - 3, 1);
    p.setPen(QColor(255, 255, 255, 60));
    p.drawLine(1, 2, 1, h - 3);
    p.setPen(QColor(0, 0, 0, 60));
    p.drawLine(2, h - 2, w - 3, h - 2);
  }
  return image;
}

const KeyStyle kGreyKey{QColor(226, 226, 222), QColor(178, 178, 174), QColor(72, 72, 72)};
const KeyStyle kGreyPressed{QColor(160, 160, 156), QColor(126, 126, 122), QColor(60, 60, 60), true};
const KeyStyle kRedKey{QColor(255, 112, 92), QColor(206, 40, 30), QColor(90, 20, 16), false, true};
const KeyStyle kDarkKey{QColor(88, 88, 90), QColor(46, 46, 48), QColor(20, 20, 20)};
const KeyStyle kDarkPressed{QColor(62, 62, 64), QColor(34, 34, 36), QColor(14, 14, 14), true};

void triangle(QPainter& p, QPointF a, QPointF b, QPointF c, QColor colour) {
  QPainterPath path;
  path.moveTo(a);
  path.lineTo(b);
  path.lineTo(c);
  path.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(path);
}

// A key with an arrow (up, down, left, right) in its middle.
QImage arrowKey(int w, int h, const KeyStyle& s, char direction, QColor ink, int count = 1) {
  QImage image = key(w, h, s);
  QPainter p(&image);
  antialiased(p);
  const double shift = s.pressed ? 1.0 : 0.0;
  const double cx = w / 2.0;
  const double cy = h / 2.0 + shift;
  const double r = std::min(w, h) * 0.24;
  for (int i = 0; i < count; ++i) {
    const double o = (i - (count - 1) / 2.0) * r * 1.3;
    switch (direction) {
      case 'u':
        triangle(p, {cx + o, cy - r}, {cx + o - r * 1.15, cy + r * 0.8},
                 {cx + o + r * 1.15, cy + r * 0.8}, ink);
        break;
      case 'd':
        triangle(p, {cx + o, cy + r}, {cx + o - r * 1.15, cy - r * 0.8},
                 {cx + o + r * 1.15, cy - r * 0.8}, ink);
        break;
      case 'l':
        triangle(p, {cx + o - r, cy}, {cx + o + r * 0.8, cy - r * 1.15},
                 {cx + o + r * 0.8, cy + r * 1.15}, ink);
        break;
      default:
        triangle(p, {cx + o + r, cy}, {cx + o - r * 0.8, cy - r * 1.15},
                 {cx + o - r * 0.8, cy + r * 1.15}, ink);
        break;
    }
  }
  return image;
}

// The program buttons beside the display: dark keys with a light symbol,
// amber while pressed, dim when disabled.
const QColor kSymbolLight(232, 232, 226);
const QColor kSymbolLit(255, 190, 60);
const QColor kSymbolDim(108, 108, 108);

QImage folderKey(const KeyStyle& s, QColor ink) {
  QImage image = key(18, 20, s);
  QPainter p(&image);
  antialiased(p);
  const double d = s.pressed ? 1 : 0;
  QPainterPath path;
  path.moveTo(3.5, 6.5 + d);
  path.lineTo(7.5, 6.5 + d);
  path.lineTo(8.5, 8 + d);
  path.lineTo(14.5, 8 + d);
  path.lineTo(14.5, 15 + d);
  path.lineTo(3.5, 15 + d);
  path.closeSubpath();
  p.setPen(QPen(ink, 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  p.drawLine(QPointF(3.5, 10 + d), QPointF(14.5, 10 + d));
  return image;
}

QImage diskKey(const KeyStyle& s, QColor ink) {
  QImage image = key(18, 20, s);
  QPainter p(&image);
  antialiased(p);
  const double d = s.pressed ? 1 : 0;
  p.setPen(QPen(ink, 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(4, 5 + d, 10, 10));
  p.setBrush(ink);
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(6.5, 5 + d, 5, 3.5));
  p.drawRect(QRectF(6, 11 + d, 6, 4));
  return image;
}

QImage recKey(const KeyStyle& s, QColor dot, bool lit) {
  QImage image = key(18, 18, s);
  QPainter p(&image);
  antialiased(p);
  const double d = s.pressed ? 1 : 0;
  if (lit) {
    QRadialGradient glow(9, 9 + d, 8);
    glow.setColorAt(0, QColor(255, 80, 60, 170));
    glow.setColorAt(1, QColor(255, 80, 60, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(9, 9 + d), 8, 8);
  }
  QRadialGradient g(7.8, 7.8 + d, 5);
  g.setColorAt(0, dot.lighter(lit ? 160 : 125));
  g.setColorAt(1, dot);
  p.setPen(QPen(dot.darker(170), 0.8));
  p.setBrush(g);
  p.drawEllipse(QPointF(9, 9 + d), 4.2, 4.2);
  return image;
}

// ---------------------------------------------------------------- LEDs

// A rectangular LED lens in a dark bezel: off is the colour's dark shade,
// on is bright with a hot centre.
QImage led(int w, int h, QColor colour, bool on) {
  QImage image = blank(w, h, QColor(28, 28, 28));
  QPainter p(&image);
  antialiased(p);
  const QRectF lens(1, 1, w - 2, h - 2);
  if (on) {
    QLinearGradient g(0, 1, 0, h - 1);
    g.setColorAt(0, colour.lighter(135));
    g.setColorAt(1, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(lens, 1.5, 1.5);
    QRadialGradient hot(w / 2.0, h / 2.0, w * 0.5);
    hot.setColorAt(0, QColor(255, 255, 255, 150));
    hot.setColorAt(0.6, QColor(255, 255, 255, 30));
    hot.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(hot);
    p.drawRoundedRect(lens, 1.5, 1.5);
  } else {
    const QColor dark = mix(colour, QColor(20, 20, 20), 0.72);
    QLinearGradient g(0, 1, 0, h - 1);
    g.setColorAt(0, dark.lighter(115));
    g.setColorAt(1, dark.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(lens, 1.5, 1.5);
  }
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QColor(255, 255, 255, on ? 140 : 45));
  p.drawLine(2, 1, w - 3, 1);
  return image;
}

// ---------------------------------------------------------------- LCDs

const QColor kLcd(210, 224, 197);
const QColor kLcdInk(39, 39, 39);

// A small backlit window: dark bezel, the LCD colour with a soft shade at
// its upper edge where the bezel overhangs it.
QImage lcd(int w, int h, QColor colour) {
  QImage image = blank(w, h, QColor(40, 40, 40));
  QPainter p(&image);
  QLinearGradient g(0, 1, 0, h - 1);
  g.setColorAt(0, colour.darker(118));
  g.setColorAt(0.25, colour);
  g.setColorAt(1, colour.lighter(104));
  p.fillRect(1, 1, w - 2, h - 2, g);
  p.setPen(QColor(0, 0, 0, 60));
  p.drawLine(1, 1, 1, h - 2);
  p.setPen(QColor(120, 120, 120));
  p.drawLine(0, h - 1, w - 1, h - 1);
  return image;
}

QImage waveIcon(const std::function<double(double)>& wave) {
  QImage image = lcd(42, 22, kLcd);
  QPainter p(&image);
  antialiased(p);
  // A faint centre line, like a scope's graticule.
  p.setPen(QPen(QColor(150, 165, 140), 1, Qt::DotLine));
  p.drawLine(QPointF(4, 11.5), QPointF(38, 11.5));
  QPainterPath path;
  const double left = 5;
  const double right = 37;
  const double mid = 11.5;
  const double amp = 6.5;
  for (int i = 0; i <= 128; ++i) {
    const double t = i / 128.0;
    const QPointF point(left + (right - left) * t, mid - amp * wave(t));
    if (i == 0) {
      path.moveTo(point);
    } else {
      path.lineTo(point);
    }
  }
  p.setPen(QPen(kLcdInk, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  return image;
}

// Two cycles of each LFO shape; the sharp edges are drawn as near-vertical
// segments by sampling finely.
double sineWave(double t) { return std::sin(t * 4 * M_PI); }
double triangleWave(double t) {
  const double phase = std::fmod(t * 2 + 0.25, 1.0);
  return phase < 0.5 ? -1 + 4 * phase : 3 - 4 * phase;
}
double squareWave(double t) {
  const double phase = std::fmod(t * 2, 1.0);
  const double edge = 0.012;
  if (phase < edge) return -1 + 2 * phase / edge;
  if (phase < 0.5) return 1;
  if (phase < 0.5 + edge) return 1 - 2 * (phase - 0.5) / edge;
  return -1;
}
double sawUp(double t) {
  const double phase = std::fmod(t * 2, 1.0);
  return phase > 0.985 ? 1 - 2 * (phase - 0.985) / 0.015 : -1 + 2 * phase / 0.985;
}
double sawDown(double t) { return sawUp(1 - t); }
double randomSteps(double t) {
  static const double levels[] = {0.2, -0.7, 0.9, -0.1, -0.9, 0.6, 0.0, -0.5};
  const double scaled = t * 8;
  const int step = std::min(7, static_cast<int>(scaled));
  const double within = scaled - step;
  const double edge = 0.06;
  if (step > 0 && within < edge) {
    return levels[step - 1] + (levels[step] - levels[step - 1]) * within / edge;
  }
  return levels[step];
}

// ---------------------------------------------------------------- logo

// The emblem's shape: a ring crossed by one cycle of a wave, with the
// letters below. Drawn once in gold for the logo and once in black for
// its mask, so the two always match.
void emblem(QPainter& p, const QBrush& fill, const QPen& pen) {
  antialiased(p);
  const QPointF centre(50, 38);
  QPainterPath ring;
  ring.addEllipse(centre, 32, 32);
  ring.addEllipse(centre, 26, 26);
  QPainterPath wave;
  for (int i = 0; i <= 64; ++i) {
    const double t = i / 64.0;
    const QPointF point(centre.x() - 24 + 48 * t, centre.y() - 12 * std::sin(t * 2 * M_PI));
    if (i == 0) {
      wave.moveTo(point);
    } else {
      wave.lineTo(point);
    }
  }
  QPainterPathStroker stroker;
  stroker.setWidth(5);
  stroker.setCapStyle(Qt::RoundCap);
  stroker.setJoinStyle(Qt::RoundJoin);
  QFont font("DejaVu Sans");
  font.setPixelSize(14);
  font.setBold(true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 3);
  QPainterPath letters;
  letters.addText(0, 0, font, "PEL");
  const QRectF box = letters.boundingRect();
  letters.translate(50 - box.center().x(), 85 - box.bottom());
  // One outline for the whole emblem, so no seam shows where parts meet.
  const QPainterPath shape = ring.united(stroker.createStroke(wave)).united(letters);
  p.setPen(pen);
  p.setBrush(fill);
  p.drawPath(shape);
}

QImage logo() {
  QImage image = blank(100, 88, QColor(196, 197, 198));
  QPainter p(&image);
  QLinearGradient gold(0, 6, 0, 86);
  gold.setColorAt(0, QColor(255, 234, 150));
  gold.setColorAt(0.45, QColor(228, 176, 52));
  gold.setColorAt(0.55, QColor(196, 140, 30));
  gold.setColorAt(1, QColor(250, 208, 100));
  emblem(p, gold, QPen(QColor(120, 82, 12), 1));
  return image;
}

QImage logoMask() {
  QImage image = blank(100, 88, Qt::white);
  QPainter p(&image);
  emblem(p, QBrush(Qt::black), QPen(Qt::black, 1));
  return image;
}

// ---------------------------------------------------------------- panels

struct Box {
  int x, y, w, h;
};

// The sections the front panel's group boxes occupy.
const Box kFrontSections[] = {
    {11, 6, 218, 185},    {241, 135, 370, 43},  {661, 6, 143, 185},   {11, 200, 96, 185},
    {130, 200, 131, 185}, {284, 200, 166, 185}, {473, 200, 108, 185}, {603, 200, 236, 185},
    {11, 394, 227, 185},  {248, 394, 227, 185}, {485, 394, 227, 185}, {731, 394, 108, 185},
};

QImage frontPanel() {
  QImage image = blank(851, 590);
  brushed(image, QColor(196, 197, 198), 3.2, 851590u);
  QPainter p(&image);
  // Darker end strips, as if the panel sat between two side cheeks.
  QLinearGradient left(0, 0, 8, 0);
  left.setColorAt(0, QColor(0, 0, 0, 90));
  left.setColorAt(1, QColor(0, 0, 0, 0));
  p.fillRect(0, 0, 8, 590, left);
  QLinearGradient right(843, 0, 851, 0);
  right.setColorAt(0, QColor(0, 0, 0, 0));
  right.setColorAt(1, QColor(0, 0, 0, 90));
  p.fillRect(843, 0, 8, 590, right);
  // A lighter top edge and a darker bottom edge give the sheet its bend.
  p.setPen(QColor(255, 255, 255, 150));
  p.drawLine(0, 0, 850, 0);
  p.setPen(QColor(0, 0, 0, 110));
  p.drawLine(0, 589, 850, 589);
  // Each section sits on a very slightly raised plate.
  antialiased(p);
  for (const Box& b : kFrontSections) {
    const QRectF r(b.x + 0.5, b.y + 0.5, b.w - 1, b.h - 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 22));
    p.drawRoundedRect(r, 4, 4);
    p.setPen(QPen(QColor(0, 0, 0, 38), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.translated(1, 1), 4, 4);
    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    p.drawRoundedRect(r, 4, 4);
  }
  // Engraved lines between the three rows of sections.
  p.setRenderHint(QPainter::Antialiasing, false);
  groove(p, 11, 839, 195, QColor(110, 110, 112), QColor(236, 236, 236));
  groove(p, 11, 839, 389, QColor(110, 110, 112), QColor(236, 236, 236));
  // The name plate in the free column at the upper right.
  antialiased(p);
  screw(p, 827, 18, 4.5, QColor(235, 235, 235), QColor(130, 130, 132));
  screw(p, 827, 178, 4.5, QColor(235, 235, 235), QColor(130, 130, 132));
  QFont name("DejaVu Sans");
  name.setPixelSize(11);
  name.setBold(true);
  name.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  p.save();
  p.translate(832, 98);
  p.rotate(-90);
  p.setFont(name);
  const QRect textBox(-72, -10, 144, 16);
  p.setPen(QColor(255, 255, 255, 170));
  p.drawText(textBox.translated(0, 1), Qt::AlignCenter, "HALVO CORVENT");
  p.setPen(QColor(58, 58, 62));
  p.drawText(textBox, Qt::AlignCenter, "HALVO CORVENT");
  p.restore();
  // The line below the bottom row.
  QFont small("DejaVu Sans");
  small.setPixelSize(8);
  small.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  p.setFont(small);
  p.setPen(QColor(70, 70, 74));
  p.drawText(QRect(0, 579, 851, 11), Qt::AlignCenter,
             "FOUR-VOICE POLYPHONIC MICROTONAL SYNTHESIZER");
  return image;
}

QImage rearPanel() {
  QImage image = blank(851, 590);
  brushed(image, QColor(36, 37, 40), 2.0, 590851u);
  QPainter p(&image);
  antialiased(p);
  // The chart's plate, slightly lighter than the anodised sheet.
  const QRectF plate(28.5, 28.5, 794, 490);
  p.setPen(QPen(QColor(0, 0, 0, 150), 1));
  p.setBrush(QColor(48, 50, 54));
  p.drawRoundedRect(plate, 6, 6);
  p.setPen(QPen(QColor(255, 255, 255, 28), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(plate.adjusted(1, 1, -1, -1), 5, 5);
  // Screws in the four corners.
  for (const QPointF c : {QPointF(14, 14), QPointF(837, 14), QPointF(14, 576), QPointF(837, 576)}) {
    screw(p, c.x(), c.y(), 5, QColor(150, 150, 155), QColor(55, 55, 60));
  }
  // Ventilation slots either side of the button row.
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 11; ++i) {
    for (const int x0 : {40, 630}) {
      const QRectF slot(x0 + i * 17, 530, 9, 24);
      p.setBrush(QColor(8, 8, 10));
      p.drawRoundedRect(slot, 4, 4);
      p.setBrush(QColor(255, 255, 255, 18));
      p.drawRoundedRect(slot.adjusted(0, 23, 0, 1), 1, 1);
    }
  }
  QFont small("DejaVu Sans");
  small.setPixelSize(9);
  small.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  p.setFont(small);
  p.setPen(QColor(170, 170, 175));
  p.drawText(QRect(0, 562, 851, 16), Qt::AlignCenter,
             "HALVO CORVENT  \u00B7  FOUR-VOICE MICROTONAL SYNTHESIZER");
  return image;
}

QImage shadow(int w, int h) {
  QImage image = blank(w, h);
  for (int y = 0; y < h; ++y) {
    const int alpha = static_cast<int>(120.0 * std::pow(1.0 - y / static_cast<double>(h), 1.6));
    for (int x = 0; x < w; ++x) {
      image.setPixel(x, y, qPremultiply(qRgba(0, 0, 0, alpha)));
    }
  }
  return image;
}

// ---------------------------------------------------------------- cursor

// A pointing hand, 32 x 32 with the tip of the index finger as hot spot.
QImage handCursor() {
  QImage image = blank(32, 32);
  QPainter p(&image);
  antialiased(p);
  QPainterPath hand;
  hand.addRoundedRect(QRectF(11, 2, 5, 15), 2.5, 2.5);    // index finger
  hand.addRoundedRect(QRectF(16, 9, 4.5, 10), 2.2, 2.2);  // middle
  hand.addRoundedRect(QRectF(20.5, 10, 4.5, 10), 2.2, 2.2);
  hand.addRoundedRect(QRectF(25, 11.5, 4, 9), 2, 2);  // little finger
  QPainterPath thumb;
  thumb.moveTo(11.5, 15);
  thumb.cubicTo(8, 12, 4, 13, 5.5, 16);
  thumb.lineTo(11, 24);
  hand.addPath(thumb);
  hand.addRoundedRect(QRectF(10, 15, 19, 14), 4, 4);  // palm
  hand = hand.simplified();
  p.setPen(QPen(Qt::black, 1.3));
  p.setBrush(Qt::white);
  p.drawPath(hand);
  p.setPen(QPen(QColor(0, 0, 0, 140), 0.9));
  p.drawLine(QPointF(16.2, 15), QPointF(16.2, 19));
  p.drawLine(QPointF(20.6, 15.5), QPointF(20.6, 19.5));
  p.drawLine(QPointF(25, 16), QPointF(25, 20));
  image.setText("HotSpotX", "13");
  image.setText("HotSpotY", "2");
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: skingen <resources folder>\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  outputFolder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(outputFolder);

  // LEDs.
  const QColor red(255, 52, 36), green(120, 236, 70), blue(90, 180, 255), purple(200, 120, 255);
  save(led(29, 10, red, false), "Led_OFF.pct", 29, 10);
  save(led(29, 10, red, true), "Led_ON.pct", 29, 10);
  save(led(29, 14, green, false), "Led_OFF_Green_2.pct", 29, 14);
  save(led(29, 14, green, true), "Led_ON_Green_2.pct", 29, 14);
  save(led(29, 14, blue, false), "Led_OFF_Blue.pct", 29, 14);
  save(led(29, 14, blue, true), "Led_ON_Blue.pct", 29, 14);
  save(led(15, 14, purple, false), "Led_OFF_Purple.pct", 15, 14);
  save(led(15, 14, purple, true), "Led_ON_Purple.pct", 15, 14);

  // Keys with captions drawn by the button itself.
  save(key(42, 18, kGreyKey), "BUTTON_42_GRAY_OFF.jpg", 42, 18);
  save(key(42, 18, kGreyPressed), "BUTTON_42_GRAY_PRESSED.jpg", 42, 18);
  save(key(42, 18, kRedKey), "BUTTON_42_RED_ON.jpg", 42, 18);
  save(key(70, 18, kGreyKey), "BUTTON_70_OFF.jpg", 70, 18);
  save(key(70, 18, kGreyPressed), "BUTTON_70_PRESSED.jpg", 70, 18);
  save(key(71, 18, kGreyKey), "BUTTON_71_OFF.jpg", 71, 18);
  save(key(71, 18, kGreyPressed), "BUTTON_71_PRESSED.jpg", 71, 18);

  // Arrow keys.
  const QColor ink(52, 52, 54);
  save(arrowKey(67, 18, kGreyKey, 'r', ink, 2), "ARROW_RIGHT_67.jpg", 67, 18);
  save(arrowKey(67, 18, kGreyPressed, 'r', ink, 2), "ARROW_RIGHT_67_PRESSED.jpg", 67, 18);
  save(arrowKey(67, 18, kGreyKey, 'l', ink, 2), "ARROW_LEFT_67.jpg", 67, 18);
  save(arrowKey(67, 18, kGreyPressed, 'l', ink, 2), "ARROW_LEFT_67_PRESSED.jpg", 67, 18);
  save(arrowKey(42, 18, kGreyKey, 'u', ink), "ARROW_42_UP_OFF.jpg", 42, 18);
  save(arrowKey(42, 18, kGreyPressed, 'u', ink), "ARROWS_42_UP_PRESSED.jpg", 42, 18);
  save(arrowKey(42, 18, kGreyKey, 'd', ink), "ARROW_42_DOWN_OFF.jpg", 42, 18);
  save(arrowKey(42, 18, kGreyPressed, 'd', ink), "ARROWS_42_DOWN_PRESSED.jpg", 42, 18);

  // The program keys beside the display.
  save(arrowKey(18, 20, kDarkKey, 'u', kSymbolLight), "ARROW_UP_18x20.jpg", 18, 20);
  save(arrowKey(18, 20, kDarkPressed, 'u', kSymbolLit), "ARROW_UP_18x20_PRESSED.jpg", 18, 20);
  save(arrowKey(18, 20, kDarkKey, 'u', kSymbolDim), "ARROW_UP_DISABLED.jpg", 18, 20);
  save(arrowKey(18, 20, kDarkKey, 'd', kSymbolLight), "ARROW_DOWN_18x20.jpg", 18, 20);
  save(arrowKey(18, 20, kDarkPressed, 'd', kSymbolLit), "ARROW_DOWN_18x20_PRESSED.jpg", 18, 20);
  save(arrowKey(18, 20, kDarkKey, 'd', kSymbolDim), "ARROW_DOWN_DISABLED.jpg", 18, 20);
  save(folderKey(kDarkKey, kSymbolLight), "FOLDER_18x20.jpg", 18, 20);
  save(folderKey(kDarkPressed, kSymbolLit), "FOLDER_18x20_PRESSED.jpg", 18, 20);
  save(folderKey(kDarkKey, kSymbolDim), "FOLDER_DISABLED.jpg", 18, 20);
  save(diskKey(kDarkKey, kSymbolLight), "DISK_18x20.jpg", 18, 20);
  save(diskKey(kDarkPressed, kSymbolLit), "DISK_18x20_PRESSED.jpg", 18, 20);
  save(diskKey(kDarkKey, kSymbolDim), "DISK_DISABLED.jpg", 18, 20);
  save(recKey(kDarkKey, QColor(120, 30, 26), false), "REC_BUTTON_18x18.jpg", 18, 18);
  save(recKey(kDarkPressed, QColor(255, 48, 32), true), "REC_BUTTON_18x18_ON.jpg", 18, 18);
  save(recKey(kDarkKey, QColor(92, 92, 92), false), "REC_BUTTON_DISABLED.jpg", 18, 18);

  // LCD windows and the LFO waveform icons.
  save(lcd(42, 22, kLcd), "Display_42x22.pict", 42, 22);
  save(lcd(31, 22, kLcd), "Display_31x22.pict", 31, 22);
  save(lcd(31, 22, QColor(250, 196, 96)), "Display_31x22_ON.jpg", 31, 22);
  save(waveIcon(sineWave), "SineWave_Small.jpg", 42, 22);
  save(waveIcon(triangleWave), "TriangleWave_Small.jpg", 42, 22);
  save(waveIcon(squareWave), "SquareWave_Small.jpg", 42, 22);
  save(waveIcon(sawUp), "SawWave1_Small.jpg", 42, 22);
  save(waveIcon(sawDown), "SawWave2_Small.jpg", 42, 22);
  save(waveIcon(randomSteps), "RandomWave_Small.jpg", 42, 22);

  // Logo, panels, shadows.
  save(logo(), "PEL_LOGO_gold.jpg", 100, 88);
  save(logoMask(), "PEL_LOGO_mask.jpg", 100, 88);
  save(frontPanel(), "RivurAvoruMask2.jpg", 851, 590);
  save(rearPanel(), "REARPanel_851.jpg", 851, 590);
  save(shadow(139, 4), "large_editfield_shadow.png", 139, 4);
  save(shadow(31, 4), "small_editdield_shadow.png", 31, 4);

  save(handCursor(), "Cursor_168.png", 32, 32);
  return failures == 0 ? 0 : 1;
}
