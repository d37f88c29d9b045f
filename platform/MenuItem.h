// A menu item: text, tag, tick, icon and children. A parameterless item is a
// root whose children are the entries; PopUp shows them as a context menu at
// a screen point and answers the chosen entry, or nullptr when dismissed.
//
// Items of an application's menu bar also carry a name (by which the bar
// finds them and binds their handlers), a keyboard shortcut written as the
// modifier words and the key joined by "+" ("Cmd+Option+O"; Cmd is Ctrl and
// Option is Alt here), and AutoEnable. An item whose text is "-" is a
// separator. QuitMenuItem and AppleMenuItem are the two items of a role: the
// quit command and the about command.
//
// Tests answer PopUp without a human through SetPopUpHook: the hook gets the
// menu and the point and returns the entry to choose (or nullptr).
#pragma once

#include <QPoint>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMenu;

namespace platform {

class Picture;

class MenuItem : public std::enable_shared_from_this<MenuItem> {
 public:
  MenuItem() = default;
  explicit MenuItem(std::string text, std::string tag = {})
      : text_(std::move(text)), tag_(std::move(tag)) {}
  virtual ~MenuItem() = default;
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool Checked() const { return checked_; }
  void SetChecked(bool on) { checked_ = on; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }
  const std::shared_ptr<const Picture>& Icon() const { return icon_; }
  void SetIcon(std::shared_ptr<const Picture> icon) { icon_ = std::move(icon); }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& KeyboardShortcut() const { return shortcut_; }
  void SetKeyboardShortcut(std::string shortcut) { shortcut_ = std::move(shortcut); }
  bool AutoEnable() const { return autoEnable_; }
  void SetAutoEnable(bool on) { autoEnable_ = on; }
  bool IsSeparator() const { return text_ == "-"; }

  void Append(std::shared_ptr<MenuItem> child);
  int Count() const { return static_cast<int>(children_.size()); }
  // Child i; OutOfBoundsException outside.
  const std::shared_ptr<MenuItem>& Child(int index) const;
  // The child of that name, or nullptr.
  std::shared_ptr<MenuItem> Child(const std::string& name) const;
  // The item of that name anywhere below this one (depth first), or nullptr.
  std::shared_ptr<MenuItem> FindItem(const std::string& name) const;
  void RemoveAll() { children_.clear(); }

  // Shows the children at the screen point (their top-left corner there) and
  // waits for a choice. Runs a nested event loop; timers and posted events
  // go on meanwhile.
  std::shared_ptr<MenuItem> PopUp(int screenX, int screenY) const;

  // How many pop-ups have been shown since the program started (answered by
  // a hook or not). A pop-up takes the mouse while it is open, so a control
  // that opened one from its press handler never sees that press's release.
  static uint64_t PopUpCount();

  using PopUpHook =
      std::function<std::shared_ptr<MenuItem>(const MenuItem& menu, QPoint screenPoint)>;
  // Installs a stand-in for the real menu (tests); an empty hook restores it.
  static void SetPopUpHook(PopUpHook hook);

  // Fills a Qt menu with the children (sub-menus for children that have
  // children of their own); each action's data is the entry's address.
  void BuildQMenu(QMenu& menu) const;

 private:
  std::string text_;
  std::string tag_;
  std::string name_;
  std::string shortcut_;
  bool checked_ = false;
  bool enabled_ = true;
  bool autoEnable_ = false;
  std::shared_ptr<const Picture> icon_;
  std::vector<std::shared_ptr<MenuItem>> children_;
};

// The quit command: choosing it quits the application, with no handler.
class QuitMenuItem : public MenuItem {
 public:
  using MenuItem::MenuItem;
};

// The about command.
class AppleMenuItem : public MenuItem {
 public:
  using MenuItem::MenuItem;
};

}  // namespace platform
