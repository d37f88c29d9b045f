/*
 * Keeps the pop-up's rows and selected index as its own state, with the QComboBox only showing
 * them. Every change from code edits `rows_` or `listIndex_` first, then calls WidgetLags so the
 * widget is brought up to date through CatchUpWidget. Changes to the index from code go through
 * SetIndexFromCode, which raises Change only when the index really moved. A pick by the user
 * arrives through the widget's activated signal at UserPick, which raises Change every time,
 * guarded.
 */
#include "platform/PopupMenu.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "platform/EventDispatch.h"
#include "platform/Exceptions.h"
#include "platform/WidgetCatchUp.h"

namespace platform {

// The cast relies on Control's Widget() returning the QComboBox handed to it just before.
PopupMenu::PopupMenu() : Control(new QComboBox), combo_(static_cast<QComboBox*>(&Widget())) {
  combo_->setEditable(false);
  // activated comes for every pick by the user, the selected row included,
  // and never for changes made from code.
  QObject::connect(combo_, &QComboBox::activated, [this](int index) { UserPick(index); });
  // A new menu has `listIndex_` 0 and no rows, so this leaves the widget empty with current index
  // -1.
  SyncWidget();
}

void PopupMenu::AddRow(const std::string& text) {
  rows_.push_back(text);
  WidgetLags();
}

void PopupMenu::RemoveRow(int index) {
  if (index < 0 || index >= ListCount()) {
    throw OutOfBoundsException("pop-up row " + std::to_string(index));
  }
  rows_.erase(rows_.begin() + index);
  WidgetLags();
  // The selection follows its row: with row 3 selected, removing row 1 selects 2, removing row 3
  // selects -1, and removing row 5 keeps 3.
  int next = listIndex_;
  if (index == listIndex_) {
    next = -1;
  } else if (index < listIndex_) {
    next = listIndex_ - 1;
  }
  SetIndexFromCode(next);
}

void PopupMenu::DeleteAllRows() {
  rows_.clear();
  WidgetLags();
  // Raises Change only when the index was not already -1.
  SetIndexFromCode(-1);
}

std::string PopupMenu::List(int index) const {
  if (index < 0 || index >= ListCount()) {
    throw OutOfBoundsException("pop-up row " + std::to_string(index));
  }
  return rows_[static_cast<std::size_t>(index)];
}

std::string PopupMenu::Text() const {
  // The range check matters because `listIndex_` starts at 0 even with no rows.
  if (listIndex_ < 0 || listIndex_ >= ListCount()) return {};
  return rows_[static_cast<std::size_t>(listIndex_)];
}

void PopupMenu::SetListIndex(int index) {
  // Checked before the range, so passing the current value is accepted even when it is out of
  // range, such as 0 with no rows.
  if (index == listIndex_) return;
  if (index < -1 || index >= ListCount()) {
    throw OutOfBoundsException("pop-up row " + std::to_string(index));
  }
  SetIndexFromCode(index);
}

void PopupMenu::SetIndexFromCode(int index) {
  const bool changed = index != listIndex_;
  listIndex_ = index;
  WidgetLags();
  if (changed) Event_Change();
}

void PopupMenu::UserPick(int index) {
  // There is no equality test, so re-picking the selected row still raises Change; indexes outside
  // the rows are ignored.
  if (index < 0 || index >= ListCount()) return;
  listIndex_ = index;
  WidgetLags();
  runGuarded(WorkKind::Control, [this] { Event_Change(); });
}

void PopupMenu::WidgetLags() {
  CatchUpWidget(*combo_, CatchUp::Rows, [this] { SyncWidget(); });
}

void PopupMenu::SyncWidget() {
  // Blocks the widget's signals while its rows and current index are rewritten from the model.
  const QSignalBlocker block(combo_);
  // The rows are compared first, so a change of selection alone does not clear and refill the
  // widget.
  bool same = combo_->count() == ListCount();
  for (int i = 0; same && i < ListCount(); ++i) {
    same = combo_->itemText(i) == toQString(rows_[static_cast<std::size_t>(i)]);
  }
  if (!same) {
    // One reset of the widget's rows rather than one change per row.
    QStringList texts;
    texts.reserve(ListCount());
    for (const std::string& row : rows_) texts.push_back(toQString(row));
    combo_->clear();
    combo_->addItems(texts);
  }
  // Qt selects the first row added to an empty list; the program does not.
  combo_->setCurrentIndex(listIndex_ >= 0 && listIndex_ < ListCount() ? listIndex_ : -1);
}

}  // namespace platform
