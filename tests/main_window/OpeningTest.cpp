// The main window's opening: the order in which the voices come to life, the
// engine start values each voice gets, the display and fields it writes, the
// LED timer's period rule and the faults it must not carry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/StartUpState.h"
#include "allocation/EngineLed.h"
#include "app/App.h"
#include "display/HalvoDisplay.h"
#include "display/ProgramMenu.h"
#include "main_window/DisplayRow.h"
#include "main_window/RivurAvoruWindow.h"
#include "midi/MyMidiPort.h"
#include "platform/Exceptions.h"
#include "platform/MemoryBlock.h"
#include "platform/SystemInfo.h"
#include "platform/SystemLog.h"
#include "platform/Ticks.h"
#include "platform/Timer.h"
#include "skin/MenuControls.h"
#include "skin/StatusLed.h"
#include "voice/CoreAudioModule.h"
#include "voice/RenderCycle.h"
#include "voice/VoiceObject.h"
#include "voice/VoiceVariables.h"

namespace {

using start_up_testing::StartUpState;

// One application with the start-up's state; the main window is made when
// the test asks, after it has set what the opening should find.
struct Opened {
  explicit Opened(
      double sampleRate = 44100.0, const std::function<void(App&)>& before = [](App&) {})
      : startUp(*application, sampleRate) {
    before(*application);
    window = std::make_shared<RivurAvoruWindow>();
  }
  ~Opened() { window.reset(); }
  RivurAvoruWindow& W() const { return *window; }

  std::unique_ptr<App> application = std::make_unique<App>();
  StartUpState startUp;
  std::shared_ptr<RivurAvoruWindow> window;
};

TEST(Opening, MakesFourVoicesOneAfterAnotherAndStartsThemLast) {
  platform::LogCapture log;
  Opened o;
  const App& a = *o.application;

  // Four set-up blocks of eleven lines, then the two start lines per voice:
  // no voice starts before every voice has been made.
  const std::vector<std::string> lines = log.lines();
  std::vector<std::string> kinds;
  for (const std::string& line : lines) {
    if (line.rfind("Device ID=", 0) == 0) kinds.push_back("setup");
    if (line.rfind("AudioDeviceAddIOProc err=", 0) == 0) kinds.push_back(line);
    if (line.rfind("AudioDeviceStart err=", 0) == 0) kinds.push_back(line);
  }
  const std::vector<std::string> expected = {
      "setup",
      "setup",
      "setup",
      "setup",
      "AudioDeviceAddIOProc err=0",
      "AudioDeviceStart err=0",
      "AudioDeviceAddIOProc err=0",
      "AudioDeviceStart err=0",
      "AudioDeviceAddIOProc err=0",
      "AudioDeviceStart err=0",
      "AudioDeviceAddIOProc err=0",
      "AudioDeviceStart err=0",
  };
  EXPECT_EQ(kinds, expected);

  for (int v = 0; v < kVoiceCount; ++v) {
    SCOPED_TRACE(v);
    ASSERT_NE(CoreAudioModule.Voice(v), nullptr);
    EXPECT_EQ(CoreAudioModule.Voice(v)->VoiceNumber(), v);
    EXPECT_TRUE(CoreAudioModule.Voice(v)->soundPlaying);
    EXPECT_NE(CoreAudioModule.Voice(v)->IOProcID(), 0u);
    EXPECT_EQ(Voice(v).VoiceNumber, v);
    EXPECT_EQ(Voice(v).Stage(), StageIdle);
  }
  EXPECT_TRUE(a.MIDI_ON);
  EXPECT_EQ(a.MonophonicNote, -1);
  EXPECT_EQ(a.MonophonicSecondKey, -1);
  EXPECT_EQ(o.W().doubleClickTime, platform::DoubleClickTicks());
  EXPECT_FALSE(o.W().Visible());
}

TEST(Opening, EachVoiceGetsItsOwnCopyOfTheWaveMemoryAndTheSelector) {
  Opened o;
  const App& a = *o.application;
  const platform::MemoryBlock& original = *a.mWaveMemory;
  ASSERT_EQ(original.Size(), 184320u);
  for (int v = 0; v < kVoiceCount; ++v) {
    SCOPED_TRACE(v);
    const platform::MemoryBlock* copy = Voice(v).mWaveMemory.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &original);
    ASSERT_EQ(copy->Size(), original.Size());
    EXPECT_EQ(std::memcmp(copy->Data(), original.Data(), original.Size()), 0);
    EXPECT_EQ(Voice(v).WaveArray, a.WaveArray);
    EXPECT_EQ(Voice(v).halfCycle, 255.5f);
  }
  // Changing one copy changes no other block.
  Voice(2).mWaveMemory->SetSingle(400, 7.0f);
  EXPECT_NE(original.Single(400), 7.0f);
  for (int v : {0, 1, 3}) EXPECT_NE(Voice(v).mWaveMemory->Single(400), 7.0f) << v;
}

