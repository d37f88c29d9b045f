// Which ways a key reaches the synthesizer, among other JACK programs: a
// keyboard that plays into the virtual input is heard once under "ALL
// SOURCES", whenever it was connected there (also as the virtual input
// appeared) and after that connection goes, and the source and destination
// lists never keep a port that has left.
#include <gtest/gtest.h>
#include <jack/jack.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "JackMidiPeer.h"
#include "JackPortRegistrationHook.h"
#include "MidiJackFixture.h"
#include "main_window/StopSoundSoft.h"
#include "platform/PopupMenu.h"

namespace {

using namespace std::chrono_literals;
using audio_test::ChildProcess;
using audio_test::HoldNextPortRegistration;
using audio_test::JackMidiPeer;
using audio_test::kMidiWait;
using audio_test::LoggedPrivateJackServer;
using audio_test::MidiJack;
using audio_test::runEventLoopFor;
using audio_test::runEventLoopUntil;

bool Lists(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class MidiRoutingJack : public MidiJack {
 protected:
  // Long enough that a voice released by a second note-on of the same key
  // still sounds when the voices are counted.
  void HoldReleases() {
    for (int v = 0; v < kVoiceCount; ++v) Voice(v).Release = 5000;
  }
  int SoundingVoices() const {
    int sounding = 0;
    for (int v = 0; v < kVoiceCount; ++v) sounding += Voice(v).Stage() != StageIdle ? 1 : 0;
    return sounding;
  }
  // The voices that one key from `peer` sets sounding, once every way it
  // may take to the synthesizer (the relay through the virtual output is a
  // few cycles behind a direct connection) has had its time.
  int VoicesForOneKey(JackMidiPeer& peer, uint8_t key) {
    main_window::StopSoundSoft();
    Send(peer, {{0x90, key, 100}});
    if (!runEventLoopUntil([&] { return app_->KeyPressed[key]; }, kMidiWait)) return 0;
    runEventLoopFor(300ms);
    const int sounding = SoundingVoices();
    Send(peer, {{0x80, key, 0}});
    main_window::StopSoundSoft();
    return sounding;
  }
  // Whether `source` is connected to the input port, as another client of
  // the server sees it.
  bool InputTakes(jack_client_t* observer, const std::string& source) {
    jack_port_t* inport = jack_port_by_name(observer, Ours("inport").c_str());
    return inport != nullptr && jack_port_connected_to(inport, source.c_str()) != 0;
  }
  // The state the back-end settles in: `source` taken directly or not, the
  // virtual output taken as "ALL SOURCES" asks.
  void WaitUntilInputTakes(const JackMidiPeer& observer, const std::string& source, bool taken) {
    ASSERT_TRUE(runEventLoopUntil(
        [&] {
          return InputTakes(observer.Client(), source) == taken &&
                 InputTakes(observer.Client(), Ours("HalvoCorvent THRU")) == app_->AllSources;
        },
        kMidiWait))
        << source << (taken ? " never connected" : " never disconnected");
    runEventLoopFor(100ms);
  }
};

TEST_F(MidiRoutingJack, AKeyboardPlayingIntoTheVirtualInputIsHeardOnceWhateverItsConnections) {
  StartVoicesForNotes(0.5f);
  // Connected to the virtual input before the first choice of sources.
  app_->InitMIDI();
  JackMidiPeer keys("halvo-test-keys");
  ASSERT_TRUE(keys.Ready());
  ASSERT_TRUE(keys.Connect(keys.Out(), Ours("HalvoCorvent IN")));
  OpenWindowOnMidi(1);
  HoldReleases();
  ASSERT_TRUE(
      runEventLoopUntil([&] { return Lists(app_->MIDI_Sources_Array, keys.Out()); }, kMidiWait));
  WaitUntilInputTakes(keys, keys.Out(), false);
  EXPECT_EQ(VoicesForOneKey(keys, 60), 1);

  // Another keyboard, listed and connected after start, then connected to
  // the virtual input as well.
  JackMidiPeer pads("halvo-test-pads");
  ASSERT_TRUE(pads.Ready());
  WaitUntilConnected(pads);
  EXPECT_EQ(VoicesForOneKey(pads, 62), 1);
  // A held key keeps sounding: a connection that changes is no change of
  // the MIDI set-up.
  Send(keys, {{0x90, 72, 100}});
  ASSERT_TRUE(runEventLoopUntil([&] { return app_->KeyPressed[72]; }, kMidiWait));
  ASSERT_TRUE(pads.Connect(pads.Out(), Ours("HalvoCorvent IN")));
  WaitUntilInputTakes(pads, pads.Out(), false);
  EXPECT_TRUE(app_->KeyPressed[72]);
  EXPECT_EQ(SoundingVoices(), 1);
  EXPECT_EQ(VoicesForOneKey(pads, 64), 1);

  // What the program asked for is unchanged: every source listed and
  // connected.
  EXPECT_EQ(app_->RivurAvoru->Spopup().Text(), "ALL SOURCES");
  EXPECT_TRUE(app_->AllSources);
  EXPECT_TRUE(Lists(app_->MIDI_Sources_Array, keys.Out()));
  EXPECT_TRUE(Lists(app_->MIDI_Sources_Array, pads.Out()));

  // Once the connection to the virtual input goes, the keyboard is
  // connected to the input again, and still heard once.
  jack_disconnect(keys.Client(), keys.Out().c_str(), Ours("HalvoCorvent IN").c_str());
  WaitUntilInputTakes(keys, keys.Out(), true);
  EXPECT_EQ(VoicesForOneKey(keys, 65), 1);

  // The keyboard's own row leaves the virtual output out: the keyboard is
  // taken directly although it still plays into the virtual input.
  platform::PopupMenu& popup = app_->RivurAvoru->Spopup();
  const auto row =
      std::find(app_->MIDI_Sources_Array.begin(), app_->MIDI_Sources_Array.end(), pads.Out()) -
      app_->MIDI_Sources_Array.begin();
  popup.SetListIndex(static_cast<int>(row));
  ASSERT_EQ(popup.Text(), pads.Out());
  WaitUntilInputTakes(pads, pads.Out(), true);
  EXPECT_EQ(VoicesForOneKey(pads, 67), 1);
}

// A patchbay or a session manager restores a saved connection to the
// virtual input the moment it appears: while the program's registration of
// the port has not returned yet. The connection is still known, and the
// keyboard heard once, then and after later set-up changes.
TEST_F(MidiRoutingJack, AKeyboardConnectedToTheVirtualInputAsItAppearsIsHeardOnce) {
  StartVoicesForNotes(0.5f);
  JackMidiPeer keys("halvo-test-keys");
  ASSERT_TRUE(keys.Ready());
  bool connected = false;
  {
    HoldNextPortRegistration hold("HalvoCorvent IN", [&](const std::string& in) {
      connected = keys.Connect(keys.Out(), in);
      // Long enough for the connection's notice to reach the program's client
      // before its registration returns.
      std::this_thread::sleep_for(200ms);
    });
    app_->InitMIDI();
    ASSERT_TRUE(hold.Done());
  }
  ASSERT_TRUE(connected);
  OpenWindowOnMidi(1);
  HoldReleases();
  ASSERT_TRUE(
      runEventLoopUntil([&] { return Lists(app_->MIDI_Sources_Array, keys.Out()); }, kMidiWait));
  WaitUntilInputTakes(keys, keys.Out(), false);
  for (const uint8_t key : {60, 64, 67}) EXPECT_EQ(VoicesForOneKey(keys, key), 1) << int{key};

  // Another program's port appears: a set-up change, after which the
  // keyboard is still heard once.
  JackMidiPeer pads("halvo-test-pads");
  ASSERT_TRUE(pads.Ready());
  WaitUntilConnected(pads);
  WaitUntilInputTakes(keys, keys.Out(), false);
  EXPECT_EQ(VoicesForOneKey(keys, 72), 1);
  EXPECT_EQ(app_->RivurAvoru->Spopup().Text(), "ALL SOURCES");
}

// The client's view of the server's graph changes a cycle after the notice
// of a port leaving, so the lists rebuilt for that notice must not rely on
// the view alone; and no request names a port that is gone.
TEST_F(MidiRoutingJack, APortThatLeavesIsGoneFromTheListsRebuiltForItsLeaving) {
  LoggedPrivateJackServer server("halvo-leave-");
  ASSERT_TRUE(server.Answers());
  StartMidi(1);
  const std::unique_ptr<jack_client_t, int (*)(jack_client_t*)> observer(
      jack_client_open("halvo-test-observer", JackNoStartServer, nullptr), &jack_client_close);
  ASSERT_NE(observer, nullptr);

  // Other programs, each with a MIDI port of its own: a sequencer's
  // output and a monitor's input.
  const std::string out = "halvo-seq:out";
  const std::string in = "midi-monitor:input";
  const auto listedUntil = [&](const std::vector<std::string>& texts, const std::string& port,
                               bool listed) {
    return runEventLoopUntil([&] { return Lists(texts, port) == listed; }, kMidiWait);
  };
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    // (Its one note starts past the end of its loop: it never plays.)
    ChildProcess sequencer({"jack_midiseq", "halvo-seq", "24000", "30000", "60", "1"});
    ChildProcess monitor({"jack_midi_dump"});
    ASSERT_TRUE(sequencer.Running());
    ASSERT_TRUE(monitor.Running());
    ASSERT_TRUE(listedUntil(app_->MIDI_Sources_Array, out, true));
    ASSERT_TRUE(listedUntil(app_->MIDI_Dest_Array, in, true));
    // Connected through "ALL SOURCES": no request for it is on its way when
    // it leaves.
    ASSERT_TRUE(runEventLoopUntil([&] { return InputTakes(observer.get(), out); }, kMidiWait));
    // One leaves at a time: the only notice is that of its own port.
    sequencer.Stop();
    ASSERT_TRUE(listedUntil(app_->MIDI_Sources_Array, out, false)) << out << " still listed";
    monitor.Stop();
    ASSERT_TRUE(listedUntil(app_->MIDI_Dest_Array, in, false)) << in << " still listed";
  }
  runEventLoopFor(100ms);

  const std::string printed = server.StopAndRead();
  EXPECT_EQ(printed.find("Unknown"), std::string::npos) << printed;
}

}  // namespace
