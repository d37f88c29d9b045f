/*
 * Paces the cycle in real time from its own thread: Start launches Run once, Run fills a zeroed
 * buffer per period and sleeps until the next deadline, and Stop sets stopping_ under the mutex,
 * wakes the wait and joins. The thread keeps a reference to the cycle, so Stop must come before
 * that cycle is destroyed.
 */
#include "platform/NullAudioBackend.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace platform {

// A rate or size of zero or less falls back to the default; the size is then clamped to
// 1..kMaxAudioCycleFrames.
NullAudioBackend::NullAudioBackend(double sampleRate, int bufferFrames)
    : sampleRate_(sampleRate > 0.0 ? sampleRate : kDefaultAudioSampleRate),
      bufferFrames_(std::clamp(bufferFrames > 0 ? bufferFrames : kDefaultAudioBufferFrames, 1,
                               kMaxAudioCycleFrames)) {}

NullAudioBackend::~NullAudioBackend() { Stop(); }

bool NullAudioBackend::Start(Cycle& cycle) {
  // A second Start while running keeps the first thread and its cycle.
  if (thread_.joinable()) return true;
  {
    std::lock_guard lock(mutex_);
    stopping_ = false;
  }
  thread_ = std::thread([this, &cycle] { Run(cycle); });
  return true;
}

void NullAudioBackend::Stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void NullAudioBackend::Run(Cycle& cycle) {
  using Clock = std::chrono::steady_clock;
  // With 512 frames at 48000 Hz, a period is about 10.67 ms.
  const auto period = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(bufferFrames_ / sampleRate_));
  std::vector<float> buffer(static_cast<size_t>(bufferFrames_) * 2);
  auto next = Clock::now();
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    // Rendering runs unlocked, so Stop never waits on Render to set stopping_.
    lock.unlock();
    std::fill(buffer.begin(), buffer.end(), 0.0f);
    cycle.Render(buffer.data(), bufferFrames_);
    lock.lock();
    next += period;
    // After a long stall (a debugger, a suspended machine) the clock starts
    // afresh instead of racing through the missed periods.
    const auto now = Clock::now();
    // With a 10 ms period, falling more than 80 ms behind resets the deadline to now.
    if (now - next > 8 * period) next = now;
    // Returns at the deadline, or earlier once Stop sets stopping_ and notifies.
    wake_.wait_until(lock, next, [this] { return stopping_; });
  }
}

}  // namespace platform
