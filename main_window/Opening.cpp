// The main window's opening, the moment the synthesis engine comes to life:
// the four voices are made, each gets its own copy of the wave memory and
// every engine start value, the current program is loaded into the panel and
// through it into the voices, and only then do the voices start and MIDI
// input come on. Everything runs before the start-up keeps the window as the
// main window, so it reaches the window through the window itself.
#include <string>

#include "allocation/EngineLed.h"
#include "app/App.h"
#include "display/HalvoDisplay.h"
#include "display/ProgramMenu.h"
#include "main_window/DisplayRow.h"
#include "main_window/EditedProgram.h"
#include "main_window/LedPeriod.h"
#include "main_window/RivurAvoruWindow.h"
#include "main_window/WaveformSelection.h"
#include "midi/MidiAccess.h"
#include "midi/MyMidiPort.h"
#include "platform/Exceptions.h"
#include "platform/SystemInfo.h"
#include "platform/Ticks.h"
#include "platform/Timer.h"
#include "programs/ProgramText.h"
#include "skin/MenuControls.h"
#include "skin/StatusLed.h"
#include "voice/CoreAudioModule.h"
#include "voice/VoiceObject.h"
#include "voice/VoiceVariables.h"

void RivurAvoruWindow::Event_Open() {
  App& application = app();
  doubleClickTime = platform::DoubleClickTicks();

  platform::Timer& ledTimer = LedRefresh();
  const int32_t period =
      main_window::LedPeriodForSpeed(platform::ProcessorMegahertz(), ledTimer.Period());
  if (period != ledTimer.Period()) ledTimer.SetPeriod(period);

  // The waveform fields start from waveform 0; the program load below then
  // shows the program's own waveforms.
  const std::string firstWaveform = main_window::WaveFieldText(application, 0);
  CurrentWaveform1 = 0;
  OSC1_WaveName().SetText(firstWaveform);
  OSC1_WaveName().Refresh();
  CurrentWaveform2 = 0;
  OSC2_WaveName().SetText(firstWaveform);
  OSC2_WaveName().Refresh();
  CurrentWaveform3 = 0;
  OSC3_WaveName().SetText(firstWaveform);
  OSC3_WaveName().Refresh();

  Init();

  // Every note-on lights the LED from now on; the LED timer darkens it.
  allocation::SetEngineLedHook([this] { EngineLed().SwitchLedOn(); });
  application.MIDI_ON = true;

  HalvoDisplay& display = Display();
  BuildProgramMenu(display, application.ProgramNames, application.CurrentProgram);
  const int32_t current = application.CurrentProgram;
  if (current < 0 || current >= kProgramCount) {
    throw platform::OutOfBoundsException("program " + std::to_string(current));
  }
  display.SingleLine = programs::ProgramRowText(
      current, application.ProgramNames[static_cast<std::size_t>(current)]);
  display.SingleLineRow = 0;
  if (application.ChangeMode) display.Dot_ON_color = main_window::kEditedDotColor;
  display.DrawDisplay();
  main_window::ShowDisplayRow(display, 1, "Tuning: " + application.CurrentTuningName);

  MenuField& channel = ChannelField();
  channel.SetText(std::to_string(midi::InputPort().CurrentChannel));
  channel.Refresh();
}

void RivurAvoruWindow::Init() {
  App& application = app();
  const int32_t systemVersion = platform::OsVersion();
  application.MonophonicNote = -1;
  application.MonophonicSecondKey = -1;

  // Each holder is set once its voice's construction has returned.
  for (int32_t v = 0; v < kVoiceCount; ++v) {
    auto voice = std::make_shared<VoiceObject>(v);
    CoreAudioModule.Voice(v) = std::move(voice);
  }
  for (int32_t v = 0; v < kVoiceCount; ++v) Voice(v).VoiceNumber = v;
  // Four blocks of their own: no voice shares the application's or another's.
  if (!application.mWaveMemory) throw platform::NilObjectException("there is no wave memory");
  for (int32_t v = 0; v < kVoiceCount; ++v) Voice(v).CopyWaveMemory(*application.mWaveMemory);
  for (int32_t v = 0; v < kVoiceCount; ++v) Voice(v).halfCycle = 255.5f;
  for (int32_t v = 0; v < kVoiceCount; ++v) Voice(v).WaveArray = application.WaveArray;

  if (systemVersion < application.DummyVersion) {
    application.SampleRate = CoreAudioModule.Voice0->deviceNominalSamplerate;
  } else {
    application.SampleRate = VoiceObject::kQueueSampleRate;
  }
  // Each voice object answers its sample rate from the device it reads, the
  // same rate for all four; nothing keeps a second copy of it.
  for (int32_t v = 0; v < kVoiceCount; ++v) {
    Voice(v).SampleRate1000 = static_cast<float>(application.SampleRate / 1000.0);
  }
  application.InitMoogFilter();
  application.FilterMode = 0;
  // Cutoffs are fractions of the sample rate; without a usable rate the
  // earlier values stay.
  if (application.SampleRate > 0.0) {
    application.Cutoff_Factor = 20000.0 / application.SampleRate;
    application.MaxWahCutoff = static_cast<float>(22000.0 / application.SampleRate);
    application.BaseCutoff = static_cast<float>(20.0 / application.SampleRate);
    application.MinCutoff = application.BaseCutoff;
  }
  for (int32_t v = 0; v < kVoiceCount; ++v) Voice(v).maxWahCutoff = application.MaxWahCutoff;
  // The bend ratios start unbent: a voice whose first buffer comes in its
  // release keeps them while the bend is held, and must sound at its pitch.
  for (int32_t v = 0; v < kVoiceCount; ++v) Voice(v).PitchBendMod1 = 1.0;
  for (int32_t v = 0; v < kVoiceCount; ++v) Voice(v).PitchBendMod2 = 1.0;
  for (int32_t v = 0; v < kVoiceCount; ++v) Voice(v).PitchBendMod3 = 1.0;
  for (int32_t v = 0; v < kVoiceCount; ++v) Voice(v).MinCutoff = application.MinCutoff;
  for (int32_t v = 0; v < kVoiceCount; ++v) Voice(v).BaseCutoff = application.BaseCutoff;
  application.PitchBendValue = 8192;
  application.Aftertouch = 0;
  application.ModWheel = 0;
  for (int32_t v = 0; v < kVoiceCount; ++v) Voice(v).PitchBendValue = 8192;
  for (int32_t v = 0; v < kVoiceCount; ++v) Voice(v).Aftertouch = 0;
  for (int32_t v = 0; v < kVoiceCount; ++v) Voice(v).ModWheel = 0;
  for (int32_t v = 0; v < kVoiceCount; ++v) {
    VoiceVars& vars = Voice(v);
    if (!vars.WhiteNoise) throw platform::NilObjectException("voice without a random generator");
    vars.LFO_Rnd_Level = vars.WhiteNoise->Number() * 2.0 - 1.0;
  }
  Init_ADSR();
  ParameterPass();
  // Last: each voice takes its smoothed starting values from what is now in
  // place, and its output runs from here on.
  for (int32_t v = 0; v < kVoiceCount; ++v) CoreAudioModule.Voice(v)->Start();
}
