// A text label: one line, or wrapped at its width when Multiline; aligned
// left (0), centred (1) or right (2); with its own colour. Raises MouseDown
// (control coordinates; a label without a MouseDown handler lets the click
// pass to what lies behind), MouseEnter and MouseExit.
#pragma once

#include <QColor>
#include <functional>
#include <string>

#include "platform/Control.h"

namespace platform {

class LabelWidget;

class StaticText : public Control {
 public:
  StaticText();

  std::string Text() const;
  void SetText(const std::string& text);
  int TextAlign() const { return align_; }
  void SetTextAlign(int align);
  bool Multiline() const { return multiline_; }
  void SetMultiline(bool on);
  QColor TextColor() const { return color_; }
  void SetTextColor(const QColor& color);

  // The height the text needs when wrapped at the label's width.
  int TextHeightAtWidth() const;

  std::function<bool(int x, int y)> MouseDown;
  std::function<void()> MouseEnter;
  std::function<void()> MouseExit;
  virtual std::optional<bool> Event_MouseDown(int x, int y) {
    if (!MouseDown) return std::nullopt;
    return MouseDown(x, y);
  }
  virtual void Event_MouseEnter() {
    if (MouseEnter) MouseEnter();
  }
  virtual void Event_MouseExit() {
    if (MouseExit) MouseExit();
  }

 private:
  void UpdateAlignment();

  LabelWidget* label_;
  int align_ = 0;
  bool multiline_ = false;
  QColor color_ = Qt::black;
};

}  // namespace platform
