// A top-level window over a Qt widget. Top, Left, Width and Height are the
// CONTENT area in screen pixels (below a menu bar, inside any frame), read and
// set through Qt's geometry, never its frame position.
//
// Construction: a subclass's constructor ends with Construct(), which runs
// Layout (the frame settings) and CreateControls (adds the controls; no
// handler runs), then raises each control's Open in creation order and the
// window's own Open, with the window hidden throughout. Exceptions from any
// of these reach the code that builds the window.
#pragma once

#include <QCursor>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Control.h"
#include "platform/Exceptions.h"

class QMenuBar;
class QWidget;
class QEventLoop;

namespace platform {

class Graphics;
class Picture;
class PushButton;
class WindowFrameWidget;
class WindowContentWidget;

enum class WindowKind {
  Document,      // an ordinary window with a title bar
  Floating,      // a utility window that stays above the others; its
                 // ShowModal leaves every other window usable
  MovableModal,  // a dialog with a title bar, meant for ShowModal
  PlainDialog,   // a dialog without a title bar
};

class Window {
 public:
  explicit Window(WindowKind kind = WindowKind::Document);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Runs Layout, CreateControls and the Open events (once).
  void Construct();

  // ----- frame
  WindowKind Kind() const { return kind_; }
  std::string Title() const;
  void SetTitle(const std::string& title);
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);
  void SetBounds(int left, int top, int width, int height);
  bool Resizable() const { return resizable_; }
  void SetResizable(bool on);
  // Size limits of a resizable window (0: none).
  void SetMinimumSize(int width, int height);
  void SetMaximumSize(int width, int height);
  void SetCloseBox(bool on);
  void SetMinimizeBox(bool on);
  void SetMaximizeBox(bool on);
  bool CloseBox() const { return closeBox_; }
  bool MinimizeBox() const { return minimizeBox_; }
  bool MaximizeBox() const { return maximizeBox_; }
  // The picture painted behind every control; nullptr for none.
  void SetBackdrop(std::shared_ptr<const Picture> picture);
  const std::shared_ptr<const Picture>& Backdrop() const { return backdrop_; }
  // The pointer over the window's content; nullopt restores the arrow.
  void SetMouseCursor(const std::optional<QCursor>& cursor);
  // Takes the menu bar and shows it above the content area.
  void SetMenuBar(std::unique_ptr<QMenuBar> bar);
  QMenuBar* MenuBar() const { return menuBar_; }
  // Gives each window, when it is constructed, the menu bar it should show
  // (nullptr: none). The application installs it with its menu bar.
  using MenuBarProvider = std::function<std::unique_ptr<QMenuBar>(const Window&)>;
  static void SetMenuBarProvider(MenuBarProvider provider);

  // ----- showing and closing
  bool Visible() const;
  void SetVisible(bool visible);
  void Show();
  void Hide();
  // Shows the window and runs a nested event loop until the window closes or
  // is hidden; timers and posted events keep running. Application-modal,
  // except for a Floating window, which stays on top and leaves the other
  // windows usable. The window object must outlive the call.
  void ShowModal();
  bool InModalLoop() const { return modalLoop_ != nullptr; }
  // Asks CancelClose (False: not quitting); unless it cancels, hides the
  // window, raises Close and ends a ShowModal. A closed window stays closed.
  void Close();
  bool IsClosed() const { return closed_; }
  bool IsActive() const;
  // Makes the window the active one (tests activate windows explicitly).
  void MakeActive();
  void Refresh();

  // ----- controls
  // Creates a control of class T, adds it under its name above every control
  // created before it, and returns it. A name may be used once.
  template <class T, class... Args>
  T& AddControl(const std::string& name, Args&&... args) {
    auto control = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *control;
    Adopt(std::move(control), name);
    return ref;
  }
  // The control of that name; NilObjectException when there is none.
  Control& ControlByName(const std::string& name) const;
  // The same, as class T; NilObjectException when missing or of another class.
  template <class T>
  T& Find(const std::string& name) const {
    T* typed = dynamic_cast<T*>(&ControlByName(name));
    if (typed == nullptr) throw NilObjectException("control " + name + " is of another kind");
    return *typed;
  }
  bool HasControl(const std::string& name) const;
  int ControlCount() const { return static_cast<int>(controls_.size()); }
  // Control number i in creation order; OutOfBoundsException outside.
  Control& ControlAt(int index) const;

  // ----- events (each virtual Event_ calls the handler of the same name)
  std::function<void()> Open;
  std::function<void()> CloseEvent;  // the Close event (Close() is the method)
  std::function<bool(bool appQuitting)> CancelClose;
  std::function<void()> Activate;
  std::function<void()> Deactivate;
  std::function<void(Graphics& g)> Paint;
  std::function<bool(int x, int y)> MouseDown;
  std::function<void(int x, int y)> MouseDrag;
  std::function<void(int x, int y)> MouseUp;
  std::function<void()> MouseEnter;
  std::function<void()> MouseExit;

  virtual void Event_Open() {
    if (Open) Open();
  }
  virtual void Event_Close() {
    if (CloseEvent) CloseEvent();
  }
  virtual bool Event_CancelClose(bool appQuitting) {
    return CancelClose ? CancelClose(appQuitting) : false;
  }
  virtual void Event_Activate() {
    if (Activate) Activate();
  }
  virtual void Event_Deactivate() {
    if (Deactivate) Deactivate();
  }
  virtual void Event_Paint(Graphics& g) {
    if (Paint) Paint(g);
  }
  // nullopt: no handler (the press is ignored).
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

  // The Qt widgets: the top-level frame and the content area that holds the
  // controls.
  QWidget& Frame() const;
  QWidget& Content() const;

  // Return and Escape press the default and cancel buttons.
  bool PressDefaultButton();
  bool PressCancelButton();

 protected:
  virtual void Layout() {}
  virtual void CreateControls() {}

 private:
  friend class WindowFrameWidget;
  friend class WindowContentWidget;
  void Adopt(std::unique_ptr<Control> control, const std::string& name);
  void ApplyFlags();
  void ApplySize(int width, int height);
  int MenuBarHeight() const;
  void LayoutFrame();
  // Lets every control update what Qt knows of it before a repaint.
  void BeforeRepaint();
  void ActivationChanged(bool active);
  void CloseFromSystem(bool appQuitting);
  void EndModalLoop();
  PushButton* FindButton(bool defaultRole) const;

  WindowKind kind_;
  std::unique_ptr<WindowFrameWidget> frame_;
  WindowContentWidget* content_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  std::vector<std::unique_ptr<Control>> controls_;
  std::shared_ptr<const Picture> backdrop_;
  QEventLoop* modalLoop_ = nullptr;
  bool constructed_ = false;
  bool closed_ = false;
  bool active_ = false;
  bool resizable_ = false;
  bool closeBox_ = true;
  bool minimizeBox_ = true;
  bool maximizeBox_ = false;
  int minWidth_ = 0, minHeight_ = 0, maxWidth_ = 0, maxHeight_ = 0;
};

}  // namespace platform
