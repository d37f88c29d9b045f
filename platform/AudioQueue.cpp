#include "platform/AudioQueue.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/EventDispatch.h"

namespace platform {
namespace {

// Single producer, single consumer, never blocks. Larger than the most
// buffers a queue may own, so a push never finds it full.
class BufferRing {
 public:
  bool Push(AudioQueueBuffer* buffer) {
    const size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail - head_.load(std::memory_order_acquire) == slots_.size()) return false;
    slots_[tail % slots_.size()] = buffer;
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }
  bool Pop(AudioQueueBuffer*& buffer) {
    const size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return false;
    buffer = slots_[head % slots_.size()];
    head_.store(head + 1, std::memory_order_release);
    return true;
  }

 private:
  std::array<AudioQueueBuffer*, 2 * AudioQueue::kMaxBuffers> slots_{};
  std::atomic<size_t> head_{0};
  std::atomic<size_t> tail_{0};
};

}  // namespace

// What the device thread and the main thread share. The device-side fields
// are touched only by the queue's proc while it runs, and by the main thread
// only after the device has stopped the proc.
struct AudioQueue::Core {
  BufferRing pending;  // main -> device: buffers to play
  BufferRing played;   // device -> main: buffers done
  // Wakes the main thread for the played buffers (an eventfd, or -1 without
  // an application object): the device thread neither allocates nor posts a
  // Qt event for them.
  int wakeFd = -1;
  std::atomic<float>* volume = nullptr;
  double sourceRate = kDefaultAudioSampleRate;

  // Device side: the buffer being played and the linear resampler between
  // the source frames `from` and `to`.
  AudioQueueBuffer* current = nullptr;
  uint32_t frameIndex = 0;
  uint32_t frameCount = 0;
  float from[2] = {0.0f, 0.0f};
  float to[2] = {0.0f, 0.0f};
  double fraction = 0.0;
  bool anyPlayed = false;

  void Reset() {
    current = nullptr;
    frameIndex = frameCount = 0;
    from[0] = from[1] = to[0] = to[1] = 0.0f;
    fraction = 0.0;
  }

  // The next source frame, or silence when the queue has run dry.
  void NextFrame(float* frame) {
    for (;;) {
      if (current != nullptr && frameIndex < frameCount) {
        const float* data = static_cast<const float*>(current->mAudioData);
        frame[0] = data[2 * frameIndex];
        frame[1] = data[2 * frameIndex + 1];
        ++frameIndex;
        return;
      }
      if (current != nullptr) {
        played.Push(current);
        anyPlayed = true;
        current = nullptr;
      }
      if (!pending.Pop(current)) {
        current = nullptr;
        frame[0] = frame[1] = 0.0f;
        return;
      }
      frameIndex = 0;
      frameCount = std::min(current->mAudioDataByteSize, current->mAudioDataBytesCapacity) / 8;
    }
  }

  int32_t Render(const AudioIOBuffer& io) {
    const double step = io.sampleRate > 0.0 ? sourceRate / io.sampleRate : 1.0;
    const float gain = volume->load(std::memory_order_relaxed);
    for (int i = 0; i < io.frames; ++i) {
      const float t = static_cast<float>(fraction);
      io.data[2 * i] = gain * (from[0] + (to[0] - from[0]) * t);
      io.data[2 * i + 1] = gain * (from[1] + (to[1] - from[1]) * t);
      fraction += step;
      while (fraction >= 1.0) {
        fraction -= 1.0;
        from[0] = to[0];
        from[1] = to[1];
        NextFrame(to);
      }
    }
    if (anyPlayed && wakeFd >= 0) {
      // Wake-ups add up in the counter: one delivery drains every played
      // buffer.
      const uint64_t one = 1;
      [[maybe_unused]] const ssize_t written = ::write(wakeFd, &one, sizeof one);
    }
    anyPlayed = false;
    return kAudioNoError;
  }
};

