// A recording of the in-process synthesizer's output that no late buffer or
// xrun interrupted. A loaded machine may make a buffer late now and then;
// such a take is taken again, a few times, so a synthesizer that is truly
// wrong still fails on the last take.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "../platform/AudioTestLoop.h"
#include "JackRecorder.h"
#include "platform/AudioDevice.h"

namespace audio_test {

inline std::vector<float> RecordWholeTake(JackRecorder& recorder,
                                          const platform::AudioDevice& device, double seconds,
                                          double rate) {
  using namespace std::chrono_literals;
  std::vector<float> samples;
  for (int attempt = 0; attempt < 6; ++attempt) {
    const uint64_t lateBefore = device.LateBuffers();
    recorder.Arm(static_cast<std::size_t>(seconds * rate));
    EXPECT_TRUE(runEventLoopUntil([&] { return recorder.Full(); }, 10s));
    samples = recorder.Samples();
    if (device.LateBuffers() == lateBefore && recorder.Clean()) break;
  }
  return samples;
}

}  // namespace audio_test
