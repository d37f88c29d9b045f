/*
 * Makes cursors from Qt shapes or from PNG resources whose text keys give the hot spot, and keeps
 * the application cursor. SetApplicationCursor only records the wanted cursor and schedules
 * applyApplicationCursor to run after the handlers, which brings Qt's override cursor in line with
 * it: set on the first cursor, changed after that, restored when cleared.
 */
#include "platform/MouseCursor.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>

#include "platform/EngineLock.h"
#include "platform/Resources.h"

namespace platform {
namespace {

constexpr int kHandCursorId = 168;

// What the program asked for, and what Qt shows: Qt is told once the
// handlers have let go of the engine lock, since applying a cursor to every
// window is the X server's work, and no render reads it.
std::shared_ptr<const MouseCursor>& applicationCursor() {
  static std::shared_ptr<const MouseCursor> cursor;
  return cursor;
}

std::shared_ptr<const MouseCursor>& appliedCursor() {
  static std::shared_ptr<const MouseCursor> cursor;
  return cursor;
}

void applyApplicationCursor() {
  const auto& wanted = applicationCursor();
  auto& applied = appliedCursor();
  // Compares pointers: two separate objects of the same shape are still applied again.
  if (wanted == applied) return;
  if (!wanted) {
    // At most one override is pushed at a time, so one restore clears it.
    QGuiApplication::restoreOverrideCursor();
  } else if (!applied) {
    QGuiApplication::setOverrideCursor(wanted->Cursor());
  } else {
    QGuiApplication::changeOverrideCursor(wanted->Cursor());
  }
  applied = wanted;
}

int hotSpot(const QImage& image, const char* key) {
  bool ok = false;
  const int value = image.text(key).toInt(&ok);
  // A missing or non-numeric key gives -1; Qt then centres the hot spot on the pixmap.
  return ok ? value : -1;
}

}  // namespace

std::shared_ptr<const MouseCursor> MouseCursor::StandardPointer() {
  static const auto arrow = std::make_shared<const MouseCursor>(QCursor(Qt::ArrowCursor));
  return arrow;
}

std::string MouseCursor::ResourceFileName(int id) {
  return "Cursor_" + std::to_string(id) + ".png";
}

std::shared_ptr<const MouseCursor> MouseCursor::FromResource(int id) {
  const auto file = Resources::Folder().Path() / ResourceFileName(id);
  QImageReader reader(QString::fromStdString(file.string()));
  // The format is taken from the file's bytes, not from its extension.
  reader.setDecideFormatFromContent(true);
  const QImage image = reader.read();
  if (image.isNull()) return nullptr;
  return std::make_shared<const MouseCursor>(
      QCursor(QPixmap::fromImage(image), hotSpot(image, "HotSpotX"), hotSpot(image, "HotSpotY")));
}

std::shared_ptr<const MouseCursor> MouseCursor::Hand() {
  // The file is read on every call and gives a new object each time; if it cannot be read, Qt's
  // pointing hand is used.
  if (auto loaded = FromResource(kHandCursorId)) return loaded;
  static const auto standIn = std::make_shared<const MouseCursor>(QCursor(Qt::PointingHandCursor));
  return standIn;
}

void SetApplicationCursor(std::shared_ptr<const MouseCursor> cursor) {
  auto& current = applicationCursor();
  if (cursor == current) return;
  current = std::move(cursor);
  // applyApplicationCursor reads the wanted cursor when it runs, so it applies the latest one set
  // before it.
  EngineLock::Instance().AfterHandlers(&applyApplicationCursor);
}

std::shared_ptr<const MouseCursor> ApplicationCursor() { return applicationCursor(); }

}  // namespace platform
