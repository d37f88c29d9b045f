// A pop-up menu of text rows. ListIndex is the selected row, -1 for none; it
// is 0 after creation, even with no rows. From code: setting ListIndex to a
// new value raises Change at once (setting the current value raises
// nothing); DeleteAllRows sets it to -1 (raising Change when it was not -1);
// AddRow never changes it. Every pick by the user raises Change, also a
// re-pick of the selected row. The rows and the selection are the pop-up's
// own; its Qt widget shows them once the handler that changed them is done
// (WidgetCatchUp.h), and at once when code outside a handler changes them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Control.h"

class QComboBox;

namespace platform {

class PopupMenu : public Control {
 public:
  PopupMenu();

  void AddRow(const std::string& text);
  // Removes row i (OutOfBoundsException outside); the selection follows its
  // row, and removing the selected row selects none.
  void RemoveRow(int index);
  void DeleteAllRows();
  int ListCount() const { return static_cast<int>(rows_.size()); }
  // The text of row i; OutOfBoundsException outside.
  std::string List(int index) const;
  // The selected row's text, empty when none is selected.
  std::string Text() const;
  int ListIndex() const { return listIndex_; }
  // -1 or a row number; OutOfBoundsException for anything else (unless it
  // is the current value, which changes nothing).
  void SetListIndex(int index);

  std::function<void()> Change;
  virtual void Event_Change() {
    if (Change) Change();
  }

  // Picks row i as the user would (from the event loop: guarded).
  void UserPick(int index);

 private:
  void SetIndexFromCode(int index);
  void WidgetLags();
  void SyncWidget();

  QComboBox* combo_;
  std::vector<std::string> rows_;
  int listIndex_ = 0;
};

}  // namespace platform
