// The three alert icons (note, caution, stop), 32 x 32 look-alikes of the
// classic ones, drawn with their top-left corner at (x, y). They leave the
// context's colour and text settings as they were.
#pragma once

namespace platform {

class Graphics;

constexpr int kSystemIconSize = 32;

void DrawNoteIcon(Graphics& g, int x, int y);
void DrawCautionIcon(Graphics& g, int x, int y);
void DrawStopIcon(Graphics& g, int x, int y);

}  // namespace platform
