// A one-line text field. Setting Text from code raises TextChange at once
// when the text changes; the user's edits raise it from the event loop.
// KeyDown sees every key first and answers True to swallow it.
#pragma once

#include <QColor>
#include <functional>
#include <string>

#include "platform/Control.h"

namespace platform {

class LineEditWidget;

class TextField : public Control {
 public:
  TextField();

  std::string Text() const;
  void SetText(const std::string& text);
  // The text's length in the units of the selection positions (so that
  // SetSelStart(TextLength()) puts the caret after the last character).
  int TextLength() const;
  // The caret position in characters, and the selection's length.
  int SelStart() const;
  void SetSelStart(int position);
  int SelLength() const;
  void SetSelLength(int length);
  std::string SelText() const;
  // Copies the selection to the clipboard.
  void Copy();
  // At most this many characters (0: no limit).
  int LimitText() const { return limit_; }
  void SetLimitText(int characters);
  bool ReadOnly() const;
  void SetReadOnly(bool on);
  // 0 the default (left), 1 left, 2 centred, 3 right.
  int Alignment() const { return alignment_; }
  void SetAlignment(int alignment);
  bool Border() const;
  void SetBorder(bool on);
  void SetTextColor(const QColor& color);
  void SetBackColor(const QColor& color);
  void SetUseFocusRing(bool on);

  std::function<void()> TextChange;
  std::function<void()> GotFocus;
  std::function<void()> LostFocus;
  std::function<bool(const std::string& key)> KeyDown;
  std::function<bool(int x, int y)> MouseDown;
  virtual void Event_TextChange() {
    if (TextChange) TextChange();
  }
  virtual void Event_GotFocus() {
    if (GotFocus) GotFocus();
  }
  virtual void Event_LostFocus() {
    if (LostFocus) LostFocus();
  }
  virtual bool Event_KeyDown(const std::string& key) { return KeyDown ? KeyDown(key) : false; }
  // True swallows the click (no caret placement, no selection).
  virtual bool Event_MouseDown(int x, int y) { return MouseDown ? MouseDown(x, y) : false; }

 private:
  LineEditWidget* edit_;
  int limit_ = 0;
  int alignment_ = 0;
};

}  // namespace platform
