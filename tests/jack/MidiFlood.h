// A seeded flood of MIDI: what a keyboard, a sequencer and a broken cable
// can send, mixed at random (notes, controllers, program changes, pitch
// bend, aftertouch, system-exclusive messages with tuning dumps among them,
// and garbage), as batches of raw messages for a JACK MIDI port.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace audio_test {

// Program changes on channel 1 (the receive channel) never choose program
// 0, so that choosing it afterwards marks the end of a flood.
class MidiFlood {
 public:
  using Bytes = std::vector<uint8_t>;

  explicit MidiFlood(uint64_t seed) : random_(seed) {}

  std::vector<Bytes> Batch(int events) {
    std::vector<Bytes> batch;
    for (int i = 0; i < events; ++i) batch.push_back(Event());
    return batch;
  }

 private:
  int Draw(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
  uint8_t Data() { return static_cast<uint8_t>(Draw(128)); }
  // Mostly the receive channel (1), sometimes another.
  uint8_t Channel() { return static_cast<uint8_t>(Draw(5) == 0 ? Draw(16) : 0); }

  Bytes Event() {
    const int kind = Draw(100);
    if (kind < 25) return {static_cast<uint8_t>(0x90 | Channel()), Data(), Data()};
    if (kind < 40) return {static_cast<uint8_t>(0x80 | Channel()), Data(), Data()};
    if (kind < 68) return {static_cast<uint8_t>(0xB0 | Channel()), Data(), Data()};
    if (kind < 72) {
      const uint8_t channel = Channel();
      const uint8_t program = static_cast<uint8_t>(channel == 0 ? 1 + Draw(127) : Data());
      return {static_cast<uint8_t>(0xC0 | channel), program};
    }
    if (kind < 78) return {static_cast<uint8_t>(0xE0 | Channel()), Data(), Data()};
    if (kind < 81) return {static_cast<uint8_t>(0xD0 | Channel()), Data()};
    if (kind < 83) return {static_cast<uint8_t>(0xA0 | Channel()), Data(), Data()};
    if (kind < 90) return SystemExclusive();
    return Garbage();
  }

  // Tuning dumps of the right lengths with random contents (a bulk dump, a
  // one-byte octave tuning), or a message of random length.
  Bytes SystemExclusive() {
    Bytes message{0xF0};
    std::size_t length = 0;
    switch (Draw(3)) {
      case 0:
        message.insert(message.end(), {0x7E, Data(), 0x08, 0x01});
        length = 408;
        break;
      case 1:
        message.insert(message.end(), {static_cast<uint8_t>(0x7E + Draw(2)), Data(), 0x08, 0x08});
        length = 21;
        break;
      default:
        length = 2 + static_cast<std::size_t>(Draw(40));
        break;
    }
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
};

}  // namespace audio_test
