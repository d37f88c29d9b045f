// The input port's decoding of channel messages: notes and the receive
// channel, the global transpose, bend and aftertouch into the voices,
// program changes and controllers handed on, what is ignored, malformed
// packets, and the 100-packet cap of a list.
#include <ostream>
#include <string>
#include <vector>

#include "MidiTestSupport.h"
#include "app/ErrorCodes.h"

namespace {

using midi_test::Bytes;
using midi_test::List;

struct NoteCase {
  const char* what;
  int32_t channel;
  int32_t transpose;
  std::vector<Bytes> packets;  // each in a list of its own
  std::vector<int32_t> held;
};

void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.what; }

class NoteDecoding : public MidiTest, public testing::WithParamInterface<NoteCase> {};

TEST_P(NoteDecoding, HoldsTheKeysTheMessagesPlay) {
  const NoteCase& c = GetParam();
  Ready(c.channel);
  a_.GlobalTranspose = c.transpose;
  for (const Bytes& packet : c.packets) Play({packet});
  EXPECT_EQ(Held(), c.held);
  EXPECT_TRUE(LogLines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, NoteDecoding,
    testing::Values(
        NoteCase{"on, channel 1", 1, 0, {{0x90, 69, 100}}, {69}},
        NoteCase{"on, another channel", 1, 0, {{0x91, 69, 100}}, {}},
        NoteCase{"on then off", 1, 0, {{0x90, 69, 100}, {0x80, 69, 0}}, {}},
        NoteCase{"on then on at velocity 0", 1, 0, {{0x90, 69, 100}, {0x90, 69, 0}}, {}},
        NoteCase{"off on another channel", 1, 0, {{0x90, 69, 100}, {0x81, 69, 0}}, {69}},
        NoteCase{"channel 5 takes 94", 5, 0, {{0x94, 60, 100}, {0x90, 62, 100}}, {60}},
        NoteCase{"channel 16 takes 9F", 16, 0, {{0x9F, 60, 100}, {0x9E, 62, 100}}, {60}},
        NoteCase{"channel 0 takes all",
                 0,
                 0,
                 {{0x90, 60, 1}, {0x9F, 62, 1}, {0x97, 64, 1}},
                 {60, 62, 64}},
        NoteCase{"channel 17 takes nothing", 17, 0, {{0x90, 60, 1}, {0xA0, 62, 1}}, {}},
        NoteCase{"transpose +24 at the top", 1, 24, {{0x90, 103, 1}, {0x90, 104, 1}}, {127}},
        NoteCase{"transpose -24 at the bottom", 1, -24, {{0x90, 23, 1}, {0x90, 24, 1}}, {0}},
        NoteCase{"two notes in one packet: the first", 1, 0, {{0x90, 60, 1, 0x90, 64, 1}}, {60}},
        NoteCase{"running status after a note", 1, 0, {{0x90, 60, 1, 64, 1}}, {60}},
        NoteCase{"data without status", 1, 0, {{60, 100}, {0x90, 62, 1}}, {62}},
        NoteCase{"ignored kinds",
                 1,
                 0,
                 {{0xA0, 60, 100}, {0xF8}, {0xFE}, {0xF2, 0, 0}, {0xF7}, {0xF1, 3}, {0xFF}},
                 {}}),
    [](const testing::TestParamInfo<NoteCase>& info) {
      return "Case" + std::to_string(info.index);
    });

TEST_F(MidiTest, NothingIsDecodedUntilTheMainWindowHasOpened) {
  a_.InitMIDI();
  Port().CurrentChannel = 0;
  Play({{0x90, 60, 100}, {0xB0, 7, 100}, {0xE0, 0, 0}});
  EXPECT_TRUE(Held().empty());
  EXPECT_TRUE(controllers_.empty());
  a_.MIDI_ON = true;
  Play({{0x90, 60, 100}});
  EXPECT_EQ(Held(), std::vector<int32_t>{60});
}

TEST_F(MidiTest, ANoteOffReleasesTheKeyItsNoteOnPlayedWhateverTheTransposeIsNow) {
  Ready(0);
  a_.GlobalTranspose = 5;
  Play({{0x90, 60, 100}, {0x93, 62, 100}});
  EXPECT_EQ(Held(), (std::vector<int32_t>{65, 67}));
  // The transpose moves while the keys are held: their note-offs still end
  // what their note-ons started, each by its own channel and key.
  a_.GlobalTranspose = -12;
  Play({{0x83, 60, 0}});  // channel 4 played nothing from key 60: 60 - 12 is not held
  EXPECT_EQ(Held(), (std::vector<int32_t>{65, 67}));
  Play({{0x80, 60, 0}});
  EXPECT_EQ(Held(), std::vector<int32_t>{67});
  EXPECT_EQ(Stage(0), StageRelease);
  Play({{0x93, 62, 0}});
  EXPECT_TRUE(Held().empty());
  EXPECT_EQ(Stage(1), StageRelease);

  // A silencing forgets what was played: a later note-off goes by the
  // transpose in force, as with nothing remembered.
  Play({{0x90, 60, 100}});
  EXPECT_EQ(Held(), std::vector<int32_t>{48});
  Silence();
  a_.GlobalTranspose = 0;
  Play({{0x90, 48, 100}, {0x80, 60, 0}});
  EXPECT_EQ(Held(), std::vector<int32_t>{48});
}

// One key struck twice with the transpose moved between the strikes plays
// two keys; its one note-off must end both, in every mode, whether it comes
// as a note-off or as a note-on of velocity 0.
struct RestrikeCase {
  const char* what;
  bool mono;
  int32_t keyMode;     // mono key priority: 1 lowest, 2 highest, 3 last
  uint8_t offStatus;   // 0x80 note-off, 0x90 note-on of velocity 0
  int32_t soundedKey;  // the key the voices still hold the pitch of
};

void PrintTo(const RestrikeCase& c, std::ostream* os) { *os << c.what; }

class Restrike : public MidiTest, public testing::WithParamInterface<RestrikeCase> {};

TEST_P(Restrike, ANoteOffEndsEveryKeyItsNoteOnsPlayed) {
  const RestrikeCase& c = GetParam();
  Ready(1);
  a_.MonoMode = c.mono;
  a_.MonoKeyMode = c.keyMode;
  Play({{0x90, 60, 100}});
  a_.GlobalTranspose = 2;
  Play({{0x90, 60, 100}});
  ASSERT_EQ(Held(), (std::vector<int32_t>{60, 62}));
  Play({{c.offStatus, 60, 0}});
  EXPECT_TRUE(Held().empty());
  EXPECT_FALSE(a_.KeyPressed[60]);
  EXPECT_FALSE(a_.KeyPressed[62]);
  EXPECT_EQ(a_.LowestKeyPressed, -1);
  EXPECT_EQ(a_.HighestKeyPressed, -1);
  if (c.mono) {
    EXPECT_EQ(a_.MonophonicNote, -1);
    // The voices fade at the pitch they sounded: no key of the same
    // note-off is taken up on the way out.
    for (int v = 0; v < 3; ++v) {
      EXPECT_EQ(Stage(v), StageRelease) << v;
      EXPECT_DOUBLE_EQ(Voice(v).freq_OSC1, Increment(c.soundedKey)) << v;
    }
  } else {
    EXPECT_EQ(Stage(0), StageRelease);
    EXPECT_EQ(Stage(1), StageRelease);
    EXPECT_EQ(a_.NoteOscillator[60], -1);
    EXPECT_EQ(a_.NoteOscillator[62], -1);
  }
  // Nothing is left to release: a later note-off of the key goes by the
  // transpose in force and finds nothing held.
  Play({{0x90, 64, 100}, {0x80, 60, 0}});
  EXPECT_EQ(Held(), std::vector<int32_t>{66});
  EXPECT_TRUE(LogLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, Restrike,
                         testing::Values(RestrikeCase{"poly, note-off", false, 3, 0x80, 0},
                                         RestrikeCase{"poly, velocity 0", false, 3, 0x90, 0},
                                         RestrikeCase{"mono last key, note-off", true, 3, 0x80, 62},
                                         RestrikeCase{"mono last key, velocity 0", true, 3, 0x90,
                                                      62},
                                         RestrikeCase{"mono lowest key", true, 1, 0x80, 60},
                                         RestrikeCase{"mono highest key", true, 2, 0x80, 62}),
                         [](const testing::TestParamInfo<RestrikeCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

TEST_F(MidiTest, ARestruckKeyWithTheSameTransposeIsStillOneKey) {
  Ready(1);
  Play({{0x90, 60, 100}, {0x90, 60, 100}});
  EXPECT_EQ(Held(), std::vector<int32_t>{60});
  Play({{0x80, 60, 0}});
  EXPECT_TRUE(Held().empty());
  EXPECT_EQ(a_.NoteOscillator[60], -1);
  for (int v = 0; v < kVoiceCount; ++v) EXPECT_NE(Stage(v), StageAttack) << v;
}

TEST_F(MidiTest, ARefusedNoteOnRemembersNothing) {
  Ready(1);
  // Channel 2 is not received: nothing is remembered for its key 60.
  Play({{0x91, 60, 100}});
  Port().CurrentChannel = 0;
  a_.GlobalTranspose = 5;
  Play({{0x90, 55, 100}});  // plays key 60
  Play({{0x81, 60, 0}});    // releases 60 + 5: not held
  EXPECT_EQ(Held(), std::vector<int32_t>{60});
  // Outside 0..127 after the transpose: nothing remembered either.
  a_.GlobalTranspose = 24;
  Play({{0x92, 110, 100}});
  a_.GlobalTranspose = -50;
  Play({{0x82, 110, 0}});  // releases 60
  EXPECT_TRUE(Held().empty());
}

TEST_F(MidiTest, BendAndAftertouchReachTheVoicesOnlyOnTheReceiveChannel) {
  Ready(1);
  for (int v = 0; v < kVoiceCount; ++v) {
    Voice(v).PitchBendValue = 1;
    Voice(v).Aftertouch = 1;
  }
  struct Case {
    Bytes packet;
    int16_t app;
    int16_t voices;
  };
  for (const Case& c :
       {Case{{0xE0, 0x00, 0x40}, 8192, 8192}, Case{{0xE0, 0x7F, 0x7F}, 16383, 16383},
        Case{{0xE0, 0x00, 0x00}, 0, 0}, Case{{0xE1, 0x05, 0x40}, 8197, 0}}) {
    Play({c.packet});
    EXPECT_EQ(a_.PitchBendValue, c.app);
    for (int v = 0; v < kVoiceCount; ++v) EXPECT_EQ(Voice(v).PitchBendValue, c.voices) << v;
  }
  Play({{0xD0, 90}});
  EXPECT_EQ(a_.Aftertouch, 90);
  for (int v = 0; v < kVoiceCount; ++v) EXPECT_EQ(Voice(v).Aftertouch, 90) << v;
  Play({{0xD3, 20}});
  EXPECT_EQ(a_.Aftertouch, 20);
  for (int v = 0; v < kVoiceCount; ++v) EXPECT_EQ(Voice(v).Aftertouch, 90) << v;
}

TEST_F(MidiTest, AProgramChangeSelectsByAStepFromTheCurrentProgram) {
  Ready(1);
  a_.CurrentProgram = 5;
  Play({{0xC0, 0}, {0xC0, 5}, {0xC1, 9}, {0xC0, 127}});
  // To 0 from 5; 5 is the current program: nothing; another channel:
  // nothing.
  EXPECT_EQ(programSteps_, (std::vector<int32_t>{-5, 122}));
  Port().CurrentChannel = 0;
  Play({{0xCF, 7}});
  EXPECT_EQ(programSteps_.back(), 2);
}

TEST_F(MidiTest, WithoutAMainWindowAProgramChangeEndsTheListWithTheReadError) {
  Ready(1);
  midi::SetProgramStepHookForTesting({});
  a_.CurrentProgram = 5;
  Play({{0x90, 60, 100}, {0xC0, 3}, {0x90, 64, 100}});
  EXPECT_EQ(Held(), std::vector<int32_t>{60});
  EXPECT_EQ(LogLines(), std::vector<std::string>{ErrorCodes::kMidiPortRead});
}

// (Controllers that need no main window: this fixture has none.)
TEST_F(MidiTest, ControllersAreHandedOnOnTheReceiveChannel) {
  Ready(3);
  Play({{0xB2, 64, 100}, {0xB0, 64, 100}, {0xB2, 119, 64}});
  EXPECT_EQ(controllers_, (std::vector<Controller>{{0xB2, 64, 100}, {0xB2, 119, 64}}));
  controllers_.clear();
  Port().CurrentChannel = 0;
  Play({{0xBF, 1, 0}, {0xB0, 120, 0}});
  EXPECT_EQ(controllers_, (std::vector<Controller>{{0xBF, 1, 0}, {0xB0, 120, 0}}));
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(MidiTest, AShortPacketEndsItsListWithTheReadErrorAndKeepsWhatCameBefore) {
  Ready(1);
  Play({{0x90, 60, 100}, {0x90, 62}, {0x90, 64, 100}});
  EXPECT_EQ(Held(), std::vector<int32_t>{60});
  EXPECT_EQ(LogLines(), std::vector<std::string>{ErrorCodes::kMidiPortRead});
  // The next list is decoded as usual; an empty packet holds nothing.
  Play({{}, {0x90, 64, 100}});
  EXPECT_EQ(Held(), (std::vector<int32_t>{60, 64}));
  EXPECT_EQ(LogLines().size(), 1u);
}

std::vector<Bytes> Controllers(int count) {
  std::vector<Bytes> packets;
  for (int i = 0; i < count; ++i) packets.push_back({0xB0, 1, static_cast<uint8_t>(i % 128)});
  return packets;
}

TEST_F(MidiTest, AListDecodesItsFirstHundredPackets) {
  Ready(1);
  platform::MidiPacketList list;
  for (const Bytes& bytes : Controllers(150)) list.Append(platform::MidiPacket(bytes));
  Read(list, AnySource());
  ASSERT_EQ(controllers_.size(), 100u);
  EXPECT_EQ(controllers_.back().value, 99);
}

TEST_F(MidiTest, ALongReadFromTheMidiSystemIsHeardInFull) {
  Ready(1);
  platform::MidiPacketList list;
  for (const Bytes& bytes : Controllers(150)) list.Append(platform::MidiPacket(bytes));
  fake_->Inject("inport", midi_test::Source("Keys", "out"), list);
  ASSERT_EQ(controllers_.size(), 150u);
  for (int i = 0; i < 150; ++i) EXPECT_EQ(controllers_[i].value, i % 128) << i;
}

}  // namespace
