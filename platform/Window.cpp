/*
 * Implements Window as a top-level frame widget, which takes the title bar, menu bar, keys, close
 * box and activation, over a content widget placed just below the menu bar. The geometry setters
 * take content-area values and turn them into frame geometry by moving up and growing by the menu
 * bar's height. Closing always goes through Close, which asks CancelClose and then hides the
 * window and ends any modal loop. A list of live windows lets one window's activation deactivate
 * the previous front window first.
 */
#include "platform/Window.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/EngineLock.h"
#include "platform/EventDispatch.h"
#include "platform/Graphics.h"
#include "platform/MouseSurface.h"
#include "platform/Picture.h"
#include "platform/PushButton.h"
#include "platform/WidgetCatchUp.h"

namespace platform {
namespace {

// Every live window, so that an activation can first deactivate the window
// that loses the front (Qt reports the new active window first).
std::vector<Window*>& liveWindows() {
  // Filled by each Window constructor and emptied of it by its destructor.
  static std::vector<Window*> windows;
  return windows;
}

// Shared by every window: set by SetMenuBarProvider and read once per window in Construct.
Window::MenuBarProvider& menuBarProvider() {
  static Window::MenuBarProvider provider;
  return provider;
}

}  // namespace

// The top-level widget: title bar, menu bar, activation, the close box and
// the Return and Escape keys.
class WindowFrameWidget : public QWidget {
 public:
  explicit WindowFrameWidget(Window& owner) : owner_(owner) {}

 protected:
  bool event(QEvent* event) override {
    // Qt sends the window one request per repaint of its changed parts.
    if (event->type() == QEvent::UpdateRequest) owner_.BeforeRepaint();
    return QWidget::event(event);
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    owner_.LayoutFrame();
  }
  void closeEvent(QCloseEvent* event) override {
    // The window decides itself whether and how it closes.
    event->ignore();
    owner_.CloseFromSystem(false);
  }
  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) owner_.ActivationChanged(isActiveWindow());
  }
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    bool taken = false;
    // Only bare keys count; the keypad's Enter arrives with KeypadModifier. A key that no button
    // takes goes on to Qt's own handling.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
      if (key == Qt::Key_Return || key == Qt::Key_Enter) taken = owner_.PressDefaultButton();
      if (key == Qt::Key_Escape) taken = owner_.PressCancelButton();
    }
    if (taken) {
      event->accept();
    } else {
      QWidget::keyPressEvent(event);
    }
  }
  void hideEvent(QHideEvent* event) override {
    QWidget::hideEvent(event);
    // Hides from the window system, such as a minimize, leave a modal loop running; only a hide
    // the program asks for ends it.
    if (!event->spontaneous()) owner_.EndModalLoop();
  }

 private:
  Window& owner_;
};

// The content area: the backdrop, the window's Paint and its mouse events.
class WindowContentWidget : public MouseSurface<Window> {
 public:
  using MouseSurface::MouseSurface;
};

Window::Window(WindowKind kind) : kind_(kind), frame_(std::make_unique<WindowFrameWidget>(*this)) {
  content_ = new WindowContentWidget(*this, frame_.get());
  // frame_ owns the frame, so Qt must not delete it when it closes.
  frame_->setAttribute(Qt::WA_DeleteOnClose, false);
  ApplyFlags();
  // A new window starts with a 100 by 100 content area.
  ApplySize(100, 100);
  liveWindows().push_back(this);
}

Window::~Window() {
  auto& windows = liveWindows();
  windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
  // Quits any nested loop still running for this window.
  EndModalLoop();
  // Later controls may stand in earlier group boxes: release in reverse.
  while (!controls_.empty()) controls_.pop_back();
}

void Window::BeforeRepaint() {
  for (const auto& control : controls_) control->BeforeRepaint();
}

void Window::Construct() {
  if (constructed_) return;
  constructed_ = true;
  if (menuBarProvider()) {
    if (auto bar = menuBarProvider()(*this)) SetMenuBar(std::move(bar));
  }
  // Layout runs before CreateControls, then each control's Open in creation order and the window's
  // Open last. The loop indexes controls_ and reads its size each round, so a control added by an
  // Open handler neither breaks it and also gets its Open.
  Layout();
  CreateControls();
  for (std::size_t i = 0; i < controls_.size(); ++i) controls_[i]->Event_Open();
  Event_Open();
}

// ----- frame

std::string Window::Title() const { return fromQString(frame_->windowTitle()); }
void Window::SetTitle(const std::string& title) { frame_->setWindowTitle(toQString(title)); }

int Window::MenuBarHeight() const {
  // A hidden menu bar takes no height.
  return menuBar_ != nullptr && !menuBar_->isHidden() ? menuBar_->sizeHint().height() : 0;
}

int Window::Left() const { return frame_->geometry().x(); }
// With the frame at y = 50 and a 22-pixel menu bar, Top is 72.
int Window::Top() const { return frame_->geometry().y() + MenuBarHeight(); }
int Window::Width() const { return content_->width(); }
int Window::Height() const { return content_->height(); }

