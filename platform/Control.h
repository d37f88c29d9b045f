// The base of every control that a window holds: its name, its rectangle in
// WINDOW coordinates (also for a control inside a group box), enabled and
// visible state, help tag, font and the Open event.
//
// A control is created on its own (default constructor) and then handed to
// its window with Window::AddControl, which gives it its name, parents its
// widget and places it above every control created before it (creation order
// is stacking order and tab order).
#pragma once

#include <QCursor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

namespace platform {

class Window;
class GroupBox;

class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  // The window that holds the control; throws NilObjectException before the
  // control is added to one.
  Window& ParentWindow() const;
  // The group box the control stands in, or nullptr for the window itself.
  GroupBox* Container() const { return container_; }
  // Moves the control into a group box (or back onto the window with
  // nullptr), keeping its window coordinates.
  void SetContainer(GroupBox* box);

  // Position in window coordinates, size in pixels.
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);
  void SetBounds(int left, int top, int width, int height);

  bool Enabled() const;
  void SetEnabled(bool enabled);
  // The control's own Visible setting (a visible control of a hidden window
  // answers True).
  bool Visible() const;
  void SetVisible(bool visible);

  std::string HelpTag() const;
  void SetHelpTag(const std::string& text);

  // Fonts: "System" (or empty) is the application's default family; sizes are
  // pixels (the Mac's 72 dpi), 0 keeps the application's default size.
  const std::string& TextFont() const { return textFont_; }
  void SetTextFont(const std::string& family);
  double TextSize() const { return textSize_; }
  void SetTextSize(double pixels);
  // Kept for the layout code; every unit here is the pixel.
  int TextUnit() const { return textUnit_; }
  void SetTextUnit(int unit) { textUnit_ = unit; }
  bool Bold() const { return bold_; }
  void SetBold(bool on);
  bool Italic() const { return italic_; }
  void SetItalic(bool on);
  bool Underline() const { return underline_; }
  void SetUnderline(bool on);

  // Whether the Tab key stops on the control (it may still take the focus
  // by a click where its kind does).
  void SetTabStop(bool on);
  bool TabStop() const { return tabStop_; }
  void SetFocus();
  bool HasFocus() const;

  // The control's own pointer; nullopt restores the inherited one.
  void SetMouseCursor(const std::optional<QCursor>& cursor);

  // Redraws the control (the background too: the parent paints behind a
  // transparent control anyway).
  void Refresh(bool eraseBackground = true);

  // Raised once, when the window that holds the control opens (after every
  // control exists, in creation order).
  std::function<void()> Open;
  virtual void Event_Open() {
    if (Open) Open();
  }

  QWidget& Widget() const { return *widget_; }

 protected:
  // Takes ownership of the control's widget (created without a parent).
  explicit Control(QWidget* widget);
  // Called after the rectangle changed (sliders choose their orientation).
  virtual void BoundsChanged() {}
  // Called before each repaint of the window, while Qt can still be told
  // what the control covers.
  virtual void BeforeRepaint() {}
  // The widget that carries the text font (the control's widget by default).
  virtual void ApplyFont(const QFont& font);

 private:
  friend class Window;
  void Attach(Window& window, std::string name);
  void UpdateFont();

  QPointer<QWidget> widget_;
  Window* window_ = nullptr;
  GroupBox* container_ = nullptr;
  std::string name_;
  std::string textFont_ = "System";
  double textSize_ = 0;
  int textUnit_ = 0;
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
  bool tabStop_ = true;
  bool visible_ = true;
};

// Conversions between the system's UTF-8 texts and Qt's.
QString toQString(const std::string& text);
std::string fromQString(const QString& text);

}  // namespace platform
