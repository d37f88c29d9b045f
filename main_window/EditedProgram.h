// The colours of the display's lit dots that tell whether the current
// program has been edited since it was loaded or stored.
#pragma once

#include <QColor>

namespace main_window {

inline const QColor kUneditedDotColor{39, 39, 39};
inline const QColor kEditedDotColor{125, 43, 38};

}  // namespace main_window
