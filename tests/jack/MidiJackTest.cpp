// MIDI through the fixture's JACK server (dummy driver, 48000 Hz, 256
// frames), with a test client playing keyboard and sequencer: notes heard at
// their pitch and released, a tuning dump heard, a sequencer's panic
// releasing every voice, the virtual input relayed whole to the virtual
// output, which JACK events raise set-up notices, the source every list
// names, and a server that goes away.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "JackGraphQueryHook.h"
#include "JackMidiPeer.h"
#include "MidiJackFixture.h"
#include "PrivateJackServer.h"
#include "VoiceJackSupport.h"
#include "platform/EngineLock.h"
#include "platform/Exceptions.h"
#include "platform/MidiObjects.h"
#include "platform/PopupMenu.h"
#include "platform/SystemLog.h"

namespace {

using namespace std::chrono_literals;
using audio_test::EnvironmentValue;
using audio_test::Fundamental;
using audio_test::JackMidiPeer;
using audio_test::JackRecorder;
using audio_test::MidiJack;
using audio_test::PrivateJackServer;
using audio_test::runEventLoopFor;
using audio_test::runEventLoopUntil;
using audio_test::Silent;
using Bytes = std::vector<uint8_t>;

// Every wait is generous: a loaded machine may be slow, never this slow.
constexpr auto kWait = 10s;

// A whole bulk dump (408 bytes) that tunes key k to the equal-tempered key
// k + shift.
Bytes Dump(const std::string& name, int shift) {
  Bytes d = {0xF0, 0x7E, 0x7F, 0x08, 0x01, 0x00};
  for (int i = 0; i < 16; ++i) d.push_back(i < static_cast<int>(name.size()) ? name[i] : ' ');
  for (int key = 0; key < 128; ++key) {
    d.push_back(static_cast<uint8_t>(std::clamp(key + shift, 0, 127)));
    d.push_back(0);
    d.push_back(0);
  }
  uint8_t sum = d[1];
  for (std::size_t i = 2; i < d.size(); ++i) sum ^= d[i];
  d.push_back(sum & 0x7F);
  d.push_back(0xF7);
  return d;
}

TEST_F(MidiJack, NotesFromAJackClientAreHeardAtTheirPitchAndReleased) {
  StartVoicesForNotes(0.5f);
  StartMidi(1);
  EXPECT_TRUE(messages_.empty());

  JackMidiPeer peer;
  ASSERT_TRUE(peer.Ready());
  std::set<std::string> ours;
  if (const char** names = jack_get_ports(peer.Client(), nullptr, JACK_DEFAULT_MIDI_TYPE, 0)) {
    for (const char** name = names; *name != nullptr; ++name) ours.insert(*name);
    jack_free(names);
  }
  for (const char* port : {"inport", "HalvoCorvent IN", "HalvoCorvent THRU"}) {
    EXPECT_EQ(ours.count(Ours(port)), 1u) << port;
  }
  EXPECT_EQ(ours.count(Ours("outport")), 0u);
  // The keyboard that appeared is listed and connected; our own input port
  // is no source.
  WaitUntilConnected(peer);
  EXPECT_EQ(app_->RivurAvoru->Spopup().Text(), "ALL SOURCES");
  for (const std::string& text : app_->MIDI_Sources_Array) {
    EXPECT_EQ(text.find("inport"), std::string::npos) << text;
  }
  JackRecorder recorder(Device().PortNames().at(0), 48000);
  ASSERT_TRUE(recorder.Ready());

  // Channel 2 is not received.
  Send(peer, {{0x91, 69, 100}});
  runEventLoopFor(100ms);
  EXPECT_TRUE(app_->KeyPressedArray.empty());

  Send(peer, {{0x90, 69, 100}});
  ASSERT_TRUE(runEventLoopUntil([&] { return app_->KeyPressed[69]; }, kWait));
  runEventLoopFor(200ms);
  const std::vector<float> tone = RecordSounding(recorder, 0.5, Device());
  EXPECT_NEAR(Fundamental(tone, 48000.0), 440.0, 440.0 * 0.005);

  Send(peer, {{0x80, 69, 0}});
  ASSERT_TRUE(runEventLoopUntil([&] { return AllIdle(); }, kWait));
  EXPECT_TRUE(app_->KeyPressedArray.empty());
  runEventLoopFor(30ms);
  EXPECT_TRUE(Silent(Record(recorder, 0.25)));
}

TEST_F(MidiJack, AWholeTuningDumpRetunesAKeyAsHeard) {
  StartVoicesForNotes(0.5f);
  StartMidi(1);
  JackMidiPeer peer;
  ASSERT_TRUE(peer.Ready());
  WaitUntilConnected(peer);
  JackRecorder recorder(Device().PortNames().at(0), 48000);
  ASSERT_TRUE(recorder.Ready());

  // Key 69 tuned to the equal-tempered key 60.
  Send(peer, {Dump("Down a sixth", -9)});
  ASSERT_TRUE(runEventLoopUntil(
      [&] { return app_->CurrentTuningName.rfind("Down a sixth", 0) == 0; }, kWait));
  Send(peer, {{0x90, 69, 100}});
  ASSERT_TRUE(runEventLoopUntil([&] { return app_->KeyPressed[69]; }, kWait));
  runEventLoopFor(200ms);
  const std::vector<float> tone = RecordSounding(recorder, 0.5, Device());
  EXPECT_NEAR(Fundamental(tone, 48000.0), 261.6256, 261.6256 * 0.005);
}

TEST_F(MidiJack, ASequencersPanicInOneCycleReleasesEveryVoice) {
  StartVoicesForNotes(0.3f);
  StartMidi(0);
  platform::LogCapture log;
  JackMidiPeer peer;
  ASSERT_TRUE(peer.Ready());
  WaitUntilConnected(peer);

  // Keys high enough that the first 100 note-offs of the panic (channel 1,
  // keys 0..99) release none of them.
  Send(peer, {{0x90, 100, 100}, {0x93, 110, 100}, {0x95, 120, 100}, {0x9F, 127, 100}});
  ASSERT_TRUE(runEventLoopUntil([&] { return app_->KeyPressedArray.size() == 4; }, kWait));
  for (int v = 0; v < kVoiceCount; ++v) EXPECT_NE(Voice(v).Stage(), StageIdle) << v;

  // Every key on every channel off, 2,048 events at once.
  std::vector<Bytes> panic;
  for (int channel = 0; channel < 16; ++channel) {
    for (int key = 0; key < 128; ++key) {
      panic.push_back({static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(key), 0});
    }
  }
  Send(peer, panic);
  ASSERT_TRUE(runEventLoopUntil([&] { return AllIdle(); }, kWait));
  EXPECT_TRUE(app_->KeyPressedArray.empty());
  for (const std::string& line : log.lines()) {
    EXPECT_EQ(line.find("dropped"), std::string::npos) << line;
  }
}

TEST_F(MidiJack, TheVirtualInputComesOutOfTheVirtualOutputWholeAndInOrder) {
  // Before the main window opens, as much as after.
  app_->InitMIDI();
  ASSERT_TRUE(app_->MIDI_OK);
  JackMidiPeer peer;
  ASSERT_TRUE(peer.Ready());
  ASSERT_TRUE(peer.Connect(peer.Out(), Ours("HalvoCorvent IN")));
  ASSERT_TRUE(peer.Connect(Ours("HalvoCorvent THRU"), peer.In()));

  std::vector<Bytes> events;
  for (int i = 0; i < 150; ++i) {
    events.push_back({static_cast<uint8_t>(0x90 | (i % 16)), static_cast<uint8_t>(i % 128),
                      static_cast<uint8_t>(1 + i % 100)});
  }
  Send(peer, events);
  ASSERT_TRUE(runEventLoopUntil([&] { return peer.ReceivedEvents().size() >= 150; }, kWait));
  runEventLoopFor(100ms);
  const std::vector<JackMidiPeer::Received> received = peer.ReceivedEvents();
  ASSERT_EQ(received.size(), 150u) << "nothing is sent twice";
  for (std::size_t i = 0; i < received.size(); ++i) {
    EXPECT_EQ(received[i].bytes, events[i]) << i;
    EXPECT_EQ(received[i].cycle, received[0].cycle) << i;
  }
  EXPECT_TRUE(app_->KeyPressedArray.empty());
}

// A client of the platform's own that counts the set-up notices and an
// input port that records each list it is given.
class CountingClient : public platform::MidiClient {
 public:
  void Event_SetupChanged() override { ++setup; }
  void Event_ObjectAdded(const std::shared_ptr<platform::MidiObject>&,
                         const std::shared_ptr<platform::MidiObject>&) override {
    ++added;
  }
  void Event_ObjectRemoved(const std::shared_ptr<platform::MidiObject>&,
                           const std::shared_ptr<platform::MidiObject>&) override {
    ++removed;
  }
  void Event_PropertyChanged(const std::shared_ptr<platform::MidiObject>&,
                             const std::string&) override {
    ++changed;
  }
  int Total() const { return setup + added + removed + changed; }
  int setup = 0, added = 0, removed = 0, changed = 0;
};

class RecordingPort : public platform::MidiPort {
 public:
  void Event_Read(const std::shared_ptr<platform::MidiEndpoint>& endpoint,
                  const platform::MidiPacketList& list) override {
    sources.push_back(endpoint ? std::optional<std::string>(endpoint->Address()) : std::nullopt);
    for (const auto& packet : list.Packets()) sizes.push_back(packet.Size());
  }
  std::vector<std::optional<std::string>> sources;
  std::vector<std::size_t> sizes;
};

TEST_F(MidiJack, OnlyMidiPortsRaiseNoticesAndEveryListNamesASource) {
  auto client = std::make_shared<CountingClient>();
  client->Init("halvo-test-notices");
  ASSERT_NE(client->Handle(), 0);
  auto port = std::make_shared<RecordingPort>();
  client->CreateInputPort("inport", port);
  ASSERT_NE(port->Handle(), 0);
  const std::string inport = "halvo-test-notices:inport";

  JackMidiPeer peer;  // two MIDI ports: two notices
  ASSERT_TRUE(peer.Ready());
  ASSERT_TRUE(runEventLoopUntil([&] { return client->added == 2; }, kWait));

  // (A client with connected ports must run each cycle: JACK holds up
  // whatever its ports feed until it has.)
  jack_client_t* other = jack_client_open("halvo-test-ports", JackNoStartServer, nullptr);
  ASSERT_NE(other, nullptr);
  jack_set_process_callback(
      other, [](jack_nframes_t, void*) { return 0; }, nullptr);
  ASSERT_EQ(jack_activate(other), 0);
  // JACK reports in order: by the time the MIDI port's notice is here, an
  // audio port's or a connection's would have come before it.
  ASSERT_NE(jack_port_register(other, "audio", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0),
            nullptr);
  ASSERT_TRUE(peer.Connect(peer.Out(), inport));
  jack_port_t* midi =
      jack_port_register(other, "midi", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
  ASSERT_NE(midi, nullptr);
  ASSERT_TRUE(runEventLoopUntil([&] { return client->added == 3; }, kWait));
  EXPECT_EQ(client->Total(), 3);
  jack_port_unregister(other, midi);
  ASSERT_TRUE(runEventLoopUntil([&] { return client->removed == 1; }, kWait));
  EXPECT_EQ(client->Total(), 4);

  // The lists: the peer's output and the other client's ports are listed,
  // our own input port is not.
  std::set<std::string> sources;
  for (int32_t i = 0; i < client->NumberOfSources(); ++i) {
    sources.insert(client->GetSource(i)->Address());
  }
  EXPECT_EQ(sources.count(peer.Out()), 1u);
  EXPECT_EQ(sources.count("halvo-test-ports:midi"), 0u);
  std::set<std::string> destinations;
  for (int32_t i = 0; i < client->NumberOfDestinations(); ++i) {
    destinations.insert(client->GetDestination(i)->Address());
  }
  EXPECT_EQ(destinations.count(peer.In()), 1u);
  EXPECT_EQ(destinations.count(inport), 0u);

  // One connected source: the list names it; a whole 409-byte message is
  // one packet.
  Bytes dump(409, 0x10);
  dump.front() = 0xF0;
  dump.back() = 0xF7;
  {
    JackMidiPeer::Bytes note = {0x90, 60, 1};
    ASSERT_TRUE(runEventLoopUntil([&] { return peer.Sent(); }, kWait));
    peer.Send({note, dump});
  }
  ASSERT_TRUE(runEventLoopUntil([&] { return port->sizes.size() == 2; }, kWait));
  EXPECT_EQ(port->sizes, (std::vector<std::size_t>{3, 409}));
  ASSERT_EQ(port->sources.size(), 1u);
  EXPECT_EQ(port->sources[0], peer.Out());

  // Two: a source standing for both, but a source all the same.
  jack_port_t* second =
      jack_port_register(other, "midi2", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(jack_connect(other, "halvo-test-ports:midi2", inport.c_str()), 0);
  ASSERT_TRUE(runEventLoopUntil([&] { return peer.Sent(); }, kWait));
  peer.Send({{0x80, 60, 0}});
  ASSERT_TRUE(runEventLoopUntil([&] { return port->sizes.size() == 3; }, kWait));
  ASSERT_EQ(port->sources.size(), 2u);
  ASSERT_TRUE(port->sources[1].has_value());
  EXPECT_NE(port->sources[1], peer.Out());

  jack_deactivate(other);
  jack_client_close(other);
  client->Close();
}

// Off its process thread, JACK holds a query of its graph back, asleep for a
// cycle or more, while another client's port or connection is going in: a
// handler of the program that made one would keep the voices waiting.
TEST_F(MidiJack, NoQueryOfJacksGraphKeepsTheVoicesWaitingWhileAnotherProgramConnects) {
  StartVoicesForNotes(0.5f);
  StartMidi(1);
  JackMidiPeer peer;
  ASSERT_TRUE(peer.Ready());
  WaitUntilConnected(peer);

  const platform::EngineLock& lock = platform::EngineLock::Instance();
  std::atomic<int> onMainThread{0};
  std::atomic<int> holdingTheLock{0};
  {
    const audio_test::WatchGraphQueries watch([&] {
      if (!lock.OnMainThread()) return;
      ++onMainThread;
      if (lock.HeldByMainThread()) ++holdingTheLock;
    });
    jack_client_t* other = jack_client_open("halvo-test-patchbay", JackNoStartServer, nullptr);
    ASSERT_NE(other, nullptr);
    jack_set_process_callback(
        other, [](jack_nframes_t, void*) { return 0; }, nullptr);
    ASSERT_EQ(jack_activate(other), 0);
    for (int key = 60; key < 64; ++key) {
      // Another program's port comes and is connected to ours as the key
      // is played.
      const std::string name = "midi" + std::to_string(key);
      jack_port_t* port =
          jack_port_register(other, name.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
      ASSERT_NE(port, nullptr);
      ASSERT_EQ(
          jack_connect(other, ("halvo-test-patchbay:" + name).c_str(), Ours("inport").c_str()), 0);
      Send(peer, {{0x90, static_cast<uint8_t>(key), 100}});
      ASSERT_TRUE(runEventLoopUntil([&] { return app_->KeyPressed[key]; }, kWait)) << key;
      Send(peer, {{0x80, static_cast<uint8_t>(key), 0}});
      ASSERT_TRUE(runEventLoopUntil([&] { return !app_->KeyPressed[key]; }, kWait)) << key;
    }
    runEventLoopFor(200ms);
    jack_deactivate(other);
    jack_client_close(other);
    runEventLoopFor(200ms);
  }
  // The program did ask (who plays into its ports), just never while
  // holding the voices up.
  EXPECT_GT(onMainThread.load(), 0);
  EXPECT_EQ(holdingTheLock.load(), 0);
}

// What JACK's library reports through its error function, which by default
// prints to the terminal.
class JackErrorCapture {
 public:
  JackErrorCapture() : previous_(jack_error_callback) { jack_set_error_function(&Record); }
  ~JackErrorCapture() { jack_set_error_function(previous_); }
  JackErrorCapture(const JackErrorCapture&) = delete;
  JackErrorCapture& operator=(const JackErrorCapture&) = delete;

  static std::vector<std::string> Lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  static void Record(const char* line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
  }
  static inline std::mutex mutex_;
  static inline std::vector<std::string> lines_;
  void (*previous_)(const char*);
};

TEST_F(MidiJack, AKeyboardThatLeavesPrintsNothing) {
  StartMidi(1);
  JackErrorCapture errors;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    std::string in;
    {
      JackMidiPeer peer;
      ASSERT_TRUE(peer.Ready());
      WaitUntilConnected(peer);
      in = peer.In();
    }
    // The lists are rebuilt without it, and the sources reconnected.
    ASSERT_TRUE(runEventLoopUntil(
        [&] {
          const auto& destinations = app_->MIDI_Dest_Array;
          return std::find(destinations.begin(), destinations.end(), in) == destinations.end();
        },
        kWait));
    runEventLoopFor(200ms);
  }
  EXPECT_EQ(JackErrorCapture::Lines(), std::vector<std::string>{});
  EXPECT_TRUE(messages_.empty());
}

TEST_F(MidiJack, WhenTheServerGoesAwayTheClientTurnsInert) {
  const std::string name = "halvo-midi-gone-" + std::to_string(getpid());
  EnvironmentValue noReservation("JACK_NO_AUDIO_RESERVATION", "1");
  PrivateJackServer server(name);
  ASSERT_TRUE(server.Answers());
  platform::LogCapture log;
  auto client = std::make_shared<CountingClient>();
  {
    EnvironmentValue onIt("JACK_DEFAULT_SERVER", name.c_str());
    client->Init("halvo-test-gone");
  }
  ASSERT_NE(client->Handle(), 0);
  auto port = std::make_shared<RecordingPort>();
  client->CreateInputPort("inport", port);
  const std::shared_ptr<platform::MidiEndpoint> thru = client->CreateSource("thru");
  ASSERT_NE(thru, nullptr);
  ASSERT_TRUE(runEventLoopUntil([&] { return client->added >= 1; }, kWait));
  ASSERT_GT(client->NumberOfSources(), 0);
  const std::shared_ptr<platform::MidiEndpoint> source = client->GetSource(0);

  server.Stop();
  ASSERT_TRUE(runEventLoopUntil([&] { return client->setup == 1; }, kWait));
  runEventLoopFor(100ms);
  EXPECT_EQ(client->setup, 1);
  EXPECT_EQ(client->NumberOfSources(), 0);
  EXPECT_EQ(client->NumberOfDestinations(), 0);
  port->ConnectSource(source);
  port->DisconnectSource(source);
  platform::MidiPacketList list;
  list.Append(platform::MidiPacket({0xF8}));
  EXPECT_THROW(thru->Received(list), platform::RuntimeException);

  const auto start = std::chrono::steady_clock::now();
  client->Close();
  EXPECT_LT(std::chrono::steady_clock::now() - start, kWait);
}

}  // namespace
