// The MIDI set-up at start-up in its three outcomes, the first lists and
// their texts, and the relay from the virtual input to the virtual output.
#include <set>
#include <string>
#include <vector>

#include "MidiTestSupport.h"
#include "app/ErrorCodes.h"

namespace {

using midi_test::Bytes;
using midi_test::List;
using midi_test::Source;

// Address under which the fake system lists the virtual output; ConnectAll connects it along with
// the real sources.
constexpr char kThruAddress[] = "fake-client:HalvoCorvent THRU";
constexpr char kInAddress[] = "fake-client:HalvoCorvent IN";

// Adds nothing to MidiTest: each test calls InitMIDI itself and never opens the main window, so
// only the set-up and the relay are exercised.
class MidiSetUp : public MidiTest {};

TEST_F(MidiSetUp, WithNoMidiSystemTheClientAndPortStayInert) {
  // The client fails with -4: one message box, MIDI_OK false, yet a client object is still made,
  // keeping handle 0 and the error code.
  fake_->FailClientWith(-4);
  a_.InitMIDI();
  EXPECT_EQ(messages_, std::vector<std::string>{"Unable to create a MIDI client."});
  EXPECT_FALSE(a_.MIDI_OK);
  ASSERT_NE(a_.client, nullptr);
  EXPECT_EQ(a_.client->Handle(), 0);
  EXPECT_EQ(a_.client->Lasterror(), -4);
  EXPECT_FALSE(fake_->IsOpen());
  // The port is there: its channel is kept, and everything that connects
  // or lists does nothing.
  ASSERT_NE(a_.port, nullptr);
  // A channel set before the connect calls shows that they leave the port's state alone.
  Port().CurrentChannel = 7;
  a_.ConnectAll();
  a_.DisconnectAll();
  EXPECT_EQ(Port().CurrentChannel, 7);
  EXPECT_EQ(a_.client->NumberOfSources(), 0);
  a_.MIDI_ON = true;
  // 0x96 is a note-on on channel 7, the port's channel, so only the inert port explains why no key
  // is held.
  Play({{0x96, 60, 100}});
  EXPECT_TRUE(Held().empty());
}

TEST_F(MidiSetUp, APortThatCannotBeMadeShowsTheClientsErrorAndMakesNoVirtualEndpoint) {
  // Each pass installs a fresh fake system for its scope, so the failure of one port does not
  // carry over into the other pass.
  for (const char* port : {"inport", "outport"}) {
    SCOPED_TRACE(port);
    auto fake = std::make_shared<platform::FakeMidiBackend>();
    platform::ScopedMidiBackendForTesting scope(fake);
    fake->FailPortWith(port, -12);
    // Cleared because messages_ gathers across both passes.
    messages_.clear();
    a_.InitMIDI();
    EXPECT_EQ(messages_, std::vector<std::string>{"Error: -12"});
    EXPECT_FALSE(a_.MIDI_OK);
    EXPECT_EQ(a_.RivurAvoru_Thru, nullptr);
    // Only the two own ports were asked for: set-up stops before the virtual ports.
    for (const std::string& name : fake->PortNames()) {
      EXPECT_TRUE(name == "inport" || name == "outport") << name;
    }
    EXPECT_TRUE(a_.realSources.empty());
  }
}

TEST_F(MidiSetUp, ReadyTheFirstSourceIsConnectedAndTheFirstDestinationTaken) {
  // A source with empty model and name is listed as "(Virtual):?", and a destination with no
  // endpoint as an empty text with a null slot.
  fake_->SetSources({Source("Keys", "out"), Source("", ""), Source("Pads", "out 2")});
  fake_->SetDestinations({std::nullopt, Source("Synth", "in")});
  a_.InitMIDI();
  EXPECT_TRUE(a_.MIDI_OK);
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(a_.client->SafeMultiThreading());
  EXPECT_EQ(fake_->ClientName(), "HalvoCorvent MIDI client");
  EXPECT_EQ(fake_->PortNames(), (std::vector<std::string>{"inport", "outport", "HalvoCorvent THRU",
                                                          "HalvoCorvent IN"}));
  // Our own input and output ports are in neither list; the virtual ones
  // are.
  EXPECT_EQ(a_.MIDI_Sources_Array,
            (std::vector<std::string>{"Keys:out", "(Virtual):?", "Pads:out 2",
                                      "HalvoCorvent MIDI client:HalvoCorvent THRU"}));
  EXPECT_EQ(a_.MIDI_Dest_Array,
            (std::vector<std::string>{"", "Synth:in", "HalvoCorvent MIDI client:HalvoCorvent IN"}));
  ASSERT_EQ(a_.realDestinations.size(), 3u);
  EXPECT_EQ(a_.realDestinations[0], nullptr);
  ASSERT_NE(a_.currentSource, nullptr);
  EXPECT_EQ(a_.currentSource->Address(), "Keys/out");
  // Set-up connects only the first source, not every source as ConnectAll does.
  EXPECT_EQ(fake_->Connected(), std::set<std::string>{"Keys/out"});
  ASSERT_NE(a_.currentDest, nullptr);
  EXPECT_EQ(a_.currentDest->Address(), "Synth/in");
}

TEST_F(MidiSetUp, WithNoSourceOrDestinationAtAllTheUserIsTold) {
  // The default fake has no real endpoints; with both virtual ports failing too, both lists are
  // empty, yet MIDI_OK stays true.
  fake_->FailPortWith("HalvoCorvent THRU", -1);
  fake_->FailPortWith("HalvoCorvent IN", -1);
  a_.InitMIDI();
  EXPECT_TRUE(a_.MIDI_OK);
  EXPECT_EQ(messages_, (std::vector<std::string>{"No MIDI sources available.",
                                                 "No MIDI destinations available."}));
  EXPECT_EQ(a_.currentSource, nullptr);
  EXPECT_EQ(a_.currentDest, nullptr);
  EXPECT_TRUE(fake_->ConnectionLog().empty());
}

TEST_F(MidiSetUp, BeforeTheMainWindowExistsDisconnectingSilencesNothing) {
  fake_->SetSources({Source("Keys", "out")});
  a_.InitMIDI();
  // Key 60 is held before disconnecting; without a window DisconnectAll releases nothing.
  Press(60);
  a_.DisconnectAll();
  EXPECT_EQ(Held(), std::vector<int32_t>{60});
  EXPECT_TRUE(fake_->Connected().empty());
  EXPECT_EQ(a_.currentSource, nullptr);
  a_.ConnectAll();
  EXPECT_TRUE(a_.AllSources);
  EXPECT_EQ(a_.currentSource, nullptr);
  // ConnectAll takes every source plus the virtual output and clears the chosen source.
  EXPECT_EQ(fake_->Connected(), (std::set<std::string>{"Keys/out", kThruAddress}));
}

TEST_F(MidiSetUp, SetUpChangesBeforeTheMainWindowHasOpenedChangeNothing) {
  fake_->SetSources({Source("Keys", "out")});
  a_.InitMIDI();
  fake_->ClearConnectionLog();
  fake_->SetSources({});
  fake_->Notify(platform::MidiSetupNotice::ObjectRemoved);
  fake_->Notify(platform::MidiSetupNotice::SetupChanged);
  EXPECT_TRUE(fake_->ConnectionLog().empty());
  // Keys and the virtual output, still listed from set-up although Keys has gone.
  EXPECT_EQ(a_.MIDI_Sources_Array.size(), 2u);
  EXPECT_TRUE(LogLines().empty());
}

Bytes Note(int i) {
  // Velocity is 1 + i % 100, so it is never 0, which would read as a note-off; for i = 130 that
  // gives key 2, velocity 31.
  return {0x90, static_cast<uint8_t>(i % 128), static_cast<uint8_t>(1 + i % 100)};
}

TEST_F(MidiSetUp, TheVirtualInputPassesEveryListOnWholeBeforeTheWindowOpensToo) {
  a_.InitMIDI();
  platform::MidiPacketList burst;
  for (int i = 0; i < 150; ++i) burst.Append(platform::MidiPacket(Note(i), 1000 + i));
  fake_->Inject("HalvoCorvent IN", Source("Sequencer", "out"), burst);
  // The empty list sends nothing, and the list with no source endpoint is still relayed, hence two
  // sends in all.
  fake_->Inject("HalvoCorvent IN", Source("Sequencer", "out"), platform::MidiPacketList());
  fake_->Inject("HalvoCorvent IN", std::nullopt, List({{0xF8}}));
  ASSERT_EQ(fake_->Sent().size(), 2u);
  const platform::MidiPacketList& sent = fake_->Sent()[0];
  ASSERT_EQ(sent.Count(), 150);
  for (int i = 0; i < 150; ++i) {
    EXPECT_EQ(sent.Item(i).Bytes(), Note(i)) << i;
    EXPECT_EQ(sent.Item(i).TimeStamp(), 1000u + i) << i;
  }
  EXPECT_EQ(fake_->Sent()[1].Item(0).Bytes(), Bytes{0xF8});
  // The relay is not the input: nothing was played.
  EXPECT_TRUE(Held().empty());
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(MidiSetUp, AFailingRelayDropsTheListWithOneLogLine) {
  a_.InitMIDI();
  fake_->FailSendsWith("full");
  fake_->Inject("HalvoCorvent IN", Source("Sequencer", "out"), List({{0x90, 60, 1}}));
  fake_->Inject("HalvoCorvent IN", Source("Sequencer", "out"), List({{0x80, 60, 0}, {0xF8}}));
  // One log line per failed list, not per packet: the second list holds two packets and still adds
  // one line.
  EXPECT_EQ(LogLines(), std::vector<std::string>(2, ErrorCodes::kMidiVirtualInputOverflow));
  // With no virtual output at all, the same.
  log_.clear();
  fake_->FailSendsWith(std::nullopt);
  // With the virtual output gone, the relay logs the same code and sends nothing, while the
  // virtual input stays in place.
  a_.RivurAvoru_Thru.reset();
  fake_->Inject("HalvoCorvent IN", Source("Sequencer", "out"), List({{0x90, 60, 1}}));
  EXPECT_EQ(LogLines(), std::vector<std::string>{ErrorCodes::kMidiVirtualInputOverflow});
  EXPECT_TRUE(fake_->Sent().empty());
  EXPECT_EQ(std::string(kInAddress), a_.RivurAvoru_In->Address());
}

}  // namespace
