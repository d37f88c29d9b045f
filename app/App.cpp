#include "app/App.h"

#include "app/ErrorCodes.h"
#include "main_window/RivurAvoruWindow.h"
#include "main_window/ShutDown.h"
#include "midi/MyMidiClient.h"
#include "midi/MyMidiPort.h"
#include "platform/SystemLog.h"

// The MIDI client and input port exist from the start, inert until InitMIDI,
// so that everything that reaches them (the receive channel, the source
// pop-up) works before and without a MIDI system.
App::App() : AppState() {
  client = std::make_shared<MyMidiClientMBS>();
  port = std::make_shared<MyMidiPort>();
}

App::~App() = default;

App& app() {
  auto* object = dynamic_cast<App*>(platform::ApplicationBase::Current());
  if (object == nullptr) throw platform::NilObjectException("no application object");
  return *object;
}

void App::Event_Open() {
  AlreadyRunning = false;
  StopAction = false;
}

bool App::Event_CancelClose() { return false; }

void App::Event_Close() {
  main_window::RunShutDownSequence(RivurAvoru.get(), main_window::AfterShutDown::Stay);
}

bool App::Event_UnhandledException(const platform::RuntimeException& error) {
  const bool nilObject = dynamic_cast<const platform::NilObjectException*>(&error) != nullptr;
  platform::systemLog(nilObject ? ErrorCodes::kUnhandledNilObject : ErrorCodes::kUnhandledCritical);
  if (RivurAvoru) {
    // This handler is the last line: a failing display must not turn a
    // reported error into a quit, the line above already records it.
    try {
      ShowDisplayMessage(4, ErrorCodes::kDisplayCriticalError);
    } catch (...) {
    }
  }
  return true;
}

void App::SetQuitting() { Quitting = true; }