// The engine values follow the rate of the device the voices play on.
TEST(Opening, EngineStartValuesFollowTheDeviceRate) {
  for (const double rate : {44100.0, 48000.0}) {
    SCOPED_TRACE(rate);
    Opened o(rate);
    const App& a = *o.application;
    EXPECT_EQ(a.SampleRate, rate);
    EXPECT_EQ(a.Cutoff_Factor, 20000.0 / rate);
    EXPECT_EQ(a.MaxWahCutoff, static_cast<float>(22000.0 / rate));
    EXPECT_EQ(a.BaseCutoff, static_cast<float>(20.0 / rate));
    EXPECT_EQ(a.MinCutoff, a.BaseCutoff);
    EXPECT_EQ(a.FilterMode, 0);
    EXPECT_EQ(a.PitchBendValue, 8192);
    EXPECT_EQ(a.Aftertouch, 0);
    EXPECT_EQ(a.ModWheel, 0);
    std::vector<double> randomLevels;
    for (int v = 0; v < kVoiceCount; ++v) {
      SCOPED_TRACE(v);
      const VoiceVars& s = Voice(v);
      EXPECT_EQ(s.SampleRate1000, static_cast<float>(rate / 1000.0));
      EXPECT_EQ(s.maxWahCutoff, a.MaxWahCutoff);
      EXPECT_EQ(s.MinCutoff, a.MinCutoff);
      EXPECT_EQ(s.BaseCutoff, a.BaseCutoff);
      // The voice's start took its smoothed cutoff from the base.
      EXPECT_EQ(s.cut2, a.BaseCutoff);
      // Unbent ratios, not 8192.
      EXPECT_EQ(s.PitchBendMod1, 1.0);
      EXPECT_EQ(s.PitchBendMod2, 1.0);
      EXPECT_EQ(s.PitchBendMod3, 1.0);
      EXPECT_EQ(s.PitchBendValue, 8192);
      EXPECT_EQ(s.Aftertouch, 0);
      EXPECT_EQ(s.ModWheel, 0);
      EXPECT_GE(s.LFO_Rnd_Level, -1.0);
      EXPECT_LT(s.LFO_Rnd_Level, 1.0);
      randomLevels.push_back(s.LFO_Rnd_Level);
    }
    // Each voice drew from its own generator.
    EXPECT_NE(randomLevels[0], randomLevels[1]);
    EXPECT_NE(randomLevels[2], randomLevels[3]);
  }
}

// Below the version threshold the voices play through queues at 44100 Hz,
// whatever rate the device has.
TEST(Opening, TheQueuePathRunsAt44100) {
  Opened o(48000.0, [](App& a) { a.DummyVersion = 0; });
  EXPECT_EQ(o.application->SampleRate, 44100.0);
  EXPECT_EQ(Voice(0).SampleRate1000, 44.1f);
  for (int v = 0; v < kVoiceCount; ++v) EXPECT_TRUE(CoreAudioModule.Voice(v)->soundPlaying) << v;
}

struct DisplayCase {
  int32_t program;
  std::string name;
  bool edited;
  std::string row0;
};

