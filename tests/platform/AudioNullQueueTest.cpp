// The output queue over the null clock: the formats it takes, its buffers
// and parameter, callbacks on the main thread for played buffers, nothing
// after a stop, and no use after disposal.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <vector>

#include "AudioTestLoop.h"
#include "platform/AudioQueue.h"
#include "platform/NullAudioBackend.h"

namespace {

using namespace std::chrono_literals;
using platform::AudioQueue;
using platform::AudioQueueBuffer;
using platform::AudioStreamFormat;

// Each call opens a fresh device over the null backend, so no test shares device state with
// another.
std::shared_ptr<platform::AudioDevice> nullDevice() {
  return platform::AudioDevice::OpenWith(
      std::make_unique<platform::NullAudioBackend>(44100.0, 128));
}

TEST(AudioNullQueue, TakesOnlyInterleavedStereoFloat) {
  AudioStreamFormat mono = AudioStreamFormat::FloatStereo(44100.0);
  mono.mChannelsPerFrame = 1;
  // A single 4-byte float channel makes a 4-byte frame, so the sizes stay consistent and only the
  // channel count is at fault.
  mono.mBytesPerFrame = mono.mBytesPerPacket = 4;
  AudioStreamFormat integer = AudioStreamFormat::FloatStereo(44100.0);
  integer.mFormatFlags = 4 | 8;  // signed integer, packed
  integer.mBitsPerChannel = 16;
  // Two 16-bit channels also make a 4-byte frame, so the byte sizes agree and only the signed
  // integer sample type is at fault.
  integer.mBytesPerFrame = integer.mBytesPerPacket = 4;
  AudioStreamFormat noRate = AudioStreamFormat::FloatStereo(0.0);
  auto device = nullDevice();
  // Each rejected format differs from the accepted one in one way: a single channel, integer
  // samples, or a zero sample rate.
  for (const AudioStreamFormat& format : {mono, integer, noRate}) {
    std::unique_ptr<AudioQueue> queue;
    EXPECT_EQ(AudioQueue::NewOutput(format, nullptr, queue, device),
              platform::kAudioUnsupportedFormatError);
    // A rejected format must leave the out parameter empty, not holding a partly built queue.
    EXPECT_EQ(queue, nullptr);
  }
  std::unique_ptr<AudioQueue> queue;
  EXPECT_EQ(AudioQueue::NewOutput(AudioStreamFormat::FloatStereo(44100.0), nullptr, queue, device),
            platform::kAudioNoError);
  ASSERT_NE(queue, nullptr);
}

TEST(AudioNullQueue, BuffersAndVolume) {
  std::unique_ptr<AudioQueue> queue;
  ASSERT_EQ(
      AudioQueue::NewOutput(AudioStreamFormat::FloatStereo(44100.0), nullptr, queue, nullDevice()),
      platform::kAudioNoError);
  AudioQueueBuffer* buffer = nullptr;
  ASSERT_EQ(queue->AllocateBuffer(4096, buffer), platform::kAudioNoError);
  ASSERT_NE(buffer, nullptr);
  // A new buffer reports its full capacity but holds no data until the client sets
  // mAudioDataByteSize.
  EXPECT_EQ(buffer->mAudioDataBytesCapacity, 4096u);
  EXPECT_EQ(buffer->mAudioDataByteSize, 0u);
  ASSERT_NE(buffer->mAudioData, nullptr);
  std::memset(buffer->mAudioData, 0, 4096);  // the whole capacity is writable

  EXPECT_EQ(queue->Volume(), 1.0f);
  EXPECT_EQ(queue->SetParameter(AudioQueue::kParamVolume, 0.5f), platform::kAudioNoError);
  EXPECT_EQ(queue->Volume(), 0.5f);
  // An out-of-range volume is not an error: 3.0 is accepted and read back clamped to 1.0.
  EXPECT_EQ(queue->SetParameter(AudioQueue::kParamVolume, 3.0f), platform::kAudioNoError);
  EXPECT_EQ(queue->Volume(), 1.0f);
  // 99 is not a known parameter id, so the call is refused.
  EXPECT_EQ(queue->SetParameter(99, 0.5f), platform::kAudioIllegalOperationError);

  // A buffer is queued once at a time, and only a buffer of this queue.
  buffer->mAudioDataByteSize = 4096;
  EXPECT_EQ(queue->EnqueueBuffer(buffer), platform::kAudioNoError);
  // The buffer is still queued, so it cannot be queued again until the queue hands it back.
  EXPECT_EQ(queue->EnqueueBuffer(buffer), platform::kAudioIllegalOperationError);
  AudioQueueBuffer foreign;
  EXPECT_EQ(queue->EnqueueBuffer(&foreign), platform::kAudioIllegalOperationError);

  // Starting at 1 counts the 4096-byte buffer already allocated, so this loop brings the total to
  // kMaxBuffers, and the next allocation must fail.
  for (int i = 1; i < AudioQueue::kMaxBuffers; ++i) {
    AudioQueueBuffer* more = nullptr;
    ASSERT_EQ(queue->AllocateBuffer(64, more), platform::kAudioNoError);
  }
  AudioQueueBuffer* tooMany = nullptr;
  EXPECT_EQ(queue->AllocateBuffer(64, tooMany), platform::kAudioUnspecifiedError);
}

TEST(AudioNullQueue, PlayedBuffersComeBackOnTheMainThreadUntilStopped) {
  std::atomic<int> callbacks{0};
  bool allOnMain = true;
  std::vector<AudioQueueBuffer*> buffers(3, nullptr);
  bool foreignBuffer = false;
  std::unique_ptr<AudioQueue> queue;
  ASSERT_EQ(AudioQueue::NewOutput(
                AudioStreamFormat::FloatStereo(44100.0),
                [&](AudioQueue& q, AudioQueueBuffer* buffer) {
                  // These flags latch: a single call off the main thread, or with an unknown
                  // buffer, keeps the flag set for the checks made after the loop.
                  allOnMain = allOnMain && platform::onMainThread();
                  foreignBuffer = foreignBuffer || std::find(buffers.begin(), buffers.end(),
                                                             buffer) == buffers.end();
                  ++callbacks;
                  // Refilling each returned buffer to capacity and queuing it again keeps all
                  // three in circulation.
                  buffer->mAudioDataByteSize = buffer->mAudioDataBytesCapacity;
                  q.EnqueueBuffer(buffer);
                },
                queue, nullDevice()),
            platform::kAudioNoError);
  for (AudioQueueBuffer*& buffer : buffers) {
    ASSERT_EQ(queue->AllocateBuffer(1024, buffer), platform::kAudioNoError);
    buffer->mAudioDataByteSize = 1024;
    ASSERT_EQ(queue->EnqueueBuffer(buffer), platform::kAudioNoError);
  }
  ASSERT_EQ(queue->Start(), platform::kAudioNoError);
  EXPECT_TRUE(queue->IsRunning());
  // The buffers keep circulating: more callbacks than buffers.
  EXPECT_TRUE(audio_test::runEventLoopUntil([&] { return callbacks.load() > 6; }));
  EXPECT_TRUE(allOnMain);
  EXPECT_FALSE(foreignBuffer);

  ASSERT_EQ(queue->Stop(true), platform::kAudioNoError);
  EXPECT_FALSE(queue->IsRunning());
  // The count is taken right after Stop(true), and 50 ms of event loop afterwards must add
  // nothing, so no callback runs after a stop.
  const int atStop = callbacks.load();
  audio_test::runEventLoopFor(50ms);
  EXPECT_EQ(callbacks.load(), atStop);
  // After a stop every buffer is the client's again.
  for (AudioQueueBuffer* buffer : buffers) {
    // All three enqueues succeed only if the stop took every buffer out of the queued state; a
    // still-queued buffer would be refused, as shown earlier.
    EXPECT_EQ(queue->EnqueueBuffer(buffer), platform::kAudioNoError);
  }

  ASSERT_EQ(queue->Dispose(true), platform::kAudioNoError);
  AudioQueueBuffer* buffer = nullptr;
  // After disposal, every call, including a second Dispose, reports kAudioBadDeviceError.
  EXPECT_EQ(queue->AllocateBuffer(64, buffer), platform::kAudioBadDeviceError);
  EXPECT_EQ(queue->Start(), platform::kAudioBadDeviceError);
  EXPECT_EQ(queue->Dispose(true), platform::kAudioBadDeviceError);
}

}  // namespace