void Window::SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
void Window::SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
void Window::SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
void Window::SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

void Window::SetBounds(int left, int top, int width, int height) {
  ApplySize(width, height);
  const int bar = MenuBarHeight();
  // Width() and Height() give the sizes after ApplySize's clamping. SetBounds(100, 72, 300, 200)
  // with a 22-pixel bar puts the frame at (100, 50) with a size of 300 by 222.
  frame_->setGeometry(left, top - bar, Width(), Height() + bar);
  LayoutFrame();
}

void Window::ApplySize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  const int bar = MenuBarHeight();
  if (resizable_) {
    // A limit of 0 means none; the menu bar is added only to a height limit that is set.
    frame_->setMinimumSize(minWidth_, minHeight_ > 0 ? minHeight_ + bar : 0);
    frame_->setMaximumSize(maxWidth_ > 0 ? maxWidth_ : QWIDGETSIZE_MAX,
                           maxHeight_ > 0 ? maxHeight_ + bar : QWIDGETSIZE_MAX);
  } else {
    // A fixed window's frame is fixed to the content size plus the bar.
    frame_->setFixedSize(width, height + bar);
  }
  const QRect g = frame_->geometry();
  // Keeps the frame's position and sets its size to the content plus the bar.
  frame_->setGeometry(g.x(), g.y(), width, height + bar);
  content_->setGeometry(0, bar, width, height);
}

void Window::LayoutFrame() {
  const int bar = MenuBarHeight();
  if (menuBar_ != nullptr) menuBar_->setGeometry(0, 0, frame_->width(), bar);
  // The content fills the frame below the bar, never with a negative height.
  content_->setGeometry(0, bar, frame_->width(), std::max(0, frame_->height() - bar));
}

void Window::SetResizable(bool on) {
  resizable_ = on;
  // Size limits are applied again because they depend on whether the window is resizable.
  ApplySize(Width(), Height());
}

void Window::SetMinimumSize(int width, int height) {
  minWidth_ = width;
  minHeight_ = height;
  ApplySize(Width(), Height());
}

void Window::SetMaximumSize(int width, int height) {
  maxWidth_ = width;
  maxHeight_ = height;
  ApplySize(Width(), Height());
}

void Window::SetCloseBox(bool on) {
  closeBox_ = on;
  ApplyFlags();
}
void Window::SetMinimizeBox(bool on) {
  minimizeBox_ = on;
  ApplyFlags();
}
void Window::SetMaximizeBox(bool on) {
  maximizeBox_ = on;
  ApplyFlags();
}

void Window::ApplyFlags() {
  Qt::WindowFlags flags;
  switch (kind_) {
    case WindowKind::Document:
      flags = Qt::Window;
      break;
    case WindowKind::Floating:
      flags = Qt::Tool | Qt::WindowStaysOnTopHint;
      break;
    case WindowKind::MovableModal:
      flags = Qt::Dialog;
      break;
    case WindowKind::PlainDialog:
      flags = Qt::Dialog | Qt::FramelessWindowHint;
      break;
  }
  flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (closeBox_) flags |= Qt::WindowCloseButtonHint;
  if (minimizeBox_) flags |= Qt::WindowMinimizeButtonHint;
  // The maximize box is shown only on a resizable window.
  if (maximizeBox_ && resizable_) flags |= Qt::WindowMaximizeButtonHint;
  const bool visible = frame_->isVisible();
  const QRect g = frame_->geometry();
  frame_->setWindowFlags(flags);
  // Puts back the geometry saved before the flags changed.
  frame_->setGeometry(g);
  if (visible) frame_->show();  // changing the flags hides a window
}

void Window::SetBackdrop(std::shared_ptr<const Picture> picture) {
  backdrop_ = std::move(picture);
  content_->update();
}

void Window::SetMouseCursor(const std::optional<QCursor>& cursor) {
  // The cursor is applied after the handlers through CatchUpCursor.
  CatchUpCursor(*content_, cursor);
}

void Window::SetMenuBar(std::unique_ptr<QMenuBar> bar) {
  // The content rectangle is saved before the bar changes, so the content keeps its place and size
  // on screen and the frame grows or shrinks by the bar.
  const QRect content(Left(), Top(), Width(), Height());
  // The window owns the old bar through this raw pointer and deletes it here.
  delete menuBar_;
  menuBar_ = bar.release();
  if (menuBar_ != nullptr) {
    menuBar_->setParent(frame_.get());
    menuBar_->show();
  }
  SetBounds(content.x(), content.y(), content.width(), content.height());
}

void Window::SetMenuBarProvider(MenuBarProvider provider) {
  menuBarProvider() = std::move(provider);
}

QWidget& Window::Frame() const { return *frame_; }
QWidget& Window::Content() const { return *content_; }

// ----- showing and closing

bool Window::Visible() const { return frame_->isVisible(); }

void Window::SetVisible(bool visible) {
  if (visible) {
    Show();
  } else {
    Hide();
  }
}

void Window::Show() {
  if (closed_) return;
  frame_->show();
  // The offscreen platform of the tests has no stacking order to change.
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) frame_->raise();
  frame_->activateWindow();
}

