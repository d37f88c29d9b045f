// The program's one shut-down sequence, run by whichever close comes first:
// the main window's, the rear panel's or the application's. It silences the
// voices, writes the preferences file, marks the program as quitting and
// stops the voices' audio output; the two window closes then quit with exit
// code 0, the application's close (which is quitting already) does not.
// Every close after the first finds the program quitting and does nothing,
// so the preferences are written once per run.
#pragma once

class RivurAvoruWindow;

namespace main_window {

enum class AfterShutDown { Stay, Quit };

// Without a main window (start-up ended before making one) the silencing
// and the preferences write are skipped and the rest runs. A step that fails
// is reported as an unhandled exception and the sequence goes on: the
// preferences are written even when the silencing failed, and the quitting
// mark, the stop of the audio output and the quit always happen.
void RunShutDownSequence(RivurAvoruWindow* mainWindow, AfterShutDown after);

}  // namespace main_window
