/*
 * Backs TextField with a QLineEdit subclass. The subclass routes keys, focus changes and left
 * clicks to the field's virtual Event_ methods inside runGuarded, and lets QLineEdit's own
 * handling run only for a key or click that was not swallowed. Most properties read and write the
 * QLineEdit directly. LimitText and Alignment also keep the value as given, so their getters
 * return what was set. TextChange comes from textEdited for the user's edits and from SetText
 * itself for changes made in code.
 */
#include "platform/TextField.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "platform/EventDispatch.h"
#include "platform/Keyboard.h"

namespace platform {

class LineEditWidget : public QLineEdit {
 public:
  explicit LineEditWidget(TextField& owner) : owner_(owner) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // The scope lasts until return, covering both the KeyDown call and QLineEdit's own handling.
    const Keyboard::Scope scope(*event);
    const std::string key = keyText(*event);
    // A key whose text is empty never reaches KeyDown and goes straight to QLineEdit.
    const bool swallowed = !key.empty() && runGuardedOr(WorkKind::Key, false,
                                                        [&] { return owner_.Event_KeyDown(key); });
    if (swallowed) {
      event->accept();
      return;
    }
    QLineEdit::keyPressEvent(event);
  }
  void focusInEvent(QFocusEvent* event) override {
    // The default handling runs first, so the widget already has focus when GotFocus runs.
    QLineEdit::focusInEvent(event);
    runGuarded(WorkKind::Focus, [&] { owner_.Event_GotFocus(); });
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    runGuarded(WorkKind::Focus, [&] { owner_.Event_LostFocus(); });
  }
  void mousePressEvent(QMouseEvent* event) override {
    // Only the left button is offered to MouseDown; other buttons go straight to QLineEdit.
    if (event->button() == Qt::LeftButton) {
      const QPoint p = event->position().toPoint();
      if (runGuardedOr(WorkKind::Mouse, false,
                       [&] { return owner_.Event_MouseDown(p.x(), p.y()); })) {
        event->accept();
        return;
      }
    }
    QLineEdit::mousePressEvent(event);
  }

 private:
  TextField& owner_;
};

TextField::TextField() : Control(new LineEditWidget(*this)) {
  edit_ = static_cast<LineEditWidget*>(&Widget());
  // textEdited fires only for the user's edits, not for setText, so SetText raises TextChange
  // itself.
  QObject::connect(edit_, &QLineEdit::textEdited,
                   [this] { runGuarded(WorkKind::Control, [this] { Event_TextChange(); }); });
}

std::string TextField::Text() const { return fromQString(edit_->text()); }

void TextField::SetText(const std::string& text) {
  const QString before = edit_->text();
  {
    // Blocking signals hides this change from anything connected to the widget. The comparison
    // below raises TextChange only on a real change: setting "abc" over "abc" raises none.
    const QSignalBlocker block(edit_);
    edit_->setText(toQString(text));
  }
  if (edit_->text() != before) Event_TextChange();
}

int TextField::TextLength() const { return static_cast<int>(edit_->text().size()); }

int TextField::SelStart() const {
  // With no selection the start is the caret position, and SelLength gives 0.
  return edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
}
void TextField::SetSelStart(int position) { edit_->setCursorPosition(position); }
int TextField::SelLength() const { return edit_->hasSelectedText() ? edit_->selectionLength() : 0; }
// The selection runs from the current SelStart: with the caret at 2, SetSelLength(3) selects
// characters 2 to 4.
void TextField::SetSelLength(int length) { edit_->setSelection(SelStart(), length); }
std::string TextField::SelText() const { return fromQString(edit_->selectedText()); }
void TextField::Copy() { QApplication::clipboard()->setText(edit_->selectedText()); }

void TextField::SetLimitText(int characters) {
  limit_ = characters;
  // A limit of 0 or less becomes 32767, QLineEdit's default maximum length.
  edit_->setMaxLength(characters > 0 ? characters : 32767);
}

bool TextField::ReadOnly() const { return edit_->isReadOnly(); }
void TextField::SetReadOnly(bool on) { edit_->setReadOnly(on); }

void TextField::SetAlignment(int alignment) {
  alignment_ = alignment;
  Qt::Alignment h = Qt::AlignLeft;
  // Values 0, 1 and any other number all mean left; vertical centring is always added.
  if (alignment == 2) h = Qt::AlignHCenter;
  if (alignment == 3) h = Qt::AlignRight;
  edit_->setAlignment(h | Qt::AlignVCenter);
}

bool TextField::Border() const { return edit_->hasFrame(); }
void TextField::SetBorder(bool on) { edit_->setFrame(on); }

void TextField::SetTextColor(const QColor& color) {
  QPalette palette = edit_->palette();
  palette.setColor(QPalette::Text, color);
  edit_->setPalette(palette);
}

void TextField::SetBackColor(const QColor& color) {
  QPalette palette = edit_->palette();
  palette.setColor(QPalette::Base, color);
  edit_->setPalette(palette);
}

void TextField::SetUseFocusRing(bool on) { edit_->setAttribute(Qt::WA_MacShowFocusRect, on); }

}  // namespace platform
