// The description of an output stream, laid out field by field like the
// stream descriptions the system's code reads (sample rate, then eight 32-bit
// words). The layer always presents one layout: interleaved stereo of packed
// 32-bit floats, whatever the backend's native format.
#pragma once

#include <cstdint>

#include "platform/AudioResult.h"

namespace platform {

struct AudioStreamFormat {
  static constexpr uint32_t kFormatLinearPCM = static_cast<uint32_t>(fourCharCode("lpcm"));
  static constexpr uint32_t kFlagIsFloat = 1;
  static constexpr uint32_t kFlagIsPacked = 8;

  double mSampleRate = 0.0;
  uint32_t mFormatID = 0;
  uint32_t mFormatFlags = 0;
  uint32_t mBytesPerPacket = 0;
  uint32_t mFramesPerPacket = 0;
  uint32_t mBytesPerFrame = 0;
  uint32_t mChannelsPerFrame = 0;
  uint32_t mBitsPerChannel = 0;
  uint32_t mReserved = 0;

  // Interleaved stereo float32 at the given rate: 8 bytes per frame and per
  // packet, one frame per packet.
  static constexpr AudioStreamFormat FloatStereo(double sampleRate) {
    AudioStreamFormat f;
    f.mSampleRate = sampleRate;
    f.mFormatID = kFormatLinearPCM;
    f.mFormatFlags = kFlagIsFloat | kFlagIsPacked;
    f.mBytesPerPacket = 8;
    f.mFramesPerPacket = 1;
    f.mBytesPerFrame = 8;
    f.mChannelsPerFrame = 2;
    f.mBitsPerChannel = 32;
    f.mReserved = 0;
    return f;
  }

  // True for the one layout the layer presents (the rate may be any positive
  // value).
  constexpr bool IsFloatStereo() const {
    return mSampleRate > 0.0 && mFormatID == kFormatLinearPCM &&
           (mFormatFlags & kFlagIsFloat) != 0 && mBytesPerPacket == 8 && mFramesPerPacket == 1 &&
           mBytesPerFrame == 8 && mChannelsPerFrame == 2 && mBitsPerChannel == 32;
  }

  friend constexpr bool operator==(const AudioStreamFormat&, const AudioStreamFormat&) = default;
};

static_assert(sizeof(AudioStreamFormat) == 40, "laid out like the 40-byte stream description");

}  // namespace platform
