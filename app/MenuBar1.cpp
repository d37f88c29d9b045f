/*
 * Builds the one menu bar as three menus and gives the rest of the program access to its items.
 * Each item is made as its class (quit, about or plain), then named, auto-enabled, given its text
 * and, unless it is a separator, its shortcut, and appended under its menu. menuBar1() builds the
 * bar once, on its first call. The item accessors look items up by name in the application's
 * current menu bar, not in menuBar1(), so they work only once that bar is set and holds the item;
 * otherwise they throw NilObjectException.
 */
#include "app/MenuBar1.h"

#include <initializer_list>
#include <string>

#include "platform/ApplicationBase.h"
#include "platform/Exceptions.h"

namespace {

// Chooses the item class NewItem makes; Plain gives a base MenuItem.
enum class ItemClass { Plain, Quit, About };

struct ItemRow {
  const char* name;
  ItemClass kind;
  const char* text;
  const char* shortcut;  // nullptr: a separator, which gets no shortcut
};

std::shared_ptr<platform::MenuItem> NewItem(ItemClass kind) {
  switch (kind) {
    case ItemClass::Quit:
      return std::make_shared<platform::QuitMenuItem>();
    case ItemClass::About:
      return std::make_shared<platform::AppleMenuItem>();
    case ItemClass::Plain:
      break;
  }
  return std::make_shared<platform::MenuItem>();
}

// One menu: the menu itself goes on the bar, then each item, in order, onto
// the menu found again on the bar by its name.
void BuildMenu(MenuBar1& bar, const char* name, const char* text,
               std::initializer_list<ItemRow> items) {
  auto menu = std::make_shared<platform::MenuItem>();
  menu->SetName(name);
  menu->SetAutoEnable(true);
  menu->SetText(text);
  // The menu title gets an empty shortcut; its items get one only when their row has one.
  menu->SetKeyboardShortcut("");
  bar.Append(menu);
  for (const ItemRow& row : items) {
    auto item = NewItem(row.kind);
    item->SetName(row.name);
    item->SetAutoEnable(true);
    item->SetText(row.text);
    // A null shortcut marks a separator and skips the call, while an empty string, as for About,
    // is still set.
    if (row.shortcut != nullptr) item->SetKeyboardShortcut(row.shortcut);
    // The menu is looked up by name again for each item; a name not found throws, and the items
    // already appended stay.
    const auto parent = bar.Child(std::string(name));
    if (!parent) throw platform::NilObjectException(std::string("no menu named ") + name);
    parent->Append(item);
  }
}

// T must match the found item's class, or the cast gives null and this throws like a missing item.
template <class T = platform::MenuItem>
T& BarItem(const char* name) {
  auto* application = platform::ApplicationBase::Current();
  if (application == nullptr || !application->MenuBar()) {
    throw platform::NilObjectException("no menu bar");
  }
  auto* item = dynamic_cast<T*>(application->MenuBar()->FindItem(name).get());
  if (item == nullptr) throw platform::NilObjectException(std::string("no menu item ") + name);
  return *item;
}

}  // namespace

// Menus appear on the bar in append order: File, Program, Other.
void MenuBar1::Constructor() {
  Untitled1();
  Untitled3();
  Untitled4();
}

void MenuBar1::Untitled1() {
  // Quit and About are rows of File here, each made as its own item class.
  BuildMenu(*this, "File", "&File",
            {
                {"FileQuit", ItemClass::Quit, "Quit", "Cmd+Q"},
                {"AppleAbout", ItemClass::About, "About Halvo Corvent", ""},
                {"FileLoadProgram", ItemClass::Plain, "Load Program", "Cmd+O"},
                {"FileSaveProgram", ItemClass::Plain, "Save Program", "Cmd+S"},
                {"UntitledSeparator1", ItemClass::Plain, "-", nullptr},
                {"FileLoadBank", ItemClass::Plain, "Load Bank", "Cmd+Option+O"},
                {"FileSaveBank", ItemClass::Plain, "Save Bank", "Cmd+Option+S"},
                {"UntitledSeparator2", ItemClass::Plain, "-", nullptr},
                {"FileLoadTuning", ItemClass::Plain, "Load Tuning", "Cmd+Option+T"},
            });
}

void MenuBar1::Untitled3() {
  BuildMenu(*this, "Program", "Program",
            {
                {"ProgramProgUp", ItemClass::Plain, "Program Up", "Cmd+Up"},
                {"ProgramProgDown", ItemClass::Plain, "Program Down", "Cmd+Down"},
                {"UntitledSeparator3", ItemClass::Plain, "-", nullptr},
                {"ProgramProgStore", ItemClass::Plain, "Store Program", "Cmd+R"},
            });
}

void MenuBar1::Untitled4() {
  // Neither of these items has an accessor below, so nothing here looks them up.
  BuildMenu(*this, "Other", "Other",
            {
                {"OtherSwapTuning", ItemClass::Plain, "Swap Tuning", "Cmd+T"},
                {"OtherPanic", ItemClass::Plain, "Panic (All Notes Off)", "Cmd+Option+."},
            });
}

const std::shared_ptr<MenuBar1>& menuBar1() {
  // The lambda runs once, at the first call, so Constructor has filled the bar before any caller
  // gets it.
  static const std::shared_ptr<MenuBar1> bar = [] {
    auto made = std::make_shared<MenuBar1>();
    made->Constructor();
    return made;
  }();
  return bar;
}

// Only AppleAbout is looked up as its subclass; the others are looked up as base MenuItem.
platform::AppleMenuItem& AppleAbout() { return BarItem<platform::AppleMenuItem>("AppleAbout"); }
platform::MenuItem& FileLoadProgram() { return BarItem("FileLoadProgram"); }
platform::MenuItem& FileSaveProgram() { return BarItem("FileSaveProgram"); }
platform::MenuItem& FileLoadBank() { return BarItem("FileLoadBank"); }
platform::MenuItem& FileSaveBank() { return BarItem("FileSaveBank"); }
platform::MenuItem& FileLoadTuning() { return BarItem("FileLoadTuning"); }
platform::MenuItem& ProgramProgUp() { return BarItem("ProgramProgUp"); }
platform::MenuItem& ProgramProgDown() { return BarItem("ProgramProgDown"); }
platform::MenuItem& ProgramProgStore() { return BarItem("ProgramProgStore"); }
