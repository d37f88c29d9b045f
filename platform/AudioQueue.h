// An output queue of buffers on the audio device: the client fills buffers
// on the main thread and enqueues them; the device plays them one after
// another and hands each played buffer back to the client's callback, which
// runs on the main thread (inside platform::runGuarded) and may fill and
// enqueue it again.
//
// Thin by intent: the stream must be interleaved stereo float32 (its rate
// may differ from the device's: the queue then resamples linearly); a stop
// is always immediate (buffers still queued are dropped without a callback,
// so a stopped queue never calls back); the only parameter is the volume.
// A queue that runs dry plays silence until the next buffer arrives.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/AudioStreamFormat.h"

class QSocketNotifier;

namespace platform {

class AudioQueue;

struct AudioQueueBuffer {
  // Interleaved stereo float32 samples; capacity in bytes.
  void* mAudioData = nullptr;
  uint32_t mAudioDataBytesCapacity = 0;
  // The bytes to play (whole frames of 8 bytes; set before enqueueing).
  uint32_t mAudioDataByteSize = 0;

 private:
  friend class AudioQueue;
  std::vector<float> storage_;
  std::atomic<bool> queued_{false};
};

// Called on the main thread for each buffer the queue has finished playing.
using AudioQueueOutputCallback = std::function<void(AudioQueue& queue, AudioQueueBuffer* buffer)>;

class AudioQueue {
 public:
  static constexpr uint32_t kParamVolume = 1;
  static constexpr int kMaxBuffers = 64;

  // Makes a stopped output queue on `device` (the default device when null),
  // on the main thread. Gives kAudioUnsupportedFormatError for any layout but
  // float32 stereo.
  static int32_t NewOutput(const AudioStreamFormat& format, AudioQueueOutputCallback callback,
                           std::unique_ptr<AudioQueue>& queue,
                           std::shared_ptr<AudioDevice> device = nullptr);
  ~AudioQueue();
  AudioQueue(const AudioQueue&) = delete;
  AudioQueue& operator=(const AudioQueue&) = delete;

  // A buffer owned by the queue, valid until Dispose.
  int32_t AllocateBuffer(uint32_t byteCapacity, AudioQueueBuffer*& buffer);
  // kParamVolume: 0..1, applied to every sample played.
  int32_t SetParameter(uint32_t parameter, float value);
  int32_t Start();
  // Plays the buffer after those already queued. A buffer may be queued once
  // at a time.
  int32_t EnqueueBuffer(AudioQueueBuffer* buffer);
  // Stops at once (see above); `immediate` is accepted for the familiar call
  // shape, a deferred stop is not offered.
  int32_t Stop(bool immediate = true);
  // Stops, unregisters from the device and releases the buffers; every call
  // after it gives kAudioBadDeviceError.
  int32_t Dispose(bool immediate = true);

  float Volume() const { return volume_.load(std::memory_order_relaxed); }
  bool IsRunning() const { return running_; }
  const AudioStreamFormat& Format() const { return format_; }

 private:
  struct Core;
  AudioQueue() = default;
  void DeliverPlayed();

  AudioStreamFormat format_;
  AudioQueueOutputCallback callback_;
  std::shared_ptr<AudioDevice> device_;
  std::shared_ptr<Core> core_;
  std::unique_ptr<QSocketNotifier> delivery_;  // the played buffers' wake-up
  AudioIOProcID procId_ = 0;
  std::vector<std::unique_ptr<AudioQueueBuffer>> buffers_;
  std::atomic<float> volume_{1.0f};
  bool running_ = false;
  bool disposed_ = false;
};

}  // namespace platform
