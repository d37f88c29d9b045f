// Result codes of the audio device and queue calls. The values are the
// four-character codes that the system's code names in its diagnostics, so a
// code logged here reads the same as the name table it is looked up in.
#pragma once

#include <cstdint>

namespace platform {

// The four characters as one big-endian 32-bit value ("stop" -> 0x73746F70).
constexpr int32_t fourCharCode(const char (&code)[5]) {
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
                              static_cast<uint32_t>(static_cast<unsigned char>(code[3])));
}

inline constexpr int32_t kAudioNoError = 0;
// The device could not be started (its backend refused to run).
inline constexpr int32_t kAudioNotRunningError = fourCharCode("stop");
// An operation that is not allowed now (unknown proc, starting a removed one).
inline constexpr int32_t kAudioIllegalOperationError = fourCharCode("nope");
// No such device, or the device is closed.
inline constexpr int32_t kAudioBadDeviceError = fourCharCode("!dev");
// A stream format that the layer does not present.
inline constexpr int32_t kAudioUnsupportedFormatError = fourCharCode("!dat");
// Every other failure (no room for another proc, a buffer too small).
inline constexpr int32_t kAudioUnspecifiedError = fourCharCode("what");

}  // namespace platform
