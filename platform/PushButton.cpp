/*
 * Wraps a QPushButton. Qt's clicked signal runs Action inside runGuarded, and Click presses the
 * real widget only while the button is enabled, so it takes the same path. The default flag is
 * also kept apart from the widget.
 */
#include "platform/PushButton.h"

#include <QPushButton>

#include "platform/EventDispatch.h"

namespace platform {

PushButton::PushButton() : Control(new QPushButton), button_(static_cast<QPushButton*>(&Widget())) {
  QObject::connect(button_, &QPushButton::clicked,
                   [this] { runGuarded(WorkKind::Control, [this] { Event_Action(); }); });
}

std::string PushButton::Caption() const { return fromQString(button_->text()); }
void PushButton::SetCaption(const std::string& caption) { button_->setText(toQString(caption)); }

void PushButton::SetDefault(bool on) {
  default_ = on;
  // `default_` is what Default() reports.
  button_->setDefault(on);  // the look only: the window handles Return itself
}

void PushButton::Click() {
  if (Enabled()) button_->click();
}

}  // namespace platform
