// Mouse cursors: the standard arrow, cursors stored in the resources
// folder by number, and the one application-wide cursor that overrides
// every window's and control's own cursor while it is set.
#pragma once

#include <QCursor>
#include <memory>
#include <string>

namespace platform {

class MouseCursor {
 public:
  explicit MouseCursor(QCursor cursor) : cursor_(std::move(cursor)) {}
  const QCursor& Cursor() const { return cursor_; }

  // The system's standard arrow: one shared object.
  static std::shared_ptr<const MouseCursor> StandardPointer();

  // The file that holds cursor number id in the resources folder,
  // "Cursor_<id>.png"; its text keys "HotSpotX" and "HotSpotY" give the hot
  // spot (default: the image's centre).
  static std::string ResourceFileName(int id);
  // Cursor number id read from the resources folder; nullptr when the file
  // is missing or unreadable. Reads the file on every call.
  static std::shared_ptr<const MouseCursor> FromResource(int id);

  // The hand cursor, number 168, read from its file on every call (callers
  // keep the result); while the file is missing, a stand-in: Qt's pointing
  // hand, one shared object.
  static std::shared_ptr<const MouseCursor> Hand();

 private:
  QCursor cursor_;
};

// The application-wide cursor (nullptr: none, each widget shows its own).
// Set from a handler, it reaches the windows once the handlers are done
// (WidgetCatchUp.h); ApplicationCursor answers what was set at once.
void SetApplicationCursor(std::shared_ptr<const MouseCursor> cursor);
std::shared_ptr<const MouseCursor> ApplicationCursor();

}  // namespace platform
