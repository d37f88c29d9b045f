// MIDI Tuning Standard: frequency words, the bulk dump with its checksum and
// name, the octave message, and the channel bitmap test.
#include <cstdint>
#include <string>
#include <vector>

#include "TuningFixture.h"
#include "platform/Exceptions.h"
#include "platform/MemoryBlock.h"

namespace {

using Word = std::array<uint8_t, 3>;

// Decode_MTS takes the three bytes as text; the casts keep bytes above 0x7F, so invalid words can
// reach it.
std::string WordText(const Word& w) {
  return std::string{static_cast<char>(w[0]), static_cast<char>(w[1]), static_cast<char>(w[2])};
}

// A whole bulk dump: 408 bytes (sub-ID 01) or 409 (sub-ID 04, with a bank
// byte), the name padded to 16 bytes, one word per key, a good checksum.
platform::MemoryBlock Dump(int size, const std::string& name, const std::vector<Word>& words,
                           uint8_t deviceId = 0x7F) {
  platform::MemoryBlock block(size);
  int at = 0;
  const auto put = [&](uint8_t byte) { block.SetByte(at++, byte); };
  put(0xF0);
  put(0x7E);
  put(deviceId);
  put(0x08);
  put(size == 408 ? 0x01 : 0x04);
  if (size == 409) put(0x02);  // bank
  put(0x05);                   // program
  for (int i = 0; i < 16; ++i) put(i < static_cast<int>(name.size()) ? name[i] : ' ');
  for (const Word& w : words) {
    for (uint8_t byte : w) put(byte);
  }
  uint8_t sum = 0;
  // XOR over every byte from the 0x7E after F0 up to the last word byte; for 408 bytes that is
  // offsets 1..405, leaving 406 for the checksum and 407 for F7.
  for (int i = 1; i < size - 2; ++i) sum ^= block.Byte(i);
  // Only the low seven bits are stored, because a data byte inside a SysEx message must stay below
  // 0x80.
  put(sum & 0x7F);
  put(0xF7);
  return block;
}

// Every key on its own equal-tempered pitch.
std::vector<Word> EqualWords() {
  std::vector<Word> words;
  // Word {key, 0, 0} is the key's own semitone with a zero fraction.
  for (int key = 0; key < 128; ++key) words.push_back({static_cast<uint8_t>(key), 0, 0});
  return words;
}

platform::MemoryBlock Octave(const std::array<uint8_t, 12>& cents) {
  platform::MemoryBlock block(21);
  // The message is 21 bytes: this 8-byte header, one byte per pitch class C..B at offsets 8..19,
  // and F7 at 20.
  const uint8_t head[] = {0xF0, 0x7E, 0x7F, 0x08, 0x08, 0x03, 0x7F, 0x7F};
  for (int i = 0; i < 8; ++i) block.SetByte(i, head[i]);
  for (int i = 0; i < 12; ++i) block.SetByte(8 + i, cents[i]);
  block.SetByte(20, 0xF7);
  return block;
}

class MidiTuning : public TuningTest {
 protected:
  // Bend range 2 and computed cents give the cents columns values to compare against.
  MidiTuning() {
    a_.InitTuning();
    a_.PitchBendRange[0] = 2;
    a_.CalculateCents();
  }
};

TEST_F(MidiTuning, FrequencyWords) {
  struct Case {
    Word word;
    std::string text;
  };
  // 0x3C 0x40 0x00 is key 60 plus a fraction of 0x40 << 7 = 8192 of 16384, half a semitone. The
  // all-0x7F word means no change and decodes to empty text. A byte with bit 7 set, or a string
  // that is not three long, gives "?".
  const Case cases[] = {
      {{0x45, 0x00, 0x00}, "440"},
      {{0x3C, 0x00, 0x00}, "261.6255653006"},
      {{0x3C, 0x40, 0x00}, "269.29177952703"},
      {{0x45, 0x7F, 0x7F}, "466.16211804719"},
      {{0x7F, 0x7F, 0x7F}, ""},
      {{0x80, 0x00, 0x00}, "?"},
      {{0x45, 0x00, 0xFF}, "?"},
  };
  for (const auto& c : cases) EXPECT_EQ(a_.Decode_MTS(WordText(c.word)), c.text);
  EXPECT_EQ(a_.Decode_MTS("ab"), "?");
}

TEST_F(MidiTuning, DumpInstallsItsKeysAndName) {
  for (const int size : {408, 409}) {
    messages_.clear();
    auto words = EqualWords();
    words[69] = {0x45, 0x7F, 0x7F};
    // Device ID 0x10 rather than 0x7F: the dump is taken either way.
    const auto block = Dump(size, "Just Intonation", words, 0x10);
    // The second argument is the offset of the first word: 408 - 386 = 22 after 6 header bytes and
    // 16 name bytes, and 409 - 386 = 23 with the bank byte.
    a_.Update_with_MTS(block, size - 386);
    EXPECT_EQ(Key(69), 466.16211804719) << size;
    EXPECT_EQ(Key(60), 261.6255653006) << size;
    // Beyond the keyboard the steps repeat; the cents follow the new table.
    EXPECT_GT(a_.TuningTable[200][0], 0.0);
    EXPECT_NEAR(a_.TuningTable[40 + 64][2], 200.0, 1e-6);
    EXPECT_TRUE(a_.CustomTuning);
    // The 15-character name keeps the padding space that brings it to 16.
    EXPECT_EQ(a_.CustomTuningName, "Just Intonation ");
    EXPECT_EQ(a_.CurrentTuningName, "Just Intonation ");
    EXPECT_EQ(messages_.messages(),
              (Messages{{4, "SysEx tuning: Just Intonation "}, {1, "Tuning: Just Intonation "}}))
        << size;
  }
}

TEST_F(MidiTuning, BadChecksumIsReportedAndTheDumpAppliedAnyway) {
  auto block = Dump(408, "Bad", EqualWords());
  // Offset 406 is the checksum byte of a 408-byte dump; flipping its low bit makes the XOR
  // disagree.
  block.SetByte(406, block.Byte(406) ^ 0x01);
  a_.Update_with_MTS(block, 22);
  EXPECT_EQ(Key(69), 440.0);
  EXPECT_EQ(a_.CurrentTuningName, "Bad             ");
  EXPECT_EQ(messages_.messages()[0], (tuning::TuningMessage{4, "SysEx tuning with bad checksum"}));
}

TEST_F(MidiTuning, NamesFromTheDump) {
  struct Case {
    std::string bytes;
    std::string name;
  };
  const Case cases[] = {
      {std::string(16, ' '), "<undefined>"},
      // Padding with NULs is blank too.
      {std::string(16, '\0'), "<undefined>"},
      // A line break would break the preferences file: control characters
      // become spaces before the name is kept.
      {std::string("Pelog\nSlendro\r\x7F") + std::string(1, '\0'), "Pelog Slendro   "},
  };
  for (const auto& c : cases) {
    messages_.clear();
    a_.Update_with_MTS(Dump(408, c.bytes, EqualWords()), 22);
    EXPECT_EQ(a_.CustomTuningName, c.name);
    EXPECT_EQ(a_.CurrentTuningName, c.name);
    EXPECT_EQ(messages_.messages(),
              (Messages{{4, "SysEx tuning: " + c.name}, {1, "Tuning: " + c.name}}));
  }
}

TEST_F(MidiTuning, NoChangeWordsLeaveKeysForTheExpansion) {
  auto words = EqualWords();
  for (int key = 0; key < 12; ++key) words[key] = {0x7F, 0x7F, 0x7F};
  a_.Update_with_MTS(Dump(408, "partial", words), 22);
  // Keys 0..11 are filled from the step pattern of keys 12..127.
  for (int key = 0; key < 12; ++key) {
    EXPECT_NEAR(Key(key), a_.EqualTemp[key + 64], 1e-9) << key;
  }

  // With every key set to no change nothing is defined, so the table ends all zero, yet the name
  // and CustomTuning are still set.
  std::vector<Word> none(128, Word{0x7F, 0x7F, 0x7F});
  a_.Update_with_MTS(Dump(408, "nothing", none), 22);
  for (const auto& row : a_.TuningTable) {
    for (double value : row) ASSERT_EQ(value, 0.0);
  }
  EXPECT_EQ(a_.CurrentTuningName, "nothing         ");
  EXPECT_TRUE(a_.CustomTuning);
}

TEST_F(MidiTuning, ArmedStoreKeepsRowFour) {
  // With STORE_Status armed, the row-4 "SysEx tuning" messages are left out and only the row-1
  // tuning names are written.
  a_.STORE_Status = true;
  a_.Update_with_MTS(Dump(408, "stored", EqualWords()), 22);
  a_.Update_with_MTS_Octave(
      Octave({0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40}));
  EXPECT_EQ(messages_.messages(),
            (Messages{{1, "Tuning: stored          "}, {1, "Tuning: <custom octave>"}}));
}

TEST_F(MidiTuning, DumpOutsideItsBlockChangesNothing) {
  const auto before = a_.TuningTable;
  const auto block = Dump(408, "short", EqualWords());
  // Offsets that do not fit this 408-byte block, and a 19-byte block shorter than the 21-byte
  // octave message, throw OutOfBoundsException before any row or message changes.
  EXPECT_THROW(a_.Update_with_MTS(block, 23), platform::OutOfBoundsException);
  EXPECT_THROW(a_.Update_with_MTS(block, 15), platform::OutOfBoundsException);
  EXPECT_THROW(a_.Update_with_MTS_Octave(platform::MemoryBlock(19)),
               platform::OutOfBoundsException);
  EXPECT_EQ(a_.TuningTable, before);
  EXPECT_TRUE(messages_.messages().empty());
}

TEST_F(MidiTuning, OctaveMessageOffsetsEveryPitchClass) {
  std::array<uint8_t, 12> cents{};
  // 0x40 is the centre, no offset, so every key keeps its equal-tempered pitch.
  cents.fill(0x40);
  a_.Update_with_MTS_Octave(Octave(cents));
  for (int key = 0; key < kKeyCount; ++key) EXPECT_EQ(Key(key), a_.EqualTemp[key + 64]);
  EXPECT_TRUE(a_.CustomTuning);
  EXPECT_EQ(a_.CustomTuningName, "<custom octave>");
  EXPECT_EQ(messages_.messages(),
            (Messages{{4, "SysEx tuning: octave message"}, {1, "Tuning: <custom octave>"}}));

  cents[0] = 0x00;   // C 64 cents flat
  cents[11] = 0x7F;  // B 63 cents sharp
  a_.Update_with_MTS_Octave(Octave(cents));
  // Key 60 and key 0 are both C, so one pitch-class byte shifts every octave; key 71 is B.
  EXPECT_NEAR(a_.FreqToCents(Key(60), a_.EqualTemp[124]), -64.0, 1e-9);
  EXPECT_NEAR(a_.FreqToCents(Key(0), a_.EqualTemp[64]), -64.0, 1e-9);
  EXPECT_NEAR(a_.FreqToCents(Key(71), a_.EqualTemp[135]), 63.0, 1e-9);
  // A's byte is still 0x40.
  EXPECT_EQ(Key(69), 440.0);
  // Expanded beyond the keyboard and the cents recalculated.
  EXPECT_GT(a_.TuningTable[10][0], 0.0);
  // Two keys down from D is the flattened C.
  EXPECT_NEAR(a_.TuningTable[62 + 64][1], -200.0 - 64.0, 1e-9);
}

TEST_F(MidiTuning, ChannelBitmapNamesAnyChannel) {
  struct Case {
    int ff, gg, hh;
    bool allowed;
  };
  // For these cases the answer is the same for channels 0, 1 and 16. 0x7C in the first byte, or
  // 0x80 in the other two, gives false, while 0x02, 0x40 or 0x01 gives true.
  const Case cases[] = {
      {0x00, 0x00, 0x00, false}, {0x7C, 0x00, 0x00, false}, {0x00, 0x80, 0x80, false},
      {0x00, 0x00, 0x01, true},  {0x02, 0x00, 0x00, true},  {0x00, 0x40, 0x00, true},
  };
  for (const auto& c : cases) {
    for (const int channel : {0, 1, 16}) {
      EXPECT_EQ(a_.MTSChannelAllowed(channel, c.ff, c.gg, c.hh), c.allowed)
          << c.ff << " " << c.gg << " " << c.hh << " channel " << channel;
    }
  }
}

}  // namespace
