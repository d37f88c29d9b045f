// MIDI Tuning Standard messages through the input port: whole and split bulk
// dumps gathered and applied, what discards a half-gathered dump, a first
// chunk always starting a new dump, the 408-byte form of sub-ID 04, lists
// without a source, and octave messages with their channel bitmap.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "MidiTestSupport.h"

namespace {

using midi_test::Bytes;
using midi_test::Dump;
using midi_test::Head;
using midi_test::List;
using midi_test::Octave;
using midi_test::Tail;

class TuningReception : public MidiTest {
 protected:
  TuningReception() {
    a_.CurrentTuningName = "before";
    a_.F0_Green = a_.F7_Green = false;
  }
  void Send(const Bytes& packet) { Play({packet}); }
  std::pair<bool, bool> Flags() const { return {a_.F0_Green, a_.F7_Green}; }
  // The equal-tempered pitch of key k, and the pitch the table holds for it.
  double Equal(int key) const { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }
  double Hz(int key) const { return a_.TuningTable[key + 64][0]; }
  // A dump's name as the tuning keeps it: all 16 bytes.
  static std::string Name(const std::string& text) {
    return text + std::string(16 - text.size(), ' ');
  }

  const std::pair<bool, bool> idle{false, false}, started{true, false}, ended{false, true},
      both{true, true};
};

TEST_F(TuningReception, AWholeDumpIsAppliedAtOnceWhateverTheChannelAndDeviceId) {
  struct Case {
    int size;
    uint8_t device;
    int32_t channel;
  };
  Ready(1);
  for (const Case& c :
       {Case{408, 0x00, 1}, Case{409, 0x7F, 5}, Case{408, 0x7F, 16}, Case{409, 0x12, 0}}) {
    SCOPED_TRACE(c.size);
    Port().CurrentChannel = c.channel;
    const std::string name =
        Name("Whole " + std::to_string(c.size) + "-" + std::to_string(c.channel));
    Send(Dump(c.size, name, -9, c.device));
    EXPECT_EQ(a_.CurrentTuningName, name);
    EXPECT_NEAR(Hz(69), Equal(60), 1e-3);
    EXPECT_EQ(Flags(), idle);
    a_.CurrentTuningName.clear();
  }
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(TuningReception, ASplitDumpIsAppliedByItsFinalChunkWithMessagesBetween) {
  Ready(1);
  for (int size : {408, 409}) {
    SCOPED_TRACE(size);
    const std::string name = Name("Split " + std::to_string(size));
    const Bytes dump = Dump(size, name, 3);
    Send(Head(dump));
    EXPECT_EQ(Flags(), started);
    Play({{0x90, 60, 100}, {0xB0, 7, 100}, {0xE0, 0, 64}});
    EXPECT_NE(a_.CurrentTuningName, name);
    Send(Tail(dump));
    EXPECT_EQ(a_.CurrentTuningName, name);
    EXPECT_NEAR(Hz(120), Equal(123), 1e-3);
    EXPECT_EQ(Flags(), idle);
  }
}

TEST_F(TuningReception, AFirstChunkAlwaysStartsANewDump) {
  Ready(1);
  const Bytes first = Dump(408, "First", 0);
  const Bytes second = Dump(408, "Second", -12);
  // The first dump is interrupted: its tail arrives alone and is kept.
  Send(Head(first));
  Send({0xF0, 0x7E, 0x00, 0x06, 0x01, 0xF7});
  EXPECT_EQ(Flags(), idle);
  Send(Tail(first));
  EXPECT_EQ(Flags(), ended);
  EXPECT_EQ(a_.CurrentTuningName, "before");
  // The next dump's head does not complete the old tail; its own tail
  // completes it, all of its keys its own.
  Send(Head(second));
  EXPECT_EQ(Flags(), started);
  EXPECT_EQ(a_.CurrentTuningName, "before");
  Send(Tail(second));
  EXPECT_EQ(a_.CurrentTuningName, Name("Second"));
  for (int key : {0, 69, 100, 127}) EXPECT_NEAR(Hz(key), Equal(std::max(key - 12, 0)), 1e-3) << key;
  EXPECT_EQ(Flags(), idle);
}

TEST_F(TuningReception, WhatIsNotADumpDiscardsAHalfGatheredOne) {
  Ready(1);
  Bytes other256 = Head(Dump(408, "x"));
  other256[4] = 0x03;  // 7E 00 08 03: another tuning message
  Bytes dumpWithBankTooShort = Dump(409, "Short");
  dumpWithBankTooShort.erase(dumpWithBankTooShort.begin() + 100);  // 408 bytes, sub-ID 04
  Bytes octaveOther = Octave(0, 0, 1);
  octaveOther[4] = 0x07;
  Bytes chunkOfOtherSize(100, 0x10);
  chunkOfOtherSize.back() = 0xF7;
  for (const Bytes& packet : {other256, dumpWithBankTooShort, octaveOther, chunkOfOtherSize,
                              Bytes{0xF0, 0x7E, 0x00, 0x08, 0x01, 0xF7}}) {
    Send(Head(Dump(409, "Interrupted")));
    EXPECT_EQ(Flags(), started);
    Send(packet);
    EXPECT_EQ(Flags(), idle) << packet.size();
    EXPECT_EQ(a_.CurrentTuningName, "before");
  }
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(TuningReception, ADumpFromNoSourceWaitsForAPartThatHasOne) {
  Ready(1);
  const Bytes dump = Dump(408, "Sourceless");
  Read(List({dump}), nullptr);
  EXPECT_EQ(Flags(), both);
  EXPECT_EQ(a_.CurrentTuningName, "before");
  Send(Tail(dump));
  EXPECT_EQ(a_.CurrentTuningName, Name("Sourceless"));
  EXPECT_EQ(Flags(), idle);
  // An octave message from no source is not applied either.
  Port().CurrentChannel = 0;
  Read(List({Octave(0, 0, 1)}), nullptr);
  EXPECT_EQ(a_.CurrentTuningName, Name("Sourceless"));
}

TEST_F(TuningReception, AnOctaveMessageAppliesWhenItsBitmapNamesTheReceiveChannel) {
  Ready(1);
  Send(Head(Dump(408, "Half")));
  Send(Octave(0x00, 0x00, 0x02));  // channel 2 only
  EXPECT_EQ(a_.CurrentTuningName, "before");
  EXPECT_EQ(Flags(), idle);
  Send(Octave(0x00, 0x00, 0x01));  // channel 1
  EXPECT_EQ(a_.CurrentTuningName, "<custom octave>");
  EXPECT_NEAR(Hz(60), Equal(60) * std::pow(2.0, -64.0 / 1200.0), 1e-3);
  EXPECT_NEAR(Hz(69), 440.0, 1e-3);
}

TEST_F(TuningReception, TheChannelBitmapTest) {
  struct Case {
    int32_t channel;
    int32_t ff, gg, hh;
    bool applies;
  };
  for (const Case& c : {Case{1, 0x00, 0x00, 0x01, true}, Case{1, 0x00, 0x00, 0x02, false},
                        Case{7, 0x00, 0x00, 0x40, true}, Case{8, 0x00, 0x01, 0x00, true},
                        Case{14, 0x00, 0x40, 0x00, true}, Case{14, 0x00, 0x00, 0x7F, false},
                        Case{15, 0x01, 0x00, 0x00, true}, Case{16, 0x02, 0x00, 0x00, true},
                        Case{16, 0x01, 0x00, 0x00, false}, Case{0, 0x00, 0x00, 0x00, false},
                        Case{0, 0x7C, 0x00, 0x00, false}, Case{0, 0x00, 0x20, 0x00, true},
                        Case{0, 0x02, 0x00, 0x00, true}, Case{17, 0x03, 0x7F, 0x7F, false},
                        Case{1, 0x00, 0x00, 0x81, true}}) {
    Port().CurrentChannel = c.channel;
    EXPECT_EQ(Port().MTSMainChannelCheck(c.ff, c.gg, c.hh), c.applies)
        << c.channel << ": " << c.ff << " " << c.gg << " " << c.hh;
  }
}

}  // namespace
