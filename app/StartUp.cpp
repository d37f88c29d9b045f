// The start-up: the whole synthesizer built in a fixed order, from the
// first document event of the run.
#include <exception>

#include "app/App.h"
#include "app/ErrorCodes.h"
#include "main_window/RivurAvoruWindow.h"
#include "midi/MyMidiPort.h"
#include "platform/MemoryBlock.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/RuntimePatches.h"
#include "platform/SystemInfo.h"
#include "platform/SystemLog.h"
#include "programs/ProgramText.h"

void App::InitializeApplication(bool programFlag, bool bankFlag,
                                const std::optional<platform::FolderItem>& document) {
  // 1. The synthesizer was never built for PowerPC processors.
  if (platform::ProcessorName().find("PowerPC") != std::string::npos) {
    platform::MsgBox(ErrorCodes::kIntelProcessorRequired);
    Quit(0);
    return;
  }

  // 2.
  if (!platform::PatchRuntimeStackChecking(true)) {
    platform::systemLog(ErrorCodes::kPatchStackCheckingFailed);
  }
  if (!platform::PatchRuntimeObjectLocking(true)) {
    platform::systemLog(ErrorCodes::kPatchObjectLockingFailed);
  }
  if (!platform::PatchRuntimeStringLocking(true)) {
    platform::systemLog(ErrorCodes::kPatchStringLockingFailed);
  }

  // 3.
  InitMIDI();
  // Its message boxes let events through: a quit asked for meanwhile (a
  // signal, the session ending) has run the close already, and the program
  // must not go on to build a window and start voices after it.
  if (QuitRequested()) return;

  // 4.
  Quitting = false;
  StopAction = true;
  DummyVersion = 999999;
  FocusSafe = false;

  // 5. Every dialog starts in the program's own folder.
  const platform::FolderItem applicationFolder = platform::FolderItem::ApplicationFolder();
  LastLoadedProgramPath = applicationFolder;
  LastLoadedBankPath = applicationFolder;
  LastLoadedTuningPath = applicationFolder;
  LastSavedProgramPath = applicationFolder;
  LastSavedBankPath = applicationFolder;
  LastSavedProgramFileName = "";
  LastSavedBankFileName = "My Halvo Bank";

  // 6. The MIDI Tuning Standard buffers.
  SysexBlock_408 = std::make_shared<platform::MemoryBlock>(408);
  SysexBlock_409 = std::make_shared<platform::MemoryBlock>(409);
  SysexBlock_21 = std::make_shared<platform::MemoryBlock>(21);
  F0_Green = false;
  F7_Green = false;

  // 7.
  Double_PI = 6.283185307179586;

  // 8.-10.
  LoadWaveformFile();
  WhiteNoise = std::make_shared<platform::Random>();
  InitTuning();

  // 11. No key held.
  NoteOscillator.fill(-1);
  KeyPressed.fill(false);
  LowestKeyPressed = -1;
  HighestKeyPressed = -1;

  // 12.-14.
  InitWaveArray();
  InitPresetString();
  ChangeMode = false;
  IsMoveProgram = false;
  InitProgramName = "<No name assigned>";
  STORE_Status = false;
  CurrentProgram = 0;
  port->CurrentChannel = 1;

  // 15.-16. The default state, and its preferences text: the reader writes
  // it when no valid file exists and validates a file by its line count.
  ParameterInit();
  ProgramTableInit();
  ParamToTextAll();
  DefaultPreferences =
      std::string(programs::kPreferencesMagic) + programs::kLineEnd + GetParamStringAll();

  // Once the main window exists the user has a synthesizer on screen, even
  // when a later step fails (that failure is reported on its way out): a
  // later document must load into it, not be dropped or start another.
  struct MarkRunning {
    App& application;
    ~MarkRunning() {
      if (!application.RivurAvoru) return;
      application.StopAction = false;
      application.AlreadyRunning = true;
    }
  } markRunning{*this};

  // 17.-18. The preferences, and with them the main window and its voices.
  MIDI_Start = true;
  ReadPreferencesFile();

  // 19.-20.
  UpdateSetup();
  UpdateDestinations();
  StopAction = false;

  // 21.-22. The document; the guard above ends the start-up.
  if (programFlag) {
    LoadProgramFile(document);
  } else if (bankFlag) {
    LoadBankFile(document);
  }
}

void App::StartUp(bool programFlag, bool bankFlag,
                  const std::optional<platform::FolderItem>& document) {
  struct Running {
    bool& flag;
    ~Running() { flag = false; }
  } running{startUpRunning_};
  startUpRunning_ = true;
  try {
    InitializeApplication(programFlag, bankFlag, document);
  } catch (...) {
    HandleUnhandled(std::current_exception());
    if (!RivurAvoru) {
      // Nothing on screen to play or to quit from: a process with running
      // audio and MIDI clients and no window. It ends, and says why above.
      StopAllVoices();
      Quit(1);
    } else if (!RivurAvoru->Visible()) {
      // Made but not shown yet: the error is on its display.
      RivurAvoru->Show();
    }
  }
}

RivurAvoruWindow& App::MainWindow() const {
  if (!RivurAvoru) throw platform::NilObjectException("no main window");
  return *RivurAvoru;
}
