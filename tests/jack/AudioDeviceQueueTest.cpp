// The output queue heard through JACK: constant buffers at the device's rate
// and at 44100 Hz (resampled to the server's 48000) arrive at the volume set,
// and stop arriving when the queue stops.
#include <gtest/gtest.h>

#include "../platform/AudioTestLoop.h"
#include "JackReader.h"
#include "platform/AudioQueue.h"

namespace {

using audio_test::JackReader;
using audio_test::runEventLoopUntil;
using platform::AudioQueue;
using platform::AudioQueueBuffer;

// Fills the whole capacity with interleaved stereo floats at 8 bytes per frame, so 4096 bytes
// gives 512 frames. It sets the byte size so that the full buffer is played.
void fillConstant(AudioQueueBuffer* buffer, float left, float right) {
  auto* data = static_cast<float*>(buffer->mAudioData);
  const uint32_t frames = buffer->mAudioDataBytesCapacity / 8;
  for (uint32_t i = 0; i < frames; ++i) {
    data[2 * i] = left;
    data[2 * i + 1] = right;
  }
  buffer->mAudioDataByteSize = frames * 8;
}

TEST(AudioDeviceQueue, QueuedBuffersSoundAtTheVolumeSetAtEitherRate) {
  auto device = platform::AudioDevice::Open(platform::AudioBackendKind::Jack);
  ASSERT_EQ(device->BackendKind(), platform::AudioBackendKind::Jack);
  JackReader reader(device->PortNames());
  ASSERT_TRUE(reader.Ready());

  // The server runs at 48000 Hz, so the 44100 Hz pass goes through resampling. A constant signal
  // should survive it unchanged.
  for (const double rate : {48000.0, 44100.0}) {
    SCOPED_TRACE(rate);
    std::unique_ptr<AudioQueue> queue;
    ASSERT_EQ(AudioQueue::NewOutput(
                  platform::AudioStreamFormat::FloatStereo(rate),
                  [](AudioQueue& q, AudioQueueBuffer* buffer) {
                    fillConstant(buffer, 0.4f, -0.2f);
                    q.EnqueueBuffer(buffer);
                  },
                  queue, device),
              platform::kAudioNoError);
    // Three buffers are primed before Start so the queue has data for its first cycles.
    for (int i = 0; i < 3; ++i) {
      AudioQueueBuffer* buffer = nullptr;
      ASSERT_EQ(queue->AllocateBuffer(4096, buffer), platform::kAudioNoError);
      fillConstant(buffer, 0.4f, -0.2f);
      queue->EnqueueBuffer(buffer);
    }
    // Volume 0.5 halves both channels, 0.4 to 0.2 and -0.2 to -0.1. These are the exact levels the
    // reader must see.
    queue->SetParameter(AudioQueue::kParamVolume, 0.5f);
    ASSERT_EQ(queue->Start(), platform::kAudioNoError);
    const uint64_t start = reader.Cycles();
    EXPECT_TRUE(runEventLoopUntil([&] {
      // Waiting more than 20 cycles past the start means the levels read are the queue's steady
      // output.
      return reader.Cycles() > start + 20 && reader.Left() == 0.2f && reader.Right() == -0.1f;
    })) << reader.Left()
        << " " << reader.Right();

    // After the stop the left port must fall back to zero before the queue is disposed.
    queue->Stop(true);
    EXPECT_TRUE(runEventLoopUntil([&] { return reader.Left() == 0.0f; }));
    queue->Dispose(true);
  }
  device->Close();
}

}  // namespace
