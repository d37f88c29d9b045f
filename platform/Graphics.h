// A drawing context over a QPainter, drawing the way QuickDraw draws: no
// antialiasing, pens of whole pixels that hang below and to the right of
// the line they trace, and outlines inside their rectangle (an outline of
// w x h covers exactly the pixels x..x+w-1, y..y+h-1; a line includes both
// end points). Text keeps its usual smoothing.
//
// The context keeps its own settings (colour, pen, text) and applies them
// to the painter at every drawing call, so the painter may be ended and
// begun again between calls (a picture does that whenever its image is
// read) without losing them.
#pragma once

#include <QColor>
#include <QFont>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;
class QImage;

namespace platform {

class Picture;

class Graphics {
 public:
  // The painter must outlive this object; width and height are the
  // drawable area in pixels.
  Graphics(QPainter& painter, int width, int height);
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;
  ~Graphics();

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The painter, ready to draw on (for drawing beyond what this class offers).
  QPainter& Painter();

  // Colour of every following drawing call; black at first.
  const QColor& ForeColor() const { return foreColor_; }
  void SetForeColor(const QColor& color) { foreColor_ = color; }

  // The pen's size in pixels, 1 by 1 at first (values below 1 count as 1).
  int PenWidth() const { return penWidth_; }
  void SetPenWidth(int width) { penWidth_ = width < 1 ? 1 : width; }
  int PenHeight() const { return penHeight_; }
  void SetPenHeight(int height) { penHeight_ = height < 1 ? 1 : height; }

  // Shapes. An empty or negative width or height draws nothing.
  void FillRect(int x, int y, int width, int height);
  void DrawRect(int x, int y, int width, int height);
  // Fills with white, the background colour.
  void ClearRect(int x, int y, int width, int height);
  void DrawLine(int x1, int y1, int x2, int y2);
  // Corners are quarters of an oval of ovalWidth x ovalHeight.
  void DrawRoundRect(int x, int y, int width, int height, int ovalWidth, int ovalHeight);
  void FillRoundRect(int x, int y, int width, int height, int ovalWidth, int ovalHeight);
  void DrawOval(int x, int y, int width, int height);
  void FillOval(int x, int y, int width, int height);

  // Draws the picture (honouring its mask and alpha) with its top-left
  // corner at (x, y). A destination size below 0 means the picture's own
  // size; a source size below 0 means to the picture's right or bottom
  // edge. Sizes that differ scale without smoothing. No picture draws
  // nothing.
  void DrawPicture(const Picture* picture, int x, int y, int destWidth = -1, int destHeight = -1,
                   int sourceX = 0, int sourceY = 0, int sourceWidth = -1, int sourceHeight = -1);
  void DrawPicture(const std::shared_ptr<Picture>& picture, int x, int y, int destWidth = -1,
                   int destHeight = -1, int sourceX = 0, int sourceY = 0, int sourceWidth = -1,
                   int sourceHeight = -1) {
    DrawPicture(picture.get(), x, y, destWidth, destHeight, sourceX, sourceY, sourceWidth,
                sourceHeight);
  }
  void DrawPicture(const Picture& picture, int x, int y, int destWidth = -1, int destHeight = -1,
                   int sourceX = 0, int sourceY = 0, int sourceWidth = -1, int sourceHeight = -1) {
    DrawPicture(&picture, x, y, destWidth, destHeight, sourceX, sourceY, sourceWidth, sourceHeight);
  }

  // Text (UTF-8). y is the baseline of the first line. Line breaks ("\n",
  // "\r\n", "\r") start new lines; a wrap width above 0 also breaks lines
  // at spaces (or inside a word too long for a line) so that no line is
  // wider. Lines lie TextHeight apart.
  void DrawString(const std::string& text, int x, int y, int wrapWidth = 0);
  // Width of the widest line.
  int StringWidth(const std::string& text);
  // Height of the text wrapped at wrapWidth (0: no wrapping): its number of
  // lines times TextHeight; an empty text is one line.
  int StringHeight(const std::string& text, int wrapWidth);
  // Distance between two lines' baselines, and from the top of a line to
  // its baseline, for the current text settings.
  int TextHeight();
  int TextAscent();

  // Text settings. The font family by name: "System" (or empty) is the
  // application's default family; any other is resolved by fontconfig,
  // falling back to a similar family. Size in pixels; 0 is the default 12.
  const std::string& TextFont() const { return textFont_; }
  void SetTextFont(const std::string& family);
  double TextSize() const { return textSize_; }
  void SetTextSize(double pixels);
  bool Bold() const { return bold_; }
  void SetBold(bool on);
  bool Italic() const { return italic_; }
  void SetItalic(bool on);
  bool Underline() const { return underline_; }
  void SetUnderline(bool on);

  // One pixel. Reading works on pictures (a window gives white); outside
  // the area reading gives white and writing does nothing.
  QColor Pixel(int x, int y);
  void SetPixel(int x, int y, const QColor& color);

  // The font the text settings select.
  const QFont& Font();

 private:
  friend class Picture;
  // Called before every drawing call; a picture uses it to begin painting
  // on its image again after the image was read.
  void SetPrepare(std::function<void()> prepare) { prepare_ = std::move(prepare); }
  // The painter, made ready; nullptr when it cannot paint (an empty image).
  QPainter* Ready();
  void FillSpans(int x, int y, const std::vector<std::pair<int, int>>& spans);
  void FillRectColor(int x, int y, int width, int height, const QColor& color);
  std::vector<std::string> LayoutLines(const std::string& text, int wrapWidth);

  QPainter& painter_;
  int width_;
  int height_;
  std::function<void()> prepare_;

  QColor foreColor_{0, 0, 0};
  int penWidth_ = 1;
  int penHeight_ = 1;

  std::string textFont_ = "System";
  double textSize_ = 0;
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
  QFont font_;
  bool fontDirty_ = true;
};

}  // namespace platform
