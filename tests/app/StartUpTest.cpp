// The start-up as a whole: the state it leaves, what the user sees when a
// part of the machine is missing, and a failure that leaves nothing on
// screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StartUpTestSupport.h"
#include "app/ErrorCodes.h"
#include "midi/MyMidiPort.h"
#include "platform/MemoryBlock.h"
#include "platform/MidiBackend.h"
#include "platform/PluginHost.h"
#include "programs/ProgramText.h"
#include "voice/VoiceObject.h"

namespace {

using start_up_test::ReadFile;
using start_up_test::WriteFile;

// Counts newline characters only, so a text without a final newline counts one less than its
// lines: "a\nb" gives 1.
int CountLines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

// One launch, then each fact about the state it leaves is checked separately. The failing fact is
// named through its what field.
TEST_F(StartUpTest, AFirstStartLeavesTheSynthesizerReadyToPlay) {
  Launch();
  App& a = *app_;
  const auto here = platform::FolderItem::ApplicationFolder();
  struct Fact {
    const char* what;
    bool holds;
  };
  const std::vector<Fact> facts = {
      {"running", a.AlreadyRunning && !a.StopAction && !a.Quitting},
      {"version threshold", a.DummyVersion == 999999},
      {"full circle", a.Double_PI == 6.283185307179586},
      {"tuning buffers", a.SysexBlock_408 && a.SysexBlock_408->Size() == 408 && a.SysexBlock_409 &&
                             a.SysexBlock_409->Size() == 409 && a.SysexBlock_21 &&
                             a.SysexBlock_21->Size() == 21 && !a.F0_Green && !a.F7_Green},
      {"folders", a.LastLoadedProgramPath == here && a.LastLoadedBankPath == here &&
                      a.LastLoadedTuningPath == here && a.LastSavedProgramPath == here &&
                      a.LastSavedBankPath == here},
      {"file names",
       a.LastSavedProgramFileName.empty() && a.LastSavedBankFileName == "My Halvo Bank"},
      {"no key held",
       std::all_of(a.NoteOscillator.begin(), a.NoteOscillator.end(),
                   [](int32_t v) { return v == -1; }) &&
           std::none_of(a.KeyPressed.begin(), a.KeyPressed.end(), [](bool k) { return k; }) &&
           a.LowestKeyPressed == -1 && a.HighestKeyPressed == -1},
      {"programs", a.CurrentProgram == 0 && !a.STORE_Status && !a.IsMoveProgram &&
                       a.InitProgramName == "<No name assigned>"},
      {"wave memory and noise", a.mWaveMemory != nullptr && a.WhiteNoise != nullptr},
      {"receive channel", a.port->CurrentChannel == 1},
      // The start-up's refill of the source pop-up cleared it and connected
      // every source.
      {"MIDI", a.MIDI_OK && a.MIDI_ON && !a.MIDI_Start &&
                   world_.Midi().Connected().count("keys/port") == 1},
      {"main window shown, centred", a.RivurAvoru && a.RivurAvoru->Visible() &&
                                         a.RivurAvoru->Top() == 105 && a.RivurAvoru->Left() == -26},
      {"menu bar", a.RivurAvoru && a.RivurAvoru->MenuBar() != nullptr},
      {"voices playing", CoreAudioModule.Voice0 && CoreAudioModule.Voice0->soundPlaying &&
                             CoreAudioModule.Voice3 && CoreAudioModule.Voice3->soundPlaying},
  };
  for (const Fact& fact : facts) EXPECT_TRUE(fact.holds) << fact.what;

  // The default preferences: the magic line, then the default state.
  EXPECT_EQ(a.DefaultPreferences.rfind("HALVO_SYNTH_PREFERENCES_V1.0\n", 0), 0u);
  // The default preferences hold 265 newlines. The file written on a first start must equal them
  // byte for byte.
  EXPECT_EQ(CountLines(a.DefaultPreferences), 265);
  EXPECT_EQ(ReadFile(world_.PreferencesFile()), a.DefaultPreferences);
  EXPECT_EQ(Row(0), "Prog 000: Pulseboard");
  EXPECT_EQ(Row(1), "Tuning: 12-tone Equal Temp.");
  EXPECT_EQ(Row(4), "Welcome to the Halvo Corvent!");
  EXPECT_TRUE(world_.messages.empty());
  EXPECT_EQ(StartUps(), 1);
}

// Each case builds a fresh World, arranges one failure before the app exists, and launches. It
// then expects exactly the listed message boxes and a running, visible synthesizer that has not
// requested a quit.
TEST(StartUpFailures, ThoseThatLetTheSynthesizerStartAreShownOnce) {
  struct Case {
    const char* name;
    std::function<void(start_up_test::World&)> arrange;
    std::vector<std::string> messages;
    std::function<void(App&, start_up_test::World&)> check;
  };
  const std::vector<Case> cases = {
      {"no MIDI system",
       [](start_up_test::World& w) { w.Midi().FailClientWith(-1); },
       {ErrorCodes::kUnableToCreateMidiClient},
       [](App& a, start_up_test::World&) {
         // The port is dereferenced even though no MIDI client could be made, so it exists in that
         // case too.
         EXPECT_FALSE(a.MIDI_OK);
         // The inert port keeps the channel.
         EXPECT_EQ(a.port->CurrentChannel, 1);
       }},
      {"a MIDI port refused",
       [](start_up_test::World& w) { w.Midi().FailPortWith("inport", 7); },
       {"Error: 7"},
       [](App& a, start_up_test::World&) { EXPECT_FALSE(a.MIDI_OK); }},
      {"invalid preferences",
       [](start_up_test::World& w) { WriteFile(w.PreferencesFile(), "not preferences\n"); },
       {},
       [](App& a, start_up_test::World& w) {
         // The bad file is kept aside, the default text takes its place.
         EXPECT_EQ(ReadFile(w.PreferencesFile()), a.DefaultPreferences);
         // Counts the files in the preferences folder that still hold the bad text. Exactly one
         // copy must remain, next to the rewritten file.
         int kept = 0;
         for (const auto& entry :
              std::filesystem::directory_iterator(w.PreferencesFile().parent_path())) {
           kept += ReadFile(entry.path()) == "not preferences\n";
         }
         EXPECT_EQ(kept, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start_up_test::World world;
    c.arrange(world);
    auto application = NewAppInstance();
    application->Launch({});
    EXPECT_EQ(world.messages, c.messages);
    ASSERT_TRUE(application->RivurAvoru);
    EXPECT_TRUE(application->RivurAvoru->Visible());
    EXPECT_TRUE(application->AlreadyRunning);
    EXPECT_FALSE(application->StopAction);
    EXPECT_FALSE(application->QuitRequested());
    c.check(*application, world);
  }
}

// With the audio module released, the default device closed and HALVO_AUDIO set to none, the
// start-up shows no message, voice 0 still reports playing, and SampleRate is 44100.
TEST(StartUpFailures, WithoutASoundSystemItStartsSilent) {
  start_up_test::World world;
  CoreAudioModule.Release();
  platform::AudioDevice::CloseDefault();
  start_up_test::ScopedEnv noAudio("HALVO_AUDIO", "none");
  auto application = NewAppInstance();
  application->Launch({});
  EXPECT_TRUE(world.messages.empty());
  ASSERT_TRUE(application->RivurAvoru);
  EXPECT_TRUE(application->RivurAvoru->Visible());
  EXPECT_TRUE(CoreAudioModule.Voice0 && CoreAudioModule.Voice0->soundPlaying);
  EXPECT_EQ(application->SampleRate, 44100.0);
}

// A start-up that fails before there is a window would leave a process
// with its audio and MIDI clients and nothing to quit from: it reports the
// failure and quits with code 1, writing no preferences over the user's.
TEST(StartUpFailures, OneBeforeTheWindowQuits) {
  // The user's preferences are written first and must be unchanged after the failed start-up.
  start_up_test::World world;
  WriteFile(world.PreferencesFile(), "the user's own\n");
  // A step of the start-up fails before the preferences are read: here the
  // box that says MIDI is missing cannot be shown.
  world.Midi().FailClientWith(-1);
  // The hook throws instead of recording, so the message box reporting the missing MIDI client
  // fails in turn.
  platform::setMessageBoxHook(
      [](const std::string&) { throw platform::RuntimeException("no box"); });
  auto application = NewAppInstance();
  application->Launch({});
  EXPECT_FALSE(application->RivurAvoru);
  EXPECT_TRUE(application->QuitRequested());
  EXPECT_TRUE(application->Quitting);
  const auto lines = world.log.lines();
  // The unhandled critical error is logged exactly once, no voice is created and no window exists.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(ErrorCodes::kUnhandledCritical)), 1);
  EXPECT_FALSE(CoreAudioModule.Voice0);
  EXPECT_EQ(ReadFile(world.PreferencesFile()), "the user's own\n");
}

// The MIDI system of the test's world, failing to list its sources once
// the main window exists: a step of the start-up after the window fails.
class SourcesFailAfterTheWindow final : public platform::MidiBackend {
 public:
  // Forwards every call to the fake backend except Sources.
  SourcesFailAfterTheWindow(platform::FakeMidiBackend& fake, const App& application)
      : fake_(fake), application_(application) {}

  platform::MidiBackendKind Kind() const override { return fake_.Kind(); }
  int32_t Open(const std::string& clientName, Receiver& receiver) override {
    return fake_.Open(clientName, receiver);
  }
  int32_t CreatePort(platform::MidiPortRole role, const std::string& name, int32_t& port) override {
    return fake_.CreatePort(role, name, port);
  }
  platform::MidiEndpointInfo PortInfo(int32_t port) const override { return fake_.PortInfo(port); }
  std::vector<std::optional<platform::MidiEndpointInfo>> Sources() override {
    // Only the first listing made once RivurAvoru exists throws. failed_ makes every later
    // listing, and every earlier one, pass through to the fake.
    if (application_.RivurAvoru && !failed_) {
      failed_ = true;
      throw platform::RuntimeException("the MIDI system went away");
    }
    return fake_.Sources();
  }
  std::vector<std::optional<platform::MidiEndpointInfo>> Destinations() override {
    return fake_.Destinations();
  }
  void Connect(int32_t inputPort, const std::string& source) override {
    fake_.Connect(inputPort, source);
  }
  void Disconnect(int32_t inputPort, const std::string& source) override {
    fake_.Disconnect(inputPort, source);
  }
  void Send(int32_t virtualSource, const platform::MidiPacketList& list) override {
    fake_.Send(virtualSource, list);
  }
  void Close() override { fake_.Close(); }

  bool Failed() const { return failed_; }

 private:
  platform::FakeMidiBackend& fake_;
  const App& application_;
  bool failed_ = false;
};

// A step that fails once the window is on screen is reported, and the
// window is a synthesizer like any other: documents opened later (a later
// launch hands them over) load into it, and no second start-up runs.
TEST_F(StartUpTest, OneAfterTheWindowLeavesARunningSynthesizer) {
  // prog.hsp is written from the fixture app's default parameters before the loop replaces that
  // app.
  app_->ParameterInit();
  WriteFile(world_.Document("prog.hsp"), start_up_test::ProgramFileText(app_->Param, "Sine Lead"));
  struct Case {
    const char* name;
    std::vector<std::string> launchDocuments;
  };
  const std::vector<Case> cases = {{"no document", {}}, {"a program document", {"prog.hsp"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old app is destroyed and audio released before a new app is made. startUpsBefore lets
    // this case's start-ups be told apart from those counted earlier.
    app_.reset();
    CoreAudioModule.Release();
    world_.log.clear();
    const int startUpsBefore = StartUps();
    app_ = NewAppInstance();
    auto failing = std::make_shared<SourcesFailAfterTheWindow>(world_.Midi(), *app_);
    // The wrapper replaces the MIDI backend only for this iteration. scopedMidi is declared after
    // failing, so it is destroyed first.
    platform::ScopedMidiBackendForTesting scopedMidi(failing);
    std::vector<start_up_test::fs::path> documents;
    for (const auto& d : c.launchDocuments) documents.push_back(world_.Document(d));
    Launch(documents);

    // Confirms the throw really happened, and after the window existed.
    ASSERT_TRUE(failing->Failed());
    const auto lines = world_.log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(ErrorCodes::kUnhandledCritical)),
              1);
    ASSERT_TRUE(app_->RivurAvoru);
    EXPECT_TRUE(app_->RivurAvoru->Visible());
    EXPECT_FALSE(app_->QuitRequested());
    // Row 4 shows the critical-error text instead of the welcome line.
    EXPECT_EQ(Row(4), ErrorCodes::kDisplayCriticalError);

    // A later document loads into this same app: the start-up count for the case stays at 1.
    app_->OpenDocuments({world_.Document("prog.hsp").string()});
    EXPECT_EQ(Row(4), "Prog file: prog.hsp");
    EXPECT_EQ(app_->ProgramNames[0], "Sine Lead");
    EXPECT_EQ(StartUps() - startUpsBefore, 1);
  }
}

// BindPluginAtEntry returns true when the binding callback returns. It returns false when the
// callback throws a load or missing-method exception, showing one message box that contains that
// exception's text.
TEST(PluginAtEntry, AMissingPluginIsToldAndStopsTheProgram) {
  std::vector<std::string> messages;
  platform::setMessageBoxHook([&](const std::string& text) { messages.push_back(text); });
  EXPECT_TRUE(BindPluginAtEntry([] {}));
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(BindPluginAtEntry(
      [] { throw platform::PluginLoadException("cannot open /opt/bin/libOrvane.so"); }));
  EXPECT_FALSE(BindPluginAtEntry([] {
    throw platform::PluginMethodNotFoundException("no method StageAttack(x as Integer)");
  }));
  // The hook is cleared before the checks so later tests get the default message box.
  platform::setMessageBoxHook({});
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find("cannot open /opt/bin/libOrvane.so"), std::string::npos);
  EXPECT_NE(messages[1].find("no method StageAttack(x as Integer)"), std::string::npos);
}

}  // namespace
