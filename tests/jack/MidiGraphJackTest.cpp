// The MIDI client among other JACK programs: the server's graph keeps
// running when another program's client leaves while the MIDI client is
// being opened and MIDI ports come and go during play, and what arrives at
// the virtual input plays the synthesizer exactly when the source choice
// takes in the virtual output, and always comes out of it.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "JackClientOpeningHooks.h"
#include "JackMidiPeer.h"
#include "MidiJackFixture.h"
#include "PrivateJackServer.h"
#include "platform/PopupMenu.h"

namespace {

using namespace std::chrono_literals;
using audio_test::ChildProcess;
using audio_test::Fundamental;
using audio_test::HoldNextClientOpening;
using audio_test::JackMidiPeer;
using audio_test::JackRecorder;
using audio_test::kMidiWait;
using audio_test::LoggedPrivateJackServer;
using audio_test::MidiJack;
using audio_test::runEventLoopFor;
using audio_test::runEventLoopUntil;
using audio_test::Silent;

// The server's ports as another program lists them (a JACK client in this
// process would change what the test is about).
std::string ListedPorts(const std::string& server) {
  const std::string command = "jack_lsp -s " + server + " 2>/dev/null";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    pclose(pipe);
  }
  return out;
}

bool WaitUntilListed(const std::string& server, const std::string& port, bool listed) {
  const auto until = std::chrono::steady_clock::now() + kMidiWait;
  while (std::chrono::steady_clock::now() < until) {
    if ((ListedPorts(server).find(port + "\n") != std::string::npos) == listed) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

class MidiGraphJack : public MidiJack {
 protected:
  // The sources connected to the input port are exactly the listed ones,
  // as a client of the server sees it.
  bool InputTakesExactlyTheListedSources(jack_client_t* observer) {
    jack_port_t* inport = jack_port_by_name(observer, Ours("inport").c_str());
    if (inport == nullptr) return false;
    std::size_t listed = 0;
    for (const auto& source : app_->realSources) {
      if (!source) continue;
      ++listed;
      if (!jack_port_connected_to(inport, source->Address().c_str())) return false;
    }
    return static_cast<std::size_t>(jack_port_connected(inport)) == listed;
  }
};

TEST_F(MidiGraphJack, CyclesGoOnWhenAClientLeftWhileTheMidiClientOpenedAndPortsComeAndGo) {
  LoggedPrivateJackServer server("halvo-graph-");
  ASSERT_TRUE(server.Answers());
  const std::string& name = server.Name();

  // Another program's client holds the first free reference number, and
  // leaves while the MIDI client is being opened; the audio client opened
  // next gets that number.
  ChildProcess monitor({"jack_midi_dump"});
  ASSERT_TRUE(monitor.Running());
  ASSERT_TRUE(WaitUntilListed(name, "midi-monitor:input", true));
  {
    bool gone = false;
    HoldNextClientOpening hold([&] {
      monitor.Stop();
      gone = WaitUntilListed(name, "midi-monitor:input", false);
      // Time for this process to hear of it.
      std::this_thread::sleep_for(300ms);
    });
    app_->InitMIDI();
    ASSERT_TRUE(hold.Done());
    ASSERT_TRUE(gone);
  }
  StartVoicesForNotes(0.5f);
  OpenWindowOnMidi(1);

  JackMidiPeer keys("halvo-test-keys");
  ASSERT_TRUE(keys.Ready());
  WaitUntilConnected(keys);
  JackRecorder recorder(Device().PortNames().at(0), 48000);
  ASSERT_TRUE(recorder.Ready());
  const auto heard = [&] {
    recorder.Arm(24000);
    if (!runEventLoopUntil([&] { return recorder.Full(); }, 5s)) return std::vector<float>{};
    return recorder.Samples();
  };

  // Twenty MIDI ports appear and vanish, one program after another, while
  // notes are played: each is listed and connected, then unlisted.
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const uint8_t key = static_cast<uint8_t>(60 + i);
    Send(keys, {{0x90, key, 100}});
    ASSERT_TRUE(runEventLoopUntil([&] { return app_->KeyPressed[key]; }, kMidiWait));
    std::string out;
    {
      JackMidiPeer visitor("halvo-test-visitor");
      ASSERT_TRUE(visitor.Ready());
      out = visitor.Out();
      WaitUntilConnected(visitor);
      ASSERT_TRUE(runEventLoopUntil(
          [&] { return InputTakesExactlyTheListedSources(keys.Client()); }, kMidiWait));
    }
    ASSERT_TRUE(runEventLoopUntil(
        [&] {
          const auto& sources = app_->MIDI_Sources_Array;
          return std::find(sources.begin(), sources.end(), out) == sources.end();
        },
        kMidiWait));
    Send(keys, {{0x80, key, 0}});
  }
  ASSERT_TRUE(runEventLoopUntil([&] { return InputTakesExactlyTheListedSources(keys.Client()); },
                                kMidiWait));

  // The audio client runs and the keyboard still plays it.
  Send(keys, {{0x90, 69, 100}});
  ASSERT_TRUE(runEventLoopUntil([&] { return app_->KeyPressed[69]; }, kMidiWait));
  runEventLoopFor(200ms);
  const std::vector<float> tone = heard();
  ASSERT_FALSE(tone.empty()) << "the recorder after the audio client never ran";
  EXPECT_FALSE(Silent(tone));
  EXPECT_NEAR(Fundamental(tone, 48000.0), 440.0, 440.0 * 0.01);

  // Every connection request was one the server could carry out.
  const std::string printed = server.StopAndRead();
  EXPECT_EQ(printed.find("not connected"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("already connected"), std::string::npos) << printed;
}

// A keyboard chosen through "ALL SOURCES" stays connected to the input in
// every cycle while other programs' MIDI ports come and go: each set-up
// change takes every source out and in again, and the server must see no
// change for the keyboard at all, or what it plays meanwhile is lost.
TEST_F(MidiGraphJack, AConnectedSourceNeverDropsOutWhileOtherPortsComeAndGo) {
  StartVoicesForNotes(0.5f);
  StartMidi(1);
  JackMidiPeer keys("halvo-test-keys");
  ASSERT_TRUE(keys.Ready());
  WaitUntilConnected(keys);
  runEventLoopFor(50ms);
  keys.WatchOutput();

  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    std::string out;
    {
      JackMidiPeer visitor("halvo-test-visitor");
      ASSERT_TRUE(visitor.Ready());
      out = visitor.Out();
      WaitUntilConnected(visitor);
      runEventLoopFor(30ms);
    }
    ASSERT_TRUE(runEventLoopUntil(
        [&] {
          const auto& sources = app_->MIDI_Sources_Array;
          return std::find(sources.begin(), sources.end(), out) == sources.end();
        },
        kMidiWait));
    runEventLoopFor(30ms);
  }
  ASSERT_TRUE(runEventLoopUntil([&] { return InputTakesExactlyTheListedSources(keys.Client()); },
                                kMidiWait));
  EXPECT_EQ(keys.UnconnectedCycles(), 0u);

  // And it plays.
  Send(keys, {{0x90, 69, 100}});
  EXPECT_TRUE(runEventLoopUntil([&] { return app_->KeyPressed[69]; }, kMidiWait));
  Send(keys, {{0x80, 69, 0}});
}

// Which source rows take in what arrives at the virtual input.
struct SourceRowCase {
  const char* row;  // "thru", "other" or "all"
  bool plays;
};

void PrintTo(const SourceRowCase& c, std::ostream* os) { *os << c.row; }

class VirtualInputByRow : public MidiJack, public testing::WithParamInterface<SourceRowCase> {};

TEST_P(VirtualInputByRow, PlaysOnlyWhenTheRowTakesTheVirtualOutputAndAlwaysReachesIt) {
  const SourceRowCase& c = GetParam();
  StartVoicesForNotes(0.5f);
  StartMidi(1);
  // A sequencer playing into the virtual input, and another program whose
  // output is a source of its own and whose input hears the virtual output.
  JackMidiPeer sequencer("halvo-test-sequencer");
  JackMidiPeer other("halvo-test-other");
  ASSERT_TRUE(sequencer.Ready());
  ASSERT_TRUE(other.Ready());
  WaitUntilConnected(sequencer);
  WaitUntilConnected(other);
  ASSERT_TRUE(sequencer.Connect(sequencer.Out(), Ours("HalvoCorvent IN")));
  ASSERT_TRUE(sequencer.Connect(Ours("HalvoCorvent THRU"), other.In()));

  platform::PopupMenu& popup = app_->RivurAvoru->Spopup();
  const std::string row = std::string(c.row) == "thru"    ? Ours("HalvoCorvent THRU")
                          : std::string(c.row) == "other" ? other.Out()
                                                          : "ALL SOURCES";
  // The rows are the listed sources, then "ALL SOURCES".
  const std::vector<std::string>& rows = app_->MIDI_Sources_Array;
  const auto found = std::find(rows.begin(), rows.end(), row);
  const int index =
      found != rows.end() ? static_cast<int>(found - rows.begin()) : popup.ListCount() - 1;
  popup.SetListIndex(index);
  ASSERT_EQ(popup.Text(), row);
  // The selection's connections are requested once its handler has returned.
  runEventLoopFor(50ms);
  // The sequencer reaches the input port only through the virtual output:
  // its own output is taken out of "ALL SOURCES" by hand.
  jack_port_t* inport = jack_port_by_name(sequencer.Client(), Ours("inport").c_str());
  ASSERT_NE(inport, nullptr);
  jack_disconnect(sequencer.Client(), sequencer.Out().c_str(), Ours("inport").c_str());
  ASSERT_TRUE(runEventLoopUntil(
      [&] { return !jack_port_connected_to(inport, sequencer.Out().c_str()); }, kMidiWait));
  runEventLoopFor(50ms);

  const std::vector<JackMidiPeer::Bytes> events = {{0x90, 64, 90}, {0xB0, 1, 20}, {0xE0, 0, 64}};
  Send(sequencer, events);
  ASSERT_TRUE(runEventLoopUntil([&] { return other.ReceivedEvents().size() >= 3; }, kMidiWait));
  if (c.plays) {
    EXPECT_TRUE(runEventLoopUntil([&] { return app_->KeyPressed[64]; }, kMidiWait));
  } else {
    runEventLoopFor(300ms);
    EXPECT_FALSE(app_->KeyPressed[64]);
  }
  const std::vector<JackMidiPeer::Received> received = other.ReceivedEvents();
  ASSERT_EQ(received.size(), events.size());
  for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(received[i].bytes, events[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Rows, VirtualInputByRow,
                         testing::Values(SourceRowCase{"all", true}, SourceRowCase{"thru", true},
                                         SourceRowCase{"other", false}),
                         [](const testing::TestParamInfo<SourceRowCase>& info) {
                           return std::string(info.param.row);
                         });

}  // namespace
