/*
 * Wraps a QLabel subclass that forwards left-button presses and pointer crossings to its
 * StaticText owner, and keeps the owner's text, alignment, wrapping and colour on the label. Text
 * is always shown as plain text, never rich text, and its line endings are turned into newlines
 * when it is set.
 */
#include "platform/StaticText.h"

#include <QLabel>
#include <QMouseEvent>

#include "platform/EventDispatch.h"

namespace platform {

class LabelWidget : public QLabel {
 public:
  explicit LabelWidget(StaticText& owner) : owner_(owner) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override { Press(*event); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { Press(*event); }
  void enterEvent(QEnterEvent*) override {
    runGuarded(WorkKind::Crossing, [&] { owner_.Event_MouseEnter(); });
  }
  void leaveEvent(QEvent*) override {
    runGuarded(WorkKind::Crossing, [&] { owner_.Event_MouseExit(); });
  }

 private:
  void Press(QMouseEvent& event) {
    // Other buttons are ignored, so the click goes on to the widget behind.
    if (event.button() != Qt::LeftButton) {
      event.ignore();
      return;
    }
    const QPoint p = event.position().toPoint();
    std::optional<bool> taken;
    runGuarded(WorkKind::Mouse, [&] { taken = owner_.Event_MouseDown(p.x(), p.y()); });
    // A handler's result, true or false, accepts the press; only a missing handler (nullopt)
    // leaves the press ignored, so it passes behind.
    event.setAccepted(taken.has_value());
  }

  StaticText& owner_;
};

StaticText::StaticText() : Control(new LabelWidget(*this)) {
  label_ = static_cast<LabelWidget*>(&Widget());
  label_->setTextFormat(Qt::PlainText);
  label_->setFocusPolicy(Qt::NoFocus);
  SetTextColor(color_);
  UpdateAlignment();
}

std::string StaticText::Text() const { return fromQString(label_->text()); }

void StaticText::SetText(const std::string& text) {
  QString q = toQString(text);
  // CRLF comes first, then a lone CR; the other order would turn each CRLF into two newlines.
  q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  label_->setText(q);
}

void StaticText::SetTextAlign(int align) {
  align_ = align;
  UpdateAlignment();
}

void StaticText::SetMultiline(bool on) {
  multiline_ = on;
  label_->setWordWrap(on);
}

void StaticText::SetTextColor(const QColor& color) {
  color_ = color;
  QPalette palette = label_->palette();
  palette.setColor(QPalette::WindowText, color);
  // Disabled text keeps the same hue, lightened through QColor::lighter(160).
  palette.setColor(QPalette::Disabled, QPalette::WindowText, color.lighter(160));
  label_->setPalette(palette);
}

void StaticText::UpdateAlignment() {
  Qt::Alignment h = Qt::AlignLeft;
  // Any align value other than 1 or 2 falls back to left; the text always sits at the top.
  if (align_ == 1) h = Qt::AlignHCenter;
  if (align_ == 2) h = Qt::AlignRight;
  label_->setAlignment(h | Qt::AlignTop);
}

int StaticText::TextHeightAtWidth() const {
  const QFontMetrics metrics(label_->font());
  const int flags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
  // The 1,000,000-pixel-tall box leaves the height effectively unbounded; the width is at least 1,
  // so a zero-width label still gives a valid box.
  return metrics.boundingRect(QRect(0, 0, std::max(1, Width()), 1000000), flags, label_->text())
      .height();
}

}  // namespace platform
