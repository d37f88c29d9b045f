// The synthesizer's one application object: it carries the shared state of
// the whole program (AppState) and answers the application events.
#pragma once

#include <cstdint>
#include <string>

#include "app/AppState.h"
#include "platform/ApplicationBase.h"

namespace platform {
class Graphics;
class Window;
}  // namespace platform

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

  // Wave memory: the sample block and names, the waveform selector, and the
  // oscillator source value of a waveform number 0..99 (OutOfBoundsException
  // outside).
  void LoadWaveformFile();
  void InitWaveArray();
  int32_t GetWaveIndex(int32_t n);

  // Skin
  // Grey out, or make live again, every skin button of a window.
  void DisableAllNiceButtons(platform::Window& w);
  void EnableAllNiceButtons(platform::Window& w);
  // The engraved panel look: a bevelled rounded frame around a dark inset
  // (style 0 plain, 1 gold, 2 dark; fill 0/2 inset black, 1 frame grey), the
  // eleven-tick scale behind a slider of the given bounds (band 0..2 picks
  // the grey), and engraved separators (style 0 white, 1 gold highlight).
  void DrawRoundBorder(platform::Graphics& g, int32_t x, int32_t y, int32_t width,
                       int32_t height, int32_t style, int32_t fill);
  void DrawSliderScale(platform::Graphics& g, int32_t x, int32_t y, int32_t width,
                       int32_t height, bool vertical, int32_t band);
  void DrawSeparatorLine(platform::Graphics& g, int32_t x, int32_t y, int32_t length,
                         int32_t style);
  void DrawVerticalSeparator(platform::Graphics& g, int32_t x, int32_t y, int32_t length,
                             int32_t style);
};

// The registered application object; throws NilObjectException when none
// exists.
App& app();
