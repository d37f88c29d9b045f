/*
 * Gives bounds-checked access to the bytes of a packet and the packets of a list. An index outside
 * the range throws OutOfBoundsException naming the index and the size; index 3 of a 3-byte packet
 * throws.
 */
#include "platform/MidiPacket.h"

#include <cstring>
#include <string>

#include "platform/Exceptions.h"

namespace platform {

uint8_t MidiPacket::Byte(std::int64_t index) const {
  // The index is signed and 64-bit, so a negative one is caught before the cast to size_t.
  if (index < 0 || index >= static_cast<std::int64_t>(bytes_.size())) {
    throw OutOfBoundsException("MIDI packet byte " + std::to_string(index) + " of " +
                               std::to_string(bytes_.size()));
  }
  return bytes_[static_cast<std::size_t>(index)];
}

MemoryBlock MidiPacket::DataMemory() const {
  MemoryBlock block(bytes_.size());
  // The copy is skipped for an empty packet, whose data() may be null.
  if (!bytes_.empty()) std::memcpy(block.Data(), bytes_.data(), bytes_.size());
  return block;
}

const MidiPacket& MidiPacketList::Item(int32_t index) const {
  if (index < 0 || index >= Count()) {
    throw OutOfBoundsException("MIDI packet " + std::to_string(index) + " of " +
                               std::to_string(packets_.size()));
  }
  return packets_[static_cast<std::size_t>(index)];
}

}  // namespace platform
