// MIDI data as the system's code receives it: a packet holds exactly one
// message (or one piece of a system-exclusive message) with its time stamp,
// and a packet list holds the packets of one read of one port, in order.
// The backends guarantee that a packet is never empty and that a channel
// message carries its status byte and exactly its data bytes; lists built
// by hand (tests) may hold anything, and every read is bounds-checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/MemoryBlock.h"

namespace platform {

class MidiPacket {
 public:
  MidiPacket() = default;
  explicit MidiPacket(std::vector<uint8_t> bytes, uint64_t timeStamp = 0)
      : bytes_(std::move(bytes)), timeStamp_(timeStamp) {}
  MidiPacket(std::initializer_list<uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Size() const { return bytes_.size(); }
  // Byte i; OutOfBoundsException outside the packet.
  uint8_t Byte(std::int64_t index) const;
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  // The bytes as a memory block of the packet's length.
  MemoryBlock DataMemory() const;
  // When the backend received it (JACK: frames since the server started;
  // ALSA: 0). Only the relay carries it on.
  uint64_t TimeStamp() const { return timeStamp_; }

 private:
  std::vector<uint8_t> bytes_;
  uint64_t timeStamp_ = 0;
};

class MidiPacketList {
 public:
  MidiPacketList() = default;
  explicit MidiPacketList(std::vector<MidiPacket> packets) : packets_(std::move(packets)) {}

  int32_t Count() const { return static_cast<int32_t>(packets_.size()); }
  // Packet i; OutOfBoundsException outside the list.
  const MidiPacket& Item(int32_t index) const;
  void Append(MidiPacket packet) { packets_.push_back(std::move(packet)); }
  const std::vector<MidiPacket>& Packets() const { return packets_; }

 private:
  std::vector<MidiPacket> packets_;
};

}  // namespace platform