int32_t AudioQueue::NewOutput(const AudioStreamFormat& format, AudioQueueOutputCallback callback,
                              std::unique_ptr<AudioQueue>& queue,
                              std::shared_ptr<AudioDevice> device) {
  if (!format.IsFloatStereo()) return kAudioUnsupportedFormatError;
  if (!device) device = AudioDevice::Default();
  std::unique_ptr<AudioQueue> made(new AudioQueue);
  made->format_ = format;
  made->callback_ = std::move(callback);
  made->device_ = std::move(device);
  made->core_ = std::make_shared<Core>();
  made->core_->volume = &made->volume_;
  made->core_->sourceRate = format.mSampleRate;
  Core* core = made->core_.get();
  const int32_t err = made->device_->AddIOProc(
      [core](const AudioIOBuffer& io) { return core->Render(io); }, made->procId_);
  if (err != kAudioNoError) {
    made->disposed_ = true;
    return err;
  }
  if (QCoreApplication::instance() != nullptr) {
    const int fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (fd >= 0) {
      made->core_->wakeFd = fd;
      made->delivery_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
      AudioQueue* const owner = made.get();
      QObject::connect(made->delivery_.get(), &QSocketNotifier::activated, made->delivery_.get(),
                       [owner, fd] {
                         uint64_t count = 0;
                         [[maybe_unused]] const ssize_t got = ::read(fd, &count, sizeof count);
                         owner->DeliverPlayed();
                       });
    }
  }
  queue = std::move(made);
  return kAudioNoError;
}

AudioQueue::~AudioQueue() { Dispose(true); }

int32_t AudioQueue::AllocateBuffer(uint32_t byteCapacity, AudioQueueBuffer*& buffer) {
  if (disposed_) return kAudioBadDeviceError;
  if (static_cast<int>(buffers_.size()) >= kMaxBuffers) return kAudioUnspecifiedError;
  auto made = std::make_unique<AudioQueueBuffer>();
  made->storage_.assign((byteCapacity + sizeof(float) - 1) / sizeof(float), 0.0f);
  made->mAudioData = made->storage_.data();
  made->mAudioDataBytesCapacity = byteCapacity;
  buffer = made.get();
  buffers_.push_back(std::move(made));
  return kAudioNoError;
}

int32_t AudioQueue::SetParameter(uint32_t parameter, float value) {
  if (disposed_) return kAudioBadDeviceError;
  if (parameter != kParamVolume) return kAudioIllegalOperationError;
  volume_.store(std::clamp(value, 0.0f, 1.0f), std::memory_order_relaxed);
  return kAudioNoError;
}

int32_t AudioQueue::Start() {
  if (disposed_) return kAudioBadDeviceError;
  if (running_) return kAudioNoError;
  const int32_t err = device_->Start(procId_);
  if (err == kAudioNoError) running_ = true;
  return err;
}

int32_t AudioQueue::EnqueueBuffer(AudioQueueBuffer* buffer) {
  if (disposed_) return kAudioBadDeviceError;
  const bool ours = std::any_of(buffers_.begin(), buffers_.end(),
                                [buffer](const auto& owned) { return owned.get() == buffer; });
  if (!ours || buffer->queued_.load()) return kAudioIllegalOperationError;
  buffer->queued_.store(true);
  core_->pending.Push(buffer);
  return kAudioNoError;
}

int32_t AudioQueue::Stop(bool) {
  if (disposed_) return kAudioBadDeviceError;
  // After the device's stop the proc is not running and will not run: the
  // device-side state is ours to reset.
  if (running_) device_->Stop(procId_);
  running_ = false;
  AudioQueueBuffer* buffer = nullptr;
  while (core_->pending.Pop(buffer)) buffer->queued_.store(false);
  while (core_->played.Pop(buffer)) buffer->queued_.store(false);
  if (core_->current != nullptr) core_->current->queued_.store(false);
  core_->Reset();
  return kAudioNoError;
}

int32_t AudioQueue::Dispose(bool immediate) {
  if (disposed_) return kAudioBadDeviceError;
  Stop(immediate);
  device_->RemoveIOProc(procId_);
  disposed_ = true;
  // The proc no longer runs: nothing writes to the wake-up any more.
  delivery_.reset();
  if (core_->wakeFd >= 0) ::close(core_->wakeFd);
  core_->wakeFd = -1;
  buffers_.clear();
  return kAudioNoError;
}

void AudioQueue::DeliverPlayed() {
  AudioQueueBuffer* buffer = nullptr;
  while (!disposed_ && running_ && core_->played.Pop(buffer)) {
    buffer->queued_.store(false);
    if (callback_) runGuarded(WorkKind::AudioQueue, [this, buffer] { callback_(*this, buffer); });
  }
}

}  // namespace platform
