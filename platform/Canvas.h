// A drawing surface: shows its Backdrop picture, then raises Paint; raises
// the mouse events by the press-drag-release rule of MouseTracker (a
// MouseDown answering True gets MouseDrag at least every 8 ms and one
// MouseUp; False gets neither). A canvas without any MouseDown handling lets
// clicks pass to what lies behind it. Subclasses override the Event_
// methods; the std::function handlers serve plain canvases.
#pragma once

#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Control.h"
#include "platform/Graphics.h"

namespace platform {

class Picture;
class CanvasWidget;

class Canvas : public Control {
 public:
  Canvas();
  ~Canvas() override;

  // The picture drawn first at (0, 0); nullptr for none. Setting it redraws.
  // A backdrop whose pixels (through its mask) are all opaque and that
  // covers the whole canvas hides whatever lies beneath it, which is then
  // not painted when the canvas repaints (the skin's backdrop under the
  // whole panel, for one). Drawing into the backdrop later is seen at the
  // next repaint.
  void SetBackdrop(std::shared_ptr<const Picture> picture);
  const std::shared_ptr<const Picture>& Backdrop() const { return backdrop_; }

  // Whether a click gives the canvas the keyboard focus.
  bool AcceptFocus() const { return acceptFocus_; }
  void SetAcceptFocus(bool on);
  void SetEraseBackground(bool on) { eraseBackground_ = on; }
  bool EraseBackground() const { return eraseBackground_; }
  void SetDoubleBuffer(bool on) { doubleBuffer_ = on; }
  bool DoubleBuffer() const { return doubleBuffer_; }
  void SetUseFocusRing(bool on) { useFocusRing_ = on; }
  bool UseFocusRing() const { return useFocusRing_; }

  // Redraws the whole canvas or a part of it (control coordinates).
  void RefreshRect(int x, int y, int width, int height);

  // A drawing context of the canvas's size for measuring text with the
  // context's own settings. What is drawn through it is not shown (the canvas
  // shows its Backdrop and what Paint draws). The reference stays valid until
  // the canvas changes size.
  Graphics& GraphicsContext();

  std::function<void(Graphics& g)> Paint;
  std::function<bool(int x, int y)> MouseDown;
  std::function<void(int x, int y)> MouseDrag;
  std::function<void(int x, int y)> MouseUp;
  std::function<void()> MouseEnter;
  std::function<void()> MouseExit;
  std::function<void()> GotFocus;
  std::function<void()> LostFocus;

  virtual void Event_Paint(Graphics& g) {
    if (Paint) Paint(g);
  }
  // Answers whether the press is taken; nullopt: not handled here (plain
  // canvas without a MouseDown handler), so the click passes behind.
  virtual std::optional<bool> Event_MouseDown(int x, int y) {
    if (!MouseDown) return std::nullopt;
    return MouseDown(x, y);
  }
  virtual void Event_MouseDrag(int x, int y) {
    if (MouseDrag) MouseDrag(x, y);
  }
  virtual void Event_MouseUp(int x, int y) {
    if (MouseUp) MouseUp(x, y);
  }
  virtual void Event_MouseEnter() {
    if (MouseEnter) MouseEnter();
  }
  virtual void Event_MouseExit() {
    if (MouseExit) MouseExit();
  }
  virtual void Event_GotFocus() {
    if (GotFocus) GotFocus();
  }
  virtual void Event_LostFocus() {
    if (LostFocus) LostFocus();
  }

 protected:
  void BoundsChanged() override;
  void BeforeRepaint() override;

 private:
  // Tells Qt whether the canvas paints every pixel of itself opaquely.
  void UpdateOpacity();

  struct Measuring {
    QImage image;
    QPainter painter;
    std::unique_ptr<Graphics> graphics;
  };

  CanvasWidget* canvas_;
  std::shared_ptr<const Picture> backdrop_;
  std::unique_ptr<Measuring> measuring_;
  bool acceptFocus_ = false;
  bool eraseBackground_ = true;
  bool doubleBuffer_ = false;
  bool useFocusRing_ = true;
};

}  // namespace platform
