/*
 * Owns a control's widget and keeps its rectangle in window coordinates: getters add the
 * container's offset and SetBounds subtracts it, so a control inside a group box answers the same
 * coordinates as one on the window. The font is rebuilt from the application default whenever a
 * font attribute changes. Window attaches the control, parenting its widget to the window content;
 * visibility is stored until then.
 */
#include "platform/Control.h"

#include <QApplication>
#include <QFont>

#include "platform/Exceptions.h"
#include "platform/GroupBox.h"
#include "platform/WidgetCatchUp.h"
#include "platform/Window.h"

namespace platform {

QString toQString(const std::string& text) { return QString::fromStdString(text); }
std::string fromQString(const QString& text) { return text.toStdString(); }

Control::Control(QWidget* widget) : widget_(widget) { UpdateFont(); }

// QPointer is null if Qt already deleted the widget with its parent, and deleting null does
// nothing.
Control::~Control() { delete widget_.data(); }

Window& Control::ParentWindow() const {
  if (window_ == nullptr) throw NilObjectException("control " + name_ + " has no window");
  return *window_;
}

void Control::Attach(Window& window, std::string name) {
  window_ = &window;
  name_ = std::move(name);
  widget_->setParent(&window.Content());
  widget_->setVisible(visible_);
  // Raising on each attach stacks a control above the ones added before it.
  widget_->raise();
}

void Control::SetContainer(GroupBox* box) {
  if (box == container_) return;
  if (window_ == nullptr) throw NilObjectException("control " + name_ + " has no window");
  if (static_cast<const Control*>(box) == this) {
    throw RuntimeException("a group box cannot contain itself");
  }
  // The rectangle is read in window coordinates before reparenting and set again after it. A
  // control at (50,40) moved into a box at (30,20) sits at (20,20) inside the box.
  const QRect r(Left(), Top(), Width(), Height());
  container_ = box;
  widget_->setParent(box != nullptr ? &box->Widget() : &window_->Content());
  widget_->setVisible(visible_);
  widget_->raise();
  SetBounds(r.left(), r.top(), r.width(), r.height());
}

// The container's Left is itself in window coordinates, so nested boxes add up.
int Control::Left() const { return widget_->x() + (container_ ? container_->Left() : 0); }
int Control::Top() const { return widget_->y() + (container_ ? container_->Top() : 0); }
int Control::Width() const { return widget_->width(); }
int Control::Height() const { return widget_->height(); }

void Control::SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
void Control::SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
void Control::SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
void Control::SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

void Control::SetBounds(int left, int top, int width, int height) {
  const int dx = container_ ? container_->Left() : 0;
  const int dy = container_ ? container_->Top() : 0;
  // Negative sizes become 0.
  widget_->setGeometry(left - dx, top - dy, std::max(0, width), std::max(0, height));
  BoundsChanged();
}

// WA_ForceDisabled reflects the control's own setting only, not a disabled parent.
bool Control::Enabled() const { return !widget_->testAttribute(Qt::WA_ForceDisabled); }
void Control::SetEnabled(bool enabled) { widget_->setEnabled(enabled); }

bool Control::Visible() const { return visible_; }
void Control::SetVisible(bool visible) {
  visible_ = visible;
  // Before the control has a window its widget has no parent, and showing it
  // would make it a window of its own.
  if (window_ != nullptr) widget_->setVisible(visible);
}

std::string Control::HelpTag() const { return fromQString(widget_->toolTip()); }
void Control::SetHelpTag(const std::string& text) { widget_->setToolTip(toQString(text)); }

void Control::SetTextFont(const std::string& family) {
  textFont_ = family;
  UpdateFont();
}
void Control::SetTextSize(double pixels) {
  textSize_ = pixels;
  UpdateFont();
}
void Control::SetBold(bool on) {
  bold_ = on;
  UpdateFont();
}
void Control::SetItalic(bool on) {
  italic_ = on;
  UpdateFont();
}
void Control::SetUnderline(bool on) {
  underline_ = on;
  UpdateFont();
}

void Control::UpdateFont() {
  // Every attribute is set explicitly, so a group box's own caption size never
  // leaks into the controls inside it through Qt's font inheritance.
  const QFont base = QApplication::font();
  QFont font(base);
  font.setFamily(textFont_.empty() || textFont_ == "System" ? base.family() : toQString(textFont_));
  if (textSize_ > 0) {
    // Rounds to the nearest pixel: 11.6 becomes 12.
    font.setPixelSize(static_cast<int>(textSize_ + 0.5));
  } else if (base.pixelSize() > 0) {
    font.setPixelSize(base.pixelSize());
  } else {
    // A default font given in points keeps its point size.
    font.setPointSizeF(base.pointSizeF());
  }
  font.setBold(bold_);
  font.setItalic(italic_);
  font.setUnderline(underline_);
  ApplyFont(font);
}

void Control::ApplyFont(const QFont& font) { widget_->setFont(font); }

void Control::SetTabStop(bool on) {
  tabStop_ = on;
  const Qt::FocusPolicy policy = widget_->focusPolicy();
  // Only a widget that takes the focus at all is promoted; a NoFocus widget stays without focus.
  if (on) {
    if (policy != Qt::NoFocus) widget_->setFocusPolicy(Qt::StrongFocus);
  } else if (policy & Qt::TabFocus) {
    // Turning tab stops off keeps click focus.
    widget_->setFocusPolicy(Qt::ClickFocus);
  }
}

void Control::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }
bool Control::HasFocus() const { return widget_->hasFocus(); }

void Control::SetMouseCursor(const std::optional<QCursor>& cursor) {
  CatchUpCursor(*widget_, cursor);
}

void Control::Refresh(bool eraseBackground) {
  (void)eraseBackground;
  widget_->update();
}

}  // namespace platform
