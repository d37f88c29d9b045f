// Which JACK MIDI events pass into the program as packets. A JACK event is
// meant to be one whole message; an event that is not (a channel or system
// common message of the wrong length, a data byte above 7F, two messages in
// one event, an empty event) is dropped here, so that the decoding only ever
// meets whole messages. System exclusive passes as it came, and so does an
// event that begins with a data byte (a piece of a long system-exclusive
// message that a bridge cut up): their handling is the decoding's.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// The length of a message that begins with `status`, counting the status
// byte; 0 when its length is open (system exclusive) or it is no status.
constexpr std::size_t MidiMessageLength(uint8_t status) {
  if (status < 0x80) return 0;
  if (status < 0xF0) {
    const uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 2 : 3;
  }
  switch (status) {
    case 0xF0:
      return 0;
    case 0xF1:
    case 0xF3:
      return 2;
    case 0xF2:
      return 3;
    default:
      return 1;  // F4..FF: tune request, a lone end of exclusive, real time
  }
}

bool IsPassableJackMidiEvent(const uint8_t* data, std::size_t size) noexcept;

}  // namespace platform
