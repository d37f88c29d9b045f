// A seeded flood of MIDI: what a keyboard, a sequencer and a broken cable
// can send, mixed at random (notes, controllers, program changes, pitch
// bend, aftertouch, system-exclusive messages with tuning dumps among them,
// and garbage), as batches of raw messages for a JACK MIDI port.
//
// The dangerous corners are drawn on purpose, not left to chance: pitch bend
// at both ends and the bend range at both ends while notes sound, and tuning
// messages the synthesizer accepts (bulk dumps whole and split, with correct
// checksums, keys left without a pitch, extreme and invalid words; octave
// messages that name the receive channel) besides dumps of random contents.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace audio_test {

// Program changes on channel 1 (the receive channel) never choose program
// 0, so that choosing it afterwards marks the end of a flood.
class MidiFlood {
 public:
  using Bytes = std::vector<uint8_t>;

  // What the flood sent of the messages it draws on purpose.
  struct Counts {
    uint64_t bendsDown = 0;       // 0x0000 on the receive channel
    uint64_t bendsUp = 0;         // 0x3FFF on the receive channel
    uint64_t bendRangeEnds = 0;   // controller 23 at 0 or 127
    uint64_t dumps = 0;           // bulk dumps sent whole, good checksum
    uint64_t splitDumps = 0;      // bulk dumps sent in two parts, good checksum
    uint64_t dumpsWithHoles = 0;  // good dumps with a key left without a pitch
    uint64_t octaves = 0;         // octave messages that name channel 1
  };

  explicit MidiFlood(uint64_t seed) : random_(seed) {}

  std::vector<Bytes> Batch(int events) {
    std::vector<Bytes> batch;
    for (int i = 0; i < events; ++i) batch.push_back(Event());
    return batch;
  }

  const Counts& Sent() const { return counts_; }

 private:
  static constexpr uint8_t kNoChange = 0x7F;  // 7F 7F 7F: the key keeps no pitch
  static constexpr int kKeys = 128;
  static constexpr std::size_t kFirstChunk = 256;

