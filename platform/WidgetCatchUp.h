// Qt's own work on a widget that reads none of the program's state and can
// be slow (a cursor applied to the native window, a pop-up's rows rebuilt):
// asked for by a handler, it is done once no handler of the program is on
// the main thread's stack, with the engine lock let go (EngineLock's
// AfterHandlers), so no render waits for it. Outside a handler it is done at
// once. The program reads its own record of what it asked for, never the
// widget, so the widget may lag behind for the rest of the handler.
#pragma once

#include <QCursor>
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace platform {

enum class CatchUp : uint8_t { Cursor, Rows };

// Does `work` for `widget` after the handlers; nothing when the widget is
// gone by then. A later request for the same widget and purpose replaces one
// not done yet, and is done where the first one stood.
void CatchUpWidget(QObject& widget, CatchUp what, std::function<void()> work);

// The widget's own cursor (none: its parent's) set that way.
void CatchUpCursor(QWidget& widget, const std::optional<QCursor>& cursor);

// Lets go of an object whose unmaking is Qt's slow work (a window: its
// native window goes, and with it the memory it shares with the X server)
// that way, so the last reference a handler drops is dropped after it.
void ReleaseAfterHandlers(std::shared_ptr<void> object);

}  // namespace platform
