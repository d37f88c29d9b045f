// The synthesizer's one application object: it carries the shared state of
// the whole program (AppState) and answers the application events.
#pragma once

#include <cstdint>
#include <string>

#include "app/AppState.h"
#include "platform/ApplicationBase.h"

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
};

// The registered application object; throws NilObjectException when none
// exists.
App& app();