TEST(Opening, WritesTheProgramMenuTheProgramAndTuningRowsAndTheWaveformFields) {
  const DisplayCase cases[] = {
      {0, "Init Program", false, "Prog 000: Init Program"},
      {5, "", true, "Prog 005: "},
      {127, "Last", false, "Prog 127: Last"},
  };
  for (const DisplayCase& c : cases) {
    SCOPED_TRACE(c.row0);
    Opened o(44100.0, [&c](App& a) {
      for (int p = 0; p < kProgramCount; ++p) a.ProgramNames[p] = "Name " + std::to_string(p);
      a.ProgramNames[c.program] = c.name;
      a.CurrentProgram = c.program;
      a.ChangeMode = c.edited;
    });
    const HalvoDisplay& display = o.W().Display();
    EXPECT_EQ(main_window::DisplayRowText(display, 0), c.row0);
    EXPECT_EQ(main_window::DisplayRowText(display, 1), "Tuning: 12-tone Equal Temp.");
    EXPECT_EQ(display.Dot_ON_color, c.edited ? QColor(125, 43, 38) : QColor(39, 39, 39));
    EXPECT_EQ(display.SingleLineRow, -1);

    ASSERT_NE(display.Menu, nullptr);
    ASSERT_EQ(display.Menu->Count(), kProgramCount);
    for (int p = 0; p < kProgramCount; ++p) {
      const std::string name = p == c.program ? c.name : "Name " + std::to_string(p);
      EXPECT_EQ(display.Menu->Child(p)->Text(), ProgramMenuText(p, name)) << p;
      EXPECT_EQ(display.Menu->Child(p)->Tag(), ProgramMenuTag(p)) << p;
    }
    EXPECT_EQ(display.Menu->Child(127)->Text().rfind("Program 127: ", 0), 0u);
    EXPECT_EQ(display.MenuSelection, c.program);

    for (WaveControlField* field :
         {&o.W().OSC1_WaveName(), &o.W().OSC2_WaveName(), &o.W().OSC3_WaveName()}) {
      EXPECT_EQ(field->Text(), "01: SINE") << field->Name();
    }
    EXPECT_EQ(o.W().CurrentWaveform1, 0);
    EXPECT_EQ(o.W().CurrentWaveform3, 0);
  }
}

TEST(Opening, ShowsTheReceiveChannelInDigits) {
  for (const int32_t channel : {0, 1, 10, 16}) {
    Opened o(44100.0, [channel](App& a) { a.port->CurrentChannel = channel; });
    EXPECT_EQ(o.W().ChannelField().Text(), std::to_string(channel));
  }
}

TEST(Opening, TheLedLooksOnceASecondBelow2000Megahertz) {
  struct Case {
    int32_t megahertz;
    int period;
  };
  for (const Case c : {Case{1999, 1000}, Case{2000, 200}, Case{0, 1000}, Case{3400, 200}}) {
    platform::ScopedProcessorMegahertz speed(c.megahertz);
    Opened o;
    EXPECT_EQ(o.W().LedRefresh().Period(), c.period) << c.megahertz;
    EXPECT_EQ(o.W().LedRefresh().GetMode(), platform::Timer::Mode::Multiple);
  }
}

// A note-on lights the LED of the open window, and of no window once it has
// gone.
TEST(Opening, InstallsTheEngineLedForTheNotesAndTakesItAwayAgain) {
  {
    Opened o;
    ASSERT_EQ(o.W().EngineLed().Status, 0);
    allocation::SwitchEngineLedOn();
    EXPECT_EQ(o.W().EngineLed().Status, 1);
  }
  allocation::SwitchEngineLedOn();  // no window: nothing happens
}

TEST(Opening, FailsWithoutWaveMemoryAndKeepsNoWindow) {
  std::unique_ptr<App> application = std::make_unique<App>();
  StartUpState startUp(*application);
  application->mWaveMemory.reset();
  std::shared_ptr<RivurAvoruWindow> window;
  EXPECT_THROW(window = std::make_shared<RivurAvoruWindow>(), platform::NilObjectException);
  EXPECT_EQ(window, nullptr);
  EXPECT_FALSE(application->MIDI_ON);
}

// A very short note whose note-off comes before the voice's first buffer,
// with the bend held through the release: its first buffer must sound at the
// note's pitch, not glide toward thousands of times it.
TEST(Opening, AVoiceRenderedFirstInItsReleaseKeepsItsPitch) {
  Opened o;
  App& a = *o.application;
  a.SampleRate = 44100.0;
  a.PB_Release = 1;
  a.Allocate_Osc(0x90, 69, 100);
  a.DeallocateOsc(69);
  VoiceVars& voice = Voice(0);
  ASSERT_EQ(voice.Stage(), StageRelease);
  ASSERT_EQ(voice.PB_Release, 1);
  const double note = voice.freq_OSC1;
  ASSERT_GT(note, 0.0);
  std::vector<float> out(2 * static_cast<std::size_t>(voice.NumSamples));
  MainThreadOscillator(voice, out.data(), voice.NumSamples);
  EXPECT_NEAR(voice.freq3_OSC1, note, note * 0.01);
  EXPECT_EQ(voice.PitchBendMod1, 1.0);
}

}  // namespace
