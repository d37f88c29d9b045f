/*
 * Keeps a queue of deferred widget work and a list of objects to let go of, each emptied by a
 * function handed to EngineLock's AfterHandlers. A request matching a queued entry's widget and
 * purpose replaces that entry's work in place.
 */
#include "platform/WidgetCatchUp.h"

#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

#include "platform/EngineLock.h"

namespace platform {
namespace {

struct Pending {
  QPointer<QObject> widget;
  CatchUp what;
  std::function<void()> work;
};

std::vector<Pending>& pending() {
  static std::vector<Pending> list;
  return list;
}

std::vector<std::shared_ptr<void>>& releasing() {
  static std::vector<std::shared_ptr<void>> objects;
  return objects;
}

void releaseAll() {
  std::vector<std::shared_ptr<void>> due;
  // Swapping first empties the shared list, so an object dropped by a destructor running here
  // lands in a fresh list.
  due.swap(releasing());
}

void catchUpAll() {
  // Work done here may ask for more: that comes in the next round.
  std::vector<Pending> due;
  // Work queued while this batch runs goes into the emptied list, not into the batch being run.
  due.swap(pending());
  for (Pending& item : due) {
    // The QPointer turns null once the widget is destroyed, so work for a gone widget is skipped.
    if (item.widget) item.work();
  }
}

}  // namespace

void CatchUpWidget(QObject& widget, CatchUp what, std::function<void()> work) {
  std::vector<Pending>& list = pending();
  bool replaced = false;
  for (Pending& item : list) {
    if (item.widget == &widget && item.what == what) {
      item.work = std::move(work);
      replaced = true;
      break;
    }
  }
  if (!replaced) list.push_back({QPointer<QObject>(&widget), what, std::move(work)});
  EngineLock::Instance().AfterHandlers(&catchUpAll);
}

void CatchUpCursor(QWidget& widget, const std::optional<QCursor>& cursor) {
  // The cursor is copied into the work; the widget is taken by reference and only used when the
  // QPointer check finds it alive.
  CatchUpWidget(widget, CatchUp::Cursor, [&widget, cursor] {
    if (cursor) {
      widget.setCursor(*cursor);
    } else {
      widget.unsetCursor();
    }
  });
}

void ReleaseAfterHandlers(std::shared_ptr<void> object) {
  releasing().push_back(std::move(object));
  EngineLock::Instance().AfterHandlers(&releaseAll);
}

}  // namespace platform
