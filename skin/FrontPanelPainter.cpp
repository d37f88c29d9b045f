#include "skin/FrontPanelPainter.h"

#include "app/App.h"
#include "platform/Graphics.h"
#include "platform/Slider.h"
#include "platform/Window.h"
#include "skin/SkinPictures.h"
#include "skin/SkinWindowHooks.h"

namespace {

// The scale's grey follows the panel row the slider stands in.
int32_t ScaleBand(int top) {
  if (top <= 200) return 0;
  if (top <= 400) return 1;
  return 2;
}

// The bezel around a display, the buttons below it and the column of
// program buttons to its right, with separators between those buttons.
void PaintDisplayBezel(App& a, platform::Graphics& g, int l, int t, int w, int h) {
  a.DrawRoundBorder(g, l - 4, t - 4, w + 28, h + 29, 0, 0);
  a.DrawVerticalSeparator(g, l + w - 2, t - 1, h + 23, 0);
  a.DrawSeparatorLine(g, l - 2, t + h, w + 2, 0);
  a.DrawSeparatorLine(g, l + w, t + h, 22, 0);
  a.DrawSeparatorLine(g, l + w, t + h - 43, 22, 0);
  for (const int offset : {70, 144, 219, 293}) {
    a.DrawVerticalSeparator(g, l + offset, t + h + 2, 20, 0);
  }
}

enum class Shape { Border, Line, Vertical };
struct Frame {
  Shape shape;
  int x, y, size, height;
};

// The fixed frames around the panel's groups of buttons; the three
// oscillator sections repeat one pattern from their left edges 11, 248, 485.
constexpr Frame kFrames[] = {
    {Shape::Border, 17, 222, 50, 45},   {Shape::Border, 17, 294, 50, 64},
    {Shape::Border, 136, 222, 50, 45},  {Shape::Border, 290, 222, 50, 83},
    {Shape::Border, 290, 307, 50, 51},  {Shape::Line, 292, 333, 46, 0},
    {Shape::Border, 609, 222, 50, 26},  {Shape::Border, 17, 417, 146, 50},
    {Shape::Line, 19, 442, 142, 0},     {Shape::Vertical, 88, 444, 20, 0},
    {Shape::Border, 254, 417, 146, 50}, {Shape::Line, 256, 442, 142, 0},
    {Shape::Vertical, 325, 444, 20, 0}, {Shape::Border, 491, 417, 146, 50},
    {Shape::Line, 493, 442, 142, 0},    {Shape::Vertical, 562, 444, 20, 0},
    {Shape::Border, 29, 470, 50, 102},  {Shape::Border, 266, 470, 50, 102},
    {Shape::Border, 503, 470, 50, 102}, {Shape::Border, 100, 470, 50, 72},
    {Shape::Line, 102, 492, 46, 0},     {Shape::Line, 102, 517, 46, 0},
    {Shape::Border, 337, 470, 50, 72},  {Shape::Line, 339, 492, 46, 0},
    {Shape::Line, 339, 517, 46, 0},     {Shape::Border, 574, 470, 50, 72},
    {Shape::Line, 576, 492, 46, 0},     {Shape::Line, 576, 517, 46, 0},
};
static_assert(sizeof kFrames / sizeof kFrames[0] == 28);

}  // namespace

void PaintFrontPanel(platform::Graphics& g, const platform::Window& window) {
  App& a = app();
  g.DrawPicture(RivurAvoruMask2(), 0, 0);

  // The count is read again at every step.
  for (int i = 0; i < window.ControlCount(); ++i) {
    const platform::Control& c = window.ControlAt(i);
    const int l = c.Left(), t = c.Top(), w = c.Width(), h = c.Height();
    if (dynamic_cast<const platform::Slider*>(&c) != nullptr) {
      // A square slider counts as horizontal.
      a.DrawSliderScale(g, l, t, w, h, w < h, ScaleBand(t));
    } else if (IsDotMatrixDisplay(c)) {
      PaintDisplayBezel(a, g, l, t, w, h);
    }
  }

  for (const Frame& f : kFrames) {
    switch (f.shape) {
      case Shape::Border:
        a.DrawRoundBorder(g, f.x, f.y, f.size, f.height, 0, 0);
        break;
      case Shape::Line:
        a.DrawSeparatorLine(g, f.x, f.y, f.size, 0);
        break;
      case Shape::Vertical:
        a.DrawVerticalSeparator(g, f.x, f.y, f.size, 0);
        break;
    }
  }
}
