// The synthesizer's one application object: it carries the shared state of
// the whole program (AppState) and answers the application events.
#pragma once

#include <cstdint>
#include <string>

#include "app/AppState.h"
#include "platform/ApplicationBase.h"

namespace platform {
class Window;
}

class App : public platform::ApplicationBase, public AppState {
 public:
  App();
  ~App() override;

  // Application events.
  void Event_Open() override;
  // Quitting is never cancelled.
  bool Event_CancelClose() override;
  // Logs the error-code line for what nothing else caught, tells the user on
  // the display when the main window exists, and lets the program run on.
  bool Event_UnhandledException(const platform::RuntimeException& error) override;

  // Marks the close sequence as done, so that it runs once.
  void SetQuitting();

  // Shows text on one row of the main window's display; does nothing while
  // there is no main window.
  void ShowDisplayMessage(int32_t row, const std::string& text);

  // Message boxes. IconBox shows text beside the icon of its kind (2 a
  // warning, 3 an error, any other value a note) in a new modal box, after a
  // beep, and returns once the user has dismissed it. CenterWindow centres a
  // window on the main screen, rounding down, then moves it by dx, dy.
  void IconBox(int32_t kind, const std::string& text);
  void CenterWindow(platform::Window& window, int32_t dx, int32_t dy);

  // Wave memory: the sample block and names, the waveform selector, and the
  // oscillator source value of a waveform number 0..99 (OutOfBoundsException
  // outside).
  void LoadWaveformFile();
  void InitWaveArray();
  int32_t GetWaveIndex(int32_t n);
};

// The registered application object; throws NilObjectException when none
// exists.
App& app();
