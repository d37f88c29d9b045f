/*
 * Gives a control a captioned frame whose caption is the widget's title, converted between
 * std::string and QString; the box never takes focus.
 */
#include "platform/GroupBox.h"

#include "platform/GroupBoxWidget.h"

namespace platform {

GroupBox::GroupBox() : Control(new GroupBoxWidget), box_(static_cast<QGroupBox*>(&Widget())) {
  box_->setFocusPolicy(Qt::NoFocus);
}

std::string GroupBox::Caption() const { return fromQString(box_->title()); }
void GroupBox::SetCaption(const std::string& caption) { box_->setTitle(toQString(caption)); }

}  // namespace platform
