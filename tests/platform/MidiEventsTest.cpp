// The MIDI layer's boundary, tested without a MIDI system: which JACK events
// pass as packets, ALSA sequencer events into packets and packets back into
// events, which ALSA ports are listed and which announcements raise a
// set-up change, which subscriptions tell who plays into a port, and the
// choice of backend.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/AlsaMidiEvents.h"
#include "platform/JackMidiEvents.h"
#include "platform/MidiBackend.h"
#include "platform/MidiPacket.h"

namespace {

using Bytes = std::vector<uint8_t>;
using platform::MidiBackendKind;

// An event passes only when it holds exactly one whole message: the length must match the status,
// data bytes must be below 0x80, and a real-time byte stands alone. System exclusive is the
// exception: a start without an end, a continuation ending in 0xF7, or 0xF7 alone all pass as
// pieces.
TEST(JackMidiEvents, WholeMessagesPassAndBrokenOnesAreDropped) {
  struct Case {
    Bytes event;
    bool passes;
  };
  // Among the failures: {0x90, 0x45} lacks its velocity, a fourth byte or a second note-on makes
  // the event too long, 0x80 as a controller number has its top bit set, and 0xF1 lacks its one
  // data byte.
  for (const Case& c : {
           Case{{0x90, 0x45, 0x64}, true},
           Case{{0x80, 0x45, 0x00}, true},
           Case{{0xC3, 0x05}, true},
           Case{{0xD0, 0x7F}, true},
           Case{{0xE0, 0x00, 0x40}, true},
           Case{{0xF8}, true},
           Case{{0xF7}, true},
           Case{{0xF2, 0x01, 0x02}, true},
           Case{{0xF0, 0x7E, 0x00}, true},
           Case{{0x10, 0x20, 0xF7}, true},
           Case{{}, false},
           Case{{0x90, 0x45}, false},
           Case{{0x90, 0x45, 0x64, 0x00}, false},
           Case{{0x90, 0x45, 0x64, 0x90, 0x48, 0x64}, false},
           Case{{0xB0, 0x80, 0x00}, false},
           Case{{0xE0, 0x00, 0xFF}, false},
           Case{{0xC0}, false},
           Case{{0xF8, 0x00}, false},
           Case{{0xF1}, false},
       }) {
    EXPECT_EQ(platform::IsPassableJackMidiEvent(c.event.data(), c.event.size()), c.passes)
        << testing::PrintToString(c.event);
  }
}

// Cleared first, so every field the helpers below leave unset is zero.
snd_seq_event_t Event(snd_seq_event_type_t type) {
  snd_seq_event_t event;
  snd_seq_ev_clear(&event);
  event.type = type;
  return event;
}

// unsigned char holds up to 255, so key 128 and velocity 200 reach the converter unchanged and
// must be refused there.
snd_seq_event_t Note(snd_seq_event_type_t type, int channel, int key, int velocity) {
  snd_seq_event_t event = Event(type);
  event.data.note.channel = static_cast<unsigned char>(channel);
  event.data.note.note = static_cast<unsigned char>(key);
  event.data.note.velocity = static_cast<unsigned char>(velocity);
  return event;
}

snd_seq_event_t Control(snd_seq_event_type_t type, int channel, unsigned int param, int value) {
  snd_seq_event_t event = Event(type);
  event.data.control.channel = static_cast<unsigned char>(channel);
  event.data.control.param = param;
  event.data.control.value = value;
  return event;
}

// Converts one event through AppendAlsaEventPackets and returns each packet's bytes, so
// expectations compare as plain byte lists; an empty result means the event was dropped.
std::vector<Bytes> Packets(const snd_seq_event_t& event) {
  std::vector<platform::MidiPacket> packets;
  platform::AppendAlsaEventPackets(event, packets);
  std::vector<Bytes> bytes;
  for (const auto& packet : packets) bytes.push_back(packet.Bytes());
  return bytes;
}

TEST(AlsaMidiEvents, EachEventBecomesWholeMessagesWithTheirStatus) {
  struct Case {
    const char* what;
    snd_seq_event_t event;
    std::vector<Bytes> packets;
  };
  // Pitch bend is offset by 8192 and split into 7-bit halves, low half first: 0 becomes 8192,
  // which gives 0x00 then 0x40. A 14-bit controller below 32 sends its high seven bits on the
  // controller and its low seven on the controller plus 32, so 0x1234 gives 0x24 on 7 and 0x34 on
  // 39; above 31, the value goes out as it is. Parameters are sent as number high, number low,
  // then data high and low, so 0x0081 splits into 1 and 1.
  const Case cases[] = {
      // Every note-on keeps its status: no running status.
      {"note on", Note(SND_SEQ_EVENT_NOTEON, 0, 69, 100), {{0x90, 69, 100}}},
      {"note off, channel 16", Note(SND_SEQ_EVENT_NOTEOFF, 15, 60, 0), {{0x8F, 60, 0}}},
      {"poly pressure", Note(SND_SEQ_EVENT_KEYPRESS, 2, 60, 5), {{0xA2, 60, 5}}},
      {"controller", Control(SND_SEQ_EVENT_CONTROLLER, 1, 7, 100), {{0xB1, 7, 100}}},
      {"program", Control(SND_SEQ_EVENT_PGMCHANGE, 0, 0, 5), {{0xC0, 5}}},
      {"pressure", Control(SND_SEQ_EVENT_CHANPRESS, 3, 0, 90), {{0xD3, 90}}},
      {"bend lowest", Control(SND_SEQ_EVENT_PITCHBEND, 0, 0, -8192), {{0xE0, 0x00, 0x00}}},
      {"bend centre", Control(SND_SEQ_EVENT_PITCHBEND, 0, 0, 0), {{0xE0, 0x00, 0x40}}},
      {"bend highest", Control(SND_SEQ_EVENT_PITCHBEND, 0, 0, 8191), {{0xE0, 0x7F, 0x7F}}},
      {"14-bit controller",
       Control(SND_SEQ_EVENT_CONTROL14, 0, 7, 0x1234),
       {{0xB0, 7, 0x24}, {0xB0, 39, 0x34}}},
      {"14-bit controller above 31", Control(SND_SEQ_EVENT_CONTROL14, 0, 70, 5), {{0xB0, 70, 5}}},
      {"registered parameter",
       Control(SND_SEQ_EVENT_REGPARAM, 0, 0x0001, 0x2000),
       {{0xB0, 101, 0}, {0xB0, 100, 1}, {0xB0, 6, 0x40}, {0xB0, 38, 0}}},
      {"non-registered parameter",
       Control(SND_SEQ_EVENT_NONREGPARAM, 4, 0x0081, 0x0003),
       {{0xB4, 99, 1}, {0xB4, 98, 1}, {0xB4, 6, 0}, {0xB4, 38, 3}}},
      {"song position", Control(SND_SEQ_EVENT_SONGPOS, 0, 0, 0x0081), {{0xF2, 1, 1}}},
      {"clock", Event(SND_SEQ_EVENT_CLOCK), {{0xF8}}},
      {"sensing", Event(SND_SEQ_EVENT_SENSING), {{0xFE}}},
      // Values that do not fit are dropped, never masked.
      {"channel 17", Note(SND_SEQ_EVENT_NOTEON, 16, 60, 100), {}},
      {"key 128", Note(SND_SEQ_EVENT_NOTEON, 0, 128, 100), {}},
      {"velocity 200", Note(SND_SEQ_EVENT_NOTEON, 0, 60, 200), {}},
      {"controller value 128", Control(SND_SEQ_EVENT_CONTROLLER, 0, 7, 128), {}},
      {"controller 300", Control(SND_SEQ_EVENT_CONTROLLER, 0, 300, 1), {}},
      {"program -1", Control(SND_SEQ_EVENT_PGMCHANGE, 0, 0, -1), {}},
      {"bend below", Control(SND_SEQ_EVENT_PITCHBEND, 0, 0, -8193), {}},
      {"bend above", Control(SND_SEQ_EVENT_PITCHBEND, 0, 0, 8192), {}},
      {"14-bit too large", Control(SND_SEQ_EVENT_CONTROL14, 0, 7, 0x4000), {}},
      {"no MIDI message", Event(SND_SEQ_EVENT_PORT_START), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Packets(c.event), c.packets) << c.what;
}

// A system-exclusive event passes as one packet of exactly its bytes, whether it starts with 0xF0,
// ends with 0xF7 or does neither; zero length gives no packet.
TEST(AlsaMidiEvents, SystemExclusivePassesAsDeliveredOnePacketPerEvent) {
  Bytes chunk(256, 0x11);
  chunk[0] = 0xF0;
  snd_seq_event_t event = Event(SND_SEQ_EVENT_SYSEX);
  snd_seq_ev_set_sysex(&event, chunk.size(), chunk.data());
  EXPECT_EQ(Packets(event), std::vector<Bytes>{chunk});
  Bytes tail(153, 0x22);
  tail.back() = 0xF7;
  snd_seq_ev_set_sysex(&event, tail.size(), tail.data());
  EXPECT_EQ(Packets(event), std::vector<Bytes>{tail});
  snd_seq_ev_set_sysex(&event, 0, tail.data());
  EXPECT_TRUE(Packets(event).empty());
}

// Each message turns into an event and back into the same bytes, so both directions agree.
TEST(AlsaMidiEvents, PacketsGoBackIntoTheSameEvents) {
  for (const Bytes& bytes : std::vector<Bytes>{{0x90, 69, 100},
                                               {0x8F, 60, 0},
                                               {0xA2, 60, 5},
                                               {0xB1, 7, 100},
                                               {0xC0, 5},
                                               {0xD3, 90},
                                               {0xE0, 0x00, 0x00},
                                               {0xE0, 0x7F, 0x7F},
                                               {0xF2, 1, 1},
                                               {0xF8},
                                               {0xFF}}) {
    snd_seq_event_t event;
    ASSERT_TRUE(platform::AlsaEventFromPacket(platform::MidiPacket(bytes), event))
        << testing::PrintToString(bytes);
    EXPECT_EQ(Packets(event), std::vector<Bytes>{bytes}) << testing::PrintToString(bytes);
  }
  const platform::MidiPacket dump(Bytes{0xF0, 0x7E, 0x7F, 0x08, 0x01, 0xF7});
  snd_seq_event_t event;
  ASSERT_TRUE(platform::AlsaEventFromPacket(dump, event));
  EXPECT_EQ(event.type, SND_SEQ_EVENT_SYSEX);
  EXPECT_EQ(event.data.ext.len, 6u);
  // ALSA packs this field unaligned: it is read by value, never bound.
  const void* pointer = event.data.ext.ptr;
  EXPECT_EQ(pointer, dump.Bytes().data());
  // Empty, short, a program change with its top bit set, and 0xF4 are all refused.
  for (const Bytes& bytes : std::vector<Bytes>{{}, {0x90, 60}, {0xC0, 0x80}, {0xF4}}) {
    EXPECT_FALSE(platform::AlsaEventFromPacket(platform::MidiPacket(bytes), event))
        << testing::PrintToString(bytes);
  }
}

// A port is listed when it can be read and subscribed for reading, or written and subscribed for
// writing. A plain read or write capability, the no-export flag, or belonging to the system client
// keeps it out.
TEST(AlsaMidiEvents, OnlySubscribablePortsAreListedAndOnlyTheirChangesAnnounced) {
  const unsigned int source = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
  const unsigned int destination = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
  EXPECT_TRUE(platform::IsListedAlsaPort(20, source));
  EXPECT_TRUE(platform::IsListedAlsaPort(20, destination));
  EXPECT_FALSE(platform::IsListedAlsaPort(20, SND_SEQ_PORT_CAP_WRITE));  // our input port
  EXPECT_FALSE(platform::IsListedAlsaPort(20, SND_SEQ_PORT_CAP_READ));   // our output port
  EXPECT_FALSE(platform::IsListedAlsaPort(20, source | SND_SEQ_PORT_CAP_NO_EXPORT));
  EXPECT_FALSE(platform::IsListedAlsaPort(SND_SEQ_CLIENT_SYSTEM, source));

  using platform::AlsaAnnounceNotice;
  using Notice = platform::MidiSetupNotice;
  // A port start is announced only when the third argument is true, and an exit only when the
  // second is; port and client changes are property changes, and subscription events give no
  // notice here.
  EXPECT_EQ(AlsaAnnounceNotice(SND_SEQ_EVENT_PORT_START, false, true), Notice::ObjectAdded);
  EXPECT_EQ(AlsaAnnounceNotice(SND_SEQ_EVENT_PORT_START, false, false), std::nullopt);
  EXPECT_EQ(AlsaAnnounceNotice(SND_SEQ_EVENT_PORT_EXIT, true, false), Notice::ObjectRemoved);
  EXPECT_EQ(AlsaAnnounceNotice(SND_SEQ_EVENT_PORT_EXIT, false, false), std::nullopt);
  EXPECT_EQ(AlsaAnnounceNotice(SND_SEQ_EVENT_PORT_CHANGE, true, true), Notice::PropertyChanged);
  EXPECT_EQ(AlsaAnnounceNotice(SND_SEQ_EVENT_CLIENT_CHANGE, true, true), Notice::PropertyChanged);
  EXPECT_EQ(AlsaAnnounceNotice(SND_SEQ_EVENT_PORT_SUBSCRIBED, true, true), std::nullopt);
  EXPECT_EQ(AlsaAnnounceNotice(SND_SEQ_EVENT_PORT_UNSUBSCRIBED, true, true), std::nullopt);
}

// Only a subscription whose destination matches both our client and our port counts. The result
// names the sender as "client:port" and says whether the subscription was added or removed.
TEST(AlsaMidiEvents, SubscriptionsToAPortTellWhoSendsThere) {
  const snd_seq_addr_t ours{128, 3};
  const auto announced = [](snd_seq_event_type_t type, snd_seq_addr_t sender, snd_seq_addr_t dest) {
    snd_seq_event_t event = Event(type);
    event.data.connect.sender = sender;
    event.data.connect.dest = dest;
    return event;
  };
  using platform::AlsaSubscription;
  using platform::AlsaSubscriptionTo;
  EXPECT_EQ(AlsaSubscriptionTo(announced(SND_SEQ_EVENT_PORT_SUBSCRIBED, {20, 0}, ours), ours),
            (AlsaSubscription{"20:0", true}));
  EXPECT_EQ(AlsaSubscriptionTo(announced(SND_SEQ_EVENT_PORT_UNSUBSCRIBED, {20, 0}, ours), ours),
            (AlsaSubscription{"20:0", false}));
  // Another port of ours, another client's port, or no subscription at all.
  EXPECT_EQ(AlsaSubscriptionTo(announced(SND_SEQ_EVENT_PORT_SUBSCRIBED, {20, 0}, {128, 0}), ours),
            std::nullopt);
  EXPECT_EQ(AlsaSubscriptionTo(announced(SND_SEQ_EVENT_PORT_SUBSCRIBED, {20, 0}, {129, 3}), ours),
            std::nullopt);
  // A port exit carries no subscription, even when the addresses match.
  EXPECT_EQ(AlsaSubscriptionTo(announced(SND_SEQ_EVENT_PORT_EXIT, {20, 0}, ours), ours),
            std::nullopt);
}

// Saves HALVO_MIDI before each test and restores or removes it afterwards, so the setenv calls do
// not leak into later tests.
class MidiBackendChoice : public testing::Test {
 protected:
  MidiBackendChoice() {
    if (const char* old = std::getenv("HALVO_MIDI")) old_ = old;
  }
  ~MidiBackendChoice() override {
    if (old_) {
      setenv("HALVO_MIDI", old_->c_str(), 1);
    } else {
      unsetenv("HALVO_MIDI");
    }
  }
  std::optional<std::string> old_;
};

// With nothing forced, the chain tries ALSA, then JACK, then none; a forced choice starts the
// chain at that backend.
TEST_F(MidiBackendChoice, TheSequencerFirstThenJackThenNoneFromTheForcedOneOn) {
  unsetenv("HALVO_MIDI");
  EXPECT_EQ(platform::midiBackendFromEnvironment(), std::nullopt);
  EXPECT_EQ(platform::midiBackendChain(std::nullopt),
            (std::vector<MidiBackendKind>{MidiBackendKind::Alsa, MidiBackendKind::Jack,
                                          MidiBackendKind::None}));
  setenv("HALVO_MIDI", "jack", 1);
  EXPECT_EQ(platform::midiBackendFromEnvironment(), MidiBackendKind::Jack);
  EXPECT_EQ(platform::midiBackendChain(MidiBackendKind::Jack),
            (std::vector<MidiBackendKind>{MidiBackendKind::Jack, MidiBackendKind::None}));
  setenv("HALVO_MIDI", "none", 1);
  EXPECT_EQ(platform::midiBackendChain(platform::midiBackendFromEnvironment()),
            std::vector<MidiBackendKind>{MidiBackendKind::None});
  // An unknown name reads as no choice, which leads to the default chain.
  setenv("HALVO_MIDI", "coremidi", 1);
  EXPECT_EQ(platform::midiBackendFromEnvironment(), std::nullopt);
}

}  // namespace
