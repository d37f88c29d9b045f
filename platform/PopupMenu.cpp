#include "platform/PopupMenu.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "platform/EventDispatch.h"
#include "platform/Exceptions.h"

namespace platform {

PopupMenu::PopupMenu() : Control(new QComboBox), combo_(static_cast<QComboBox*>(&Widget())) {
  combo_->setEditable(false);
  // activated comes for every pick by the user, the selected row included,
  // and never for changes made from code.
  QObject::connect(combo_, &QComboBox::activated, [this](int index) { UserPick(index); });
  SyncWidget();
}

void PopupMenu::AddRow(const std::string& text) {
  rows_.push_back(text);
  const QSignalBlocker block(combo_);
  combo_->addItem(toQString(text));
  SyncWidget();  // Qt selects the first row added to an empty list; we do not
}

void PopupMenu::RemoveRow(int index) {
  if (index < 0 || index >= ListCount()) {
    throw OutOfBoundsException("pop-up row " + std::to_string(index));
  }
  rows_.erase(rows_.begin() + index);
  {
    const QSignalBlocker block(combo_);
    combo_->removeItem(index);
  }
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
  {
    const QSignalBlocker block(combo_);
    combo_->clear();
  }
  SetIndexFromCode(-1);
}

std::string PopupMenu::List(int index) const {
  if (index < 0 || index >= ListCount()) {
    throw OutOfBoundsException("pop-up row " + std::to_string(index));
  }
  return rows_[static_cast<std::size_t>(index)];
}

std::string PopupMenu::Text() const {
  if (listIndex_ < 0 || listIndex_ >= ListCount()) return {};
  return rows_[static_cast<std::size_t>(listIndex_)];
}

void PopupMenu::SetListIndex(int index) {
  if (index == listIndex_) return;
  if (index < -1 || index >= ListCount()) {
    throw OutOfBoundsException("pop-up row " + std::to_string(index));
  }
  SetIndexFromCode(index);
}

void PopupMenu::SetIndexFromCode(int index) {
  const bool changed = index != listIndex_;
  listIndex_ = index;
  SyncWidget();
  if (changed) Event_Change();
}

void PopupMenu::UserPick(int index) {
  if (index < 0 || index >= ListCount()) return;
  listIndex_ = index;
  SyncWidget();
  runGuarded(WorkKind::Control, [this] { Event_Change(); });
}

void PopupMenu::SyncWidget() {
  const QSignalBlocker block(combo_);
  combo_->setCurrentIndex(listIndex_ >= 0 && listIndex_ < ListCount() ? listIndex_ : -1);
}

}  // namespace platform