  int Draw(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
  bool OneIn(int n) { return Draw(n) == 0; }
  uint8_t Data() { return static_cast<uint8_t>(Draw(128)); }
  uint8_t End() { return OneIn(2) ? 0x00 : 0x7F; }
  // Mostly the receive channel (1), sometimes another.
  uint8_t Channel() { return static_cast<uint8_t>(OneIn(5) ? Draw(16) : 0); }

  Bytes Event() {
    // The second part of a split dump, after a few other messages.
    if (finalChunk_ && OneIn(4)) {
      Bytes chunk = std::move(*finalChunk_);
      finalChunk_.reset();
      return chunk;
    }
    const int kind = Draw(100);
    if (kind < 25) return {static_cast<uint8_t>(0x90 | Channel()), Data(), Data()};
    if (kind < 40) return {static_cast<uint8_t>(0x80 | Channel()), Data(), Data()};
    if (kind < 68) return Controller();
    if (kind < 72) {
      const uint8_t channel = Channel();
      const uint8_t program = static_cast<uint8_t>(channel == 0 ? 1 + Draw(127) : Data());
      return {static_cast<uint8_t>(0xC0 | channel), program};
    }
    if (kind < 78) return PitchBend();
    if (kind < 81) return {static_cast<uint8_t>(0xD0 | Channel()), Data()};
    if (kind < 83) return {static_cast<uint8_t>(0xA0 | Channel()), Data(), Data()};
    if (kind < 90) return SystemExclusive();
    return Garbage();
  }

  // Any controller at any value, and the bend range at its ends.
  Bytes Controller() {
    const uint8_t channel = Channel();
    if (!OneIn(8)) return {static_cast<uint8_t>(0xB0 | channel), Data(), Data()};
    const uint8_t value = End();
    if (channel == 0) ++counts_.bendRangeEnds;
    return {static_cast<uint8_t>(0xB0 | channel), 23, value};
  }

  // Half of the bends at an end of the wheel.
  Bytes PitchBend() {
    const uint8_t status = static_cast<uint8_t>(0xE0 | Channel());
    switch (Draw(4)) {
      case 0:
        if (status == 0xE0) ++counts_.bendsDown;
        return {status, 0x00, 0x00};
      case 1:
        if (status == 0xE0) ++counts_.bendsUp;
        return {status, 0x7F, 0x7F};
      default:
        return {status, Data(), Data()};
    }
  }

  Bytes SystemExclusive() {
    switch (Draw(8)) {
      case 0:
      case 1: {
        Bytes whole = Dump(OneIn(4));
        counts_.dumps += lastDumpGood_;
        return whole;
      }
      case 2: {
        // A first chunk of 256 bytes now, the rest (152 or 153 bytes, which
        // begin with a data byte unless a word is invalid there) later.
        Bytes whole = Dump(OneIn(2));
        counts_.splitDumps += lastDumpGood_ && whole[kFirstChunk] < 0x80;
        finalChunk_ = Bytes(whole.begin() + kFirstChunk, whole.end());
        whole.resize(kFirstChunk);
        return whole;
      }
      case 3:
        return Octave();
      case 4:
      case 5:
        return RandomTuningMessage();
      default:
        return RandomSystemExclusive();
    }
  }

  // A bulk tuning dump the synthesizer accepts: 408 bytes (sub-ID 01), or
  // 409 with a bank byte (sub-ID 04); the checksum is right, but for one in
  // eight (lastDumpGood_ tells which). The words follow one of a few
  // patterns that a tuning program, a careless one or a broken one may send.
  Bytes Dump(bool withBank) {
    Bytes message{0xF0, 0x7E, Data(), 0x08, static_cast<uint8_t>(withBank ? 0x04 : 0x01)};
    if (withBank) message.push_back(Data());
    message.push_back(Data());  // tuning program
    AppendName(message);
    const std::array<std::array<uint8_t, 3>, kKeys> words = Words();
    bool holes = false;
    for (const auto& word : words) {
      holes |= word[0] == kNoChange && word[1] == kNoChange && word[2] == kNoChange;
      message.insert(message.end(), word.begin(), word.end());
    }
    uint8_t sum = 0;
    for (std::size_t i = 1; i < message.size(); ++i) sum ^= message[i];
    sum &= 0x7F;
    lastDumpGood_ = !OneIn(8);
    if (!lastDumpGood_) sum = static_cast<uint8_t>((sum + 1) & 0x7F);
    counts_.dumpsWithHoles += lastDumpGood_ && holes;
    message.push_back(sum);
    message.push_back(0xF7);
    return message;
  }

  // Sixteen characters: printable, all spaces, or any data bytes (control
  // characters among them).
  void AppendName(Bytes& message) {
    const int kind = Draw(4);
    for (int i = 0; i < 16; ++i) {
      message.push_back(kind == 0   ? ' '
                        : kind == 1 ? Data()
                                    : static_cast<uint8_t>(0x20 + Draw(0x5F)));
    }
  }

  std::array<std::array<uint8_t, 3>, kKeys> Words() {
    std::array<std::array<uint8_t, 3>, kKeys> words{};
    const int pattern = Draw(6);
    // A tuning near equal temperament, shifted by up to a few keys.
    const int shift = Draw(7) - 3;
    const int holeFrom = Draw(kKeys), holeTo = holeFrom + Draw(24);
    const int kept = Draw(kKeys);
    for (int key = 0; key < kKeys; ++key) {
      const int base = std::clamp(key + shift, 0, 127);
      std::array<uint8_t, 3> near{static_cast<uint8_t>(base), Data(), Data()};
      std::array<uint8_t, 3>& word = words[static_cast<std::size_t>(key)];
      switch (pattern) {
        case 0:  // a playable tuning with keys left out here and there
          word = OneIn(12) ? NoChange() : near;
          break;
        case 1:  // a run of keys left out, inside or at an end of the keyboard
          word = key >= holeFrom && key <= holeTo ? NoChange() : near;
          break;
        case 2:  // nothing defined at all, or one key only
          word = key == kept && OneIn(2) ? near : NoChange();
          break;
        case 3:  // the lowest and highest words, out of order
          word = ExtremeWord();
          break;
        default:  // any data bytes
          word = {Data(), Data(), Data()};
          break;
      }
    }
    // A4, the key played before and after a flood, often without a pitch.
    if (pattern < 2 && OneIn(3)) words[69] = NoChange();
    return words;
  }

  static std::array<uint8_t, 3> NoChange() { return {kNoChange, kNoChange, kNoChange}; }

  std::array<uint8_t, 3> ExtremeWord() {
    switch (Draw(8)) {
      case 0:
        return {0x00, 0x00, 0x00};  // the lowest pitch, 8.18 Hz
      case 1:
        return {0x7F, 0x7F, 0x7E};  // the highest, just below no change
      case 2:
        return {0x00, 0x7F, 0x7F};
      case 3:
        return {0x7F, 0x00, 0x00};
      case 4:
        return NoChange();
      case 5:  // invalid: a byte above 7F
        return {static_cast<uint8_t>(0x80 + Draw(0x70)), Data(), Data()};
      default:
        return {Data(), Data(), Data()};
    }
  }

  // An octave message in its one-byte form: twelve cent offsets at the ends
  // of their range or anywhere in it, mostly for the receive channel.
  Bytes Octave() {
    const bool forUs = !OneIn(4);
    const uint8_t hh =
        forUs ? static_cast<uint8_t>(Data() | 0x01) : static_cast<uint8_t>(Data() & 0x7E);
    if (forUs) ++counts_.octaves;
    Bytes message{0xF0, 0x7E, Data(), 0x08, 0x08, Data(), Data(), hh};
    const int kind = Draw(3);
    for (int i = 0; i < 12; ++i) message.push_back(kind == 0 ? End() : kind == 1 ? 0x00 : Data());
    message.push_back(0xF7);
    return message;
  }

  // Tuning messages of the right lengths with random contents (a bulk dump,
  // an octave message of universal or real-time ID).
  Bytes RandomTuningMessage() {
    Bytes message{0xF0};
    std::size_t length = 0;
    if (OneIn(2)) {
      message.insert(message.end(), {0x7E, Data(), 0x08, 0x01});
      length = 408;
    } else {
      message.insert(message.end(), {static_cast<uint8_t>(0x7E + Draw(2)), Data(), 0x08, 0x08});
      length = 21;
    }
    while (message.size() < length - 1) message.push_back(Data());
    message.push_back(0xF7);
    return message;
  }

  Bytes RandomSystemExclusive() {
    Bytes message{0xF0};
    const std::size_t length = 2 + static_cast<std::size_t>(Draw(40));
    while (message.size() < length - 1) message.push_back(Data());
    message.push_back(0xF7);
    return message;
  }

  // Bytes no well-behaved sender sends: running data without a status, a
  // status without its data, undefined and real-time statuses, a lone end
  // of system-exclusive, a system-exclusive message without its end.
  Bytes Garbage() {
    switch (Draw(6)) {
      case 0:
        return {Data(), Data()};
      case 1:
        return {static_cast<uint8_t>(0x80 + Draw(0x70))};
      case 2:
        return {static_cast<uint8_t>(0xF4 + Draw(2))};
      case 3:
        return {0xF7};
      case 4:
        return {static_cast<uint8_t>(0xF8 + Draw(8))};
      default: {
        Bytes message{0xF0};
        for (int i = Draw(12); i > 0; --i) message.push_back(Data());
        return message;
      }
    }
  }

  std::mt19937_64 random_;
  std::optional<Bytes> finalChunk_;
  bool lastDumpGood_ = false;
  Counts counts_;
};

}  // namespace audio_test
