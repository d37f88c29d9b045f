/*
 * Passes system exclusive and events that begin with a data byte as they are; any other event must
 * be exactly one whole message.
 */
#include "platform/JackMidiEvents.h"

namespace platform {

bool IsPassableJackMidiEvent(const uint8_t* data, std::size_t size) noexcept {
  if (data == nullptr || size == 0) return false;
  const uint8_t status = data[0];
  if (status < 0x80 || status == 0xF0) return true;
  if (size != MidiMessageLength(status)) return false;
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] >= 0x80) return false;
  }
  return true;
}

}  // namespace platform