void Window::Hide() {
  frame_->hide();
  EndModalLoop();
}

void Window::ShowModal() {
  if (closed_) return;
  // A second ShowModal on the same window while its loop runs throws.
  if (modalLoop_ != nullptr) throw RuntimeException("the window is shown modally already");
  // Showing the window and its loop: the program's handlers inside take the
  // lock for themselves.
  const EngineLock::NestedLoop nested;
  // A Floating window stays non-modal; modality is set only when it is not application-modal
  // already.
  if (kind_ != WindowKind::Floating && frame_->windowModality() != Qt::ApplicationModal) {
    // Modality can only change while the window is hidden.
    const bool wasVisible = frame_->isVisible();
    // Show below makes the hidden window visible again.
    if (wasVisible) frame_->hide();
    frame_->setWindowModality(Qt::ApplicationModal);
  }
  QEventLoop loop;
  // The pointer to the stack loop is cleared by Reset on every way out, an exception included.
  modalLoop_ = &loop;
  struct Reset {
    Window& w;
    ~Reset() {
      w.modalLoop_ = nullptr;
      // A later plain Show must not be modal.
      if (!w.frame_->isVisible()) w.frame_->setWindowModality(Qt::NonModal);
    }
  } reset{*this};
  Show();
  // No loop starts when the window was closed or did not show. Hide, Close, a program hide, or the
  // destructor end it through EndModalLoop.
  if (!closed_ && frame_->isVisible()) loop.exec(QEventLoop::AllEvents);
}

void Window::EndModalLoop() {
  if (modalLoop_ != nullptr) modalLoop_->quit();
}

void Window::Close() {
  if (closed_) return;
  // When CancelClose returns true, nothing changes and the window is not marked closed.
  if (Event_CancelClose(false)) return;
  // Setting closed_ first makes a nested Close return at once and keeps Show and ShowModal from
  // reopening the window.
  closed_ = true;
  // Whatever the Close handler does, the window goes and ShowModal returns.
  struct Finish {
    Window& w;
    ~Finish() {
      w.frame_->hide();
      w.EndModalLoop();
    }
  } finish{*this};
  Event_Close();
}

void Window::CloseFromSystem(bool appQuitting) {
  (void)appQuitting;
  runGuarded(WorkKind::Window, [&] { Close(); });
}

bool Window::IsActive() const { return frame_->isActiveWindow(); }

void Window::MakeActive() { frame_->activateWindow(); }

void Window::ActivationChanged(bool active) {
  // A repeated report of the same state does nothing.
  if (active == active_) return;
  if (active) {
    // Qt reports the new active window first, so the previous one gets its Deactivate before this
    // one's Activate.
    for (Window* other : liveWindows()) {
      if (other != this && other->active_) other->ActivationChanged(false);
    }
  }
  active_ = active;
  runGuarded(WorkKind::Activation, [&] {
    if (active) {
      Event_Activate();
    } else {
      Event_Deactivate();
    }
  });
}

void Window::Refresh() { content_->update(); }

// ----- controls

void Window::Adopt(std::unique_ptr<Control> control, const std::string& name) {
  if (name.empty()) throw RuntimeException("a control needs a name");
  // Both checks come before Attach, so a rejected control is never attached to the window.
  if (HasControl(name)) throw RuntimeException("a control named " + name + " exists already");
  Control* previous = controls_.empty() ? nullptr : controls_.back().get();
  control->Attach(*this, name);
  // Tab order follows creation order.
  if (previous != nullptr) QWidget::setTabOrder(&previous->Widget(), &control->Widget());
  controls_.push_back(std::move(control));
}

Control& Window::ControlByName(const std::string& name) const {
  for (const auto& control : controls_) {
    if (control->Name() == name) return *control;
  }
  // No match throws rather than returning null.
  throw NilObjectException("no control named " + name);
}

bool Window::HasControl(const std::string& name) const {
  return std::any_of(controls_.begin(), controls_.end(),
                     [&](const auto& control) { return control->Name() == name; });
}

Control& Window::ControlAt(int index) const {
  if (index < 0 || index >= ControlCount()) {
    throw OutOfBoundsException("control index " + std::to_string(index));
  }
  return *controls_[static_cast<std::size_t>(index)];
}

PushButton* Window::FindButton(bool defaultRole) const {
  for (const auto& control : controls_) {
    auto* button = dynamic_cast<PushButton*>(control.get());
    // Disabled or hidden buttons are passed over; the first remaining one in creation order with
    // the role wins.
    if (button == nullptr || !button->Enabled() || !button->Visible()) continue;
    if (defaultRole ? button->Default() : button->Cancel()) return button;
  }
  return nullptr;
}

bool Window::PressDefaultButton() {
  PushButton* button = FindButton(true);
  if (button == nullptr) return false;
  button->Click();
  return true;
}

bool Window::PressCancelButton() {
  PushButton* button = FindButton(false);
  if (button == nullptr) return false;
  button->Click();
  return true;
}

}  // namespace platform
