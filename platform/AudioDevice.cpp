#include "platform/AudioDevice.h"

#include <algorithm>
#include <thread>

#include "platform/AudioThreadMail.h"
#include "platform/EngineLock.h"
#include "platform/EventDispatch.h"
#include "platform/SystemLog.h"

namespace platform {
namespace {

enum SlotState : int { kFree = 0, kStopped = 1, kStarted = 2 };

std::atomic<uint32_t> nextDeviceId{1};

// The device whose cycle runs on this thread, so that a proc that stops
// itself (or another proc of its device) does not wait for itself.
thread_local const AudioDevice* cyclingDevice = nullptr;

// The default device and its mutex. The main thread may hold the engine lock
// when it takes the mutex, never the other way round: nothing waits for the
// engine lock while holding the mutex.
std::mutex defaultMutex;
std::shared_ptr<AudioDevice> defaultDevice;

// How long into its period a cycle may wait for the engine lock. The render
// of four voices takes a small part of a period (about 0.1 ms of the 5.3 ms
// of 256 frames at 48 kHz, on a loaded machine); with the other half left,
// it and the rest of a JACK graph still finish within the period, so a main
// thread that does not let go in time costs one silent buffer, never an
// overrun (bench_lock_hold measures it). A freewheeling backend has no
// period to keep: its cycles wait as long as it takes.
constexpr double kLockWaitShareOfPeriod = 0.5;

}  // namespace

std::chrono::nanoseconds AudioIOBuffer::Period() const {
  const double rate = sampleRate > 0.0 ? sampleRate : kDefaultAudioSampleRate;
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::duration<double>(frames / rate));
}

RemoteCallResult AudioIOBuffer::RenderOnMainThread(RemoteRender render) const {
  static RemoteCallSite unattached;
  return remoteRender(site ? *site : unattached, data, frames, deadline, std::move(render));
}

// The renders that a cycle's procs leave for one joint remote call, in the
// order they were asked for.
class CycleRenders {
 public:
  struct Entry {
    float* buffer;         // the proc's buffer the samples are added to
    RemoteCallSite* site;  // the proc's site, where a late call is counted
    RemoteRender render;
  };
  static constexpr int kCapacity = AudioDevice::kMaxIOProcs;

  CycleRenders() : joint_(static_cast<size_t>(kCapacity) * kMaxAudioCycleFrames * 2, 0.0f) {}

  // False when full; `render` is then left to the caller.
  bool Add(float* buffer, RemoteCallSite* site, RemoteRender& render) {
    if (count_ == kCapacity) return false;
    entries_[static_cast<size_t>(count_++)] = Entry{buffer, site, std::move(render)};
    return true;
  }
  int Count() const { return count_; }
  Entry& At(int i) { return entries_[static_cast<size_t>(i)]; }
  float* Joint() { return joint_.data(); }
  void Clear() {
    for (int i = 0; i < count_; ++i) entries_[static_cast<size_t>(i)] = Entry{};
    count_ = 0;
  }

 private:
  std::array<Entry, kCapacity> entries_{};
  int count_ = 0;
  std::vector<float> joint_;  // room for every entry's samples, one after another
};

void AudioIOBuffer::RenderWithCycle(RemoteRender render) const {
  if (cycleRenders != nullptr && cycleRenders->Add(data, site, render)) return;
  RenderOnMainThread(std::move(render));
}

struct AudioDevice::Slot {
  std::atomic<int> state{kFree};
  std::atomic<bool> busy{false};
  std::atomic<bool> faultLogged{false};
  // 0 while free. Atomic, since the cycle orders the started slots by it.
  std::atomic<AudioIOProcID> id{0};
  // Written by the control side only while the device thread cannot reach
  // it (the slot free, or stopped and not busy).
  AudioDeviceIOProc proc;
  std::vector<float> buffer;
  RemoteCallSite site;
};

// A control call that may wait for the device thread (a stop waits for its
// slot, a backend's start or stop for the cycle in progress, and JACK's for
// a graph cycle) must not hold the engine lock that the cycle may be waiting
// for. So the calling thread lets go of it first, before the control lock
// (always in that order), and this device's renders pause meanwhile: a cycle
// that takes the lock now finds its joint render cancelled and lets go at
// once, so nothing renders in the middle of the program's work.
class AudioDevice::RendersPaused {
 public:
  explicit RendersPaused(AudioDevice& device) : device_(device) {
    device_.stopping_.fetch_add(1);
    device_.cycleSite_.Cancel();
    released_.emplace();
  }
  ~RendersPaused() {
    released_.reset();  // the lock is back before the renders may resume
    device_.stopping_.fetch_sub(1);
  }
  RendersPaused(const RendersPaused&) = delete;
  RendersPaused& operator=(const RendersPaused&) = delete;

 private:
  AudioDevice& device_;
  std::optional<EngineLock::Release> released_;
};

class AudioDevice::Engine final : public AudioBackend::Cycle {
 public:
  explicit Engine(AudioDevice& device) : device_(device) {}
  void Render(float* out, int frames) noexcept override { device_.RenderCycle(out, frames); }

 private:
  AudioDevice& device_;
};

std::shared_ptr<AudioDevice> AudioDevice::Open(std::optional<AudioBackendKind> forced) {
  // Opening asks the JACK server, which may wait for a graph cycle.
  EngineLock::Release released;
  return std::shared_ptr<AudioDevice>(new AudioDevice(openAudioBackend(forced)));
}

std::shared_ptr<AudioDevice> AudioDevice::OpenWith(std::unique_ptr<AudioBackend> backend) {
  if (!backend) backend = openAudioBackend(AudioBackendKind::None);
  return std::shared_ptr<AudioDevice>(new AudioDevice(std::move(backend)));
}

std::shared_ptr<AudioDevice> AudioDevice::Default() {
  {
    std::lock_guard lock(defaultMutex);
    if (defaultDevice) return defaultDevice;
  }
  // Opening lets go of the engine lock and takes it back (a request to the
  // JACK server). So that the two are always taken in one order (the engine
  // lock first), it is let go before the mutex is taken, and taken back only
  // once the mutex is free again.
  const EngineLock::Release released;
  std::lock_guard lock(defaultMutex);
  if (!defaultDevice) defaultDevice = Open();
  return defaultDevice;
}

void AudioDevice::CloseDefault() {
  std::shared_ptr<AudioDevice> device;
  {
    std::lock_guard lock(defaultMutex);
    device.swap(defaultDevice);
  }
  if (device) device->Close();
}

void AudioDevice::SetDefault(std::shared_ptr<AudioDevice> device) {
  {
    std::lock_guard lock(defaultMutex);
    device.swap(defaultDevice);
  }
  if (device) device->Close();
}

AudioDevice::AudioDevice(std::unique_ptr<AudioBackend> backend)
    : id_(nextDeviceId.fetch_add(1)),
      backend_(std::move(backend)),
      engine_(std::make_unique<Engine>(*this)),
      slots_(std::make_unique<std::array<Slot, kMaxIOProcs>>()),
      cycleRenders_(std::make_unique<CycleRenders>()) {
  for (Slot& slot : *slots_) slot.site.CountLateInto(&lateBuffers_);
  // Activating asks the JACK server, which waits for a graph cycle.
  EngineLock::Release released;
  // The device runs from opening to closing, so that its ports exist for
  // connections before any proc starts; a backend that will not run now is
  // tried again at the first Start.
  running_ = backend_->Start(*engine_);
}

AudioDevice::~AudioDevice() {
  Close();
  // Closing the backend asks the JACK server, which may wait for a cycle.
  EngineLock::Release released;
  backend_->Stop();  // in case Close ran inside a proc and had to leave it running
  backend_.reset();
}

AudioBackendKind AudioDevice::BackendKind() const { return backend_->Kind(); }

std::string AudioDevice::Name() const { return backend_->Description(); }

std::vector<std::string> AudioDevice::PortNames() const { return backend_->PortNames(); }

double AudioDevice::NominalSampleRate() const {
  const double rate = backend_->SampleRate();
  return rate > 0.0 ? rate : kDefaultAudioSampleRate;
}

int AudioDevice::BufferFrameSize() const {
  const int frames = backend_->BufferFrames();
  return frames > 0 ? frames : kDefaultAudioBufferFrames;
}

uint32_t AudioDevice::BufferSizeBytes() const {
  return static_cast<uint32_t>(BufferFrameSize()) *
         AudioStreamFormat::FloatStereo(1).mBytesPerFrame;
}

AudioStreamFormat AudioDevice::StreamFormat() const {
  return AudioStreamFormat::FloatStereo(NominalSampleRate());
}

AudioDevice::Slot* AudioDevice::Find(AudioIOProcID id) const {
  if (id == 0) return nullptr;
  for (Slot& slot : *slots_) {
    if (slot.id == id && slot.state.load() != kFree) return &slot;
  }
  return nullptr;
}

int32_t AudioDevice::AddIOProc(AudioDeviceIOProc proc, AudioIOProcID& id) {
  std::lock_guard lock(control_);
  if (closed_) return kAudioBadDeviceError;
  if (!proc) return kAudioIllegalOperationError;
  for (Slot& slot : *slots_) {
    // A slot is reusable when free, or when its proc removed itself while
    // running and the cycle has since let go of it.
    const int state = slot.state.load();
    const bool orphaned = state == kStopped && slot.id.load() == 0 && !slot.busy.load();
    if (state != kFree && !orphaned) continue;
    slot.state.store(kFree);
    slot.id = nextId_++;
    slot.proc = std::move(proc);
    if (slot.buffer.empty())
      slot.buffer.assign(static_cast<size_t>(kMaxAudioCycleFrames) * 2, 0.0f);
    slot.faultLogged.store(false);
    slot.state.store(kStopped);
    id = slot.id;
    return kAudioNoError;
  }
  return kAudioUnspecifiedError;
}

int32_t AudioDevice::Start(AudioIOProcID id) {
  const RendersPaused paused(*this);
  std::lock_guard lock(control_);
  if (closed_) return kAudioBadDeviceError;
  Slot* slot = Find(id);
  if (slot == nullptr) return kAudioIllegalOperationError;
  if (!running_) {
    if (!backend_->Start(*engine_)) return kAudioNotRunningError;
    running_ = true;
  }
  slot->site.Resume();
  slot->state.store(kStarted);
  return kAudioNoError;
}

void AudioDevice::StopSlot(Slot& slot) {
  if (slot.state.load() != kStarted) return;
  slot.state.store(kStopped);  // seq_cst: pairs with the cycle's busy/state check
  slot.site.Cancel();
  // The proc's render may wait in the cycle's joint call, perhaps for this
  // very thread: that call is cancelled too (the cycle's other renders are
  // then silent once).
  stopping_.fetch_add(1);
  cycleSite_.Cancel();
  if (cyclingDevice != this) {  // not stopped from inside a proc of ours
    while (slot.busy.load()) std::this_thread::yield();
  }
  stopping_.fetch_sub(1);
}

int32_t AudioDevice::Stop(AudioIOProcID id) {
  const RendersPaused paused(*this);
  std::lock_guard lock(control_);
  if (closed_) return kAudioBadDeviceError;
  Slot* slot = Find(id);
  if (slot == nullptr) return kAudioIllegalOperationError;
  StopSlot(*slot);
  return kAudioNoError;
}

int32_t AudioDevice::RemoveIOProc(AudioIOProcID id) {
  const RendersPaused paused(*this);
  std::lock_guard lock(control_);
  if (closed_) return kAudioBadDeviceError;
  Slot* slot = Find(id);
  if (slot == nullptr) return kAudioIllegalOperationError;
  StopSlot(*slot);
  if (cyclingDevice == this && slot->busy.load()) {
    // A proc removing itself: it is running right now, so its function must
    // live on until the cycle is done with it; the slot stays stopped and is
    // only forgotten (a stopped slot is never called).
    slot->id = 0;
    return kAudioNoError;
  }
  slot->proc = nullptr;
  slot->id = 0;
  slot->state.store(kFree);
  return kAudioNoError;
}

bool AudioDevice::IsStarted(AudioIOProcID id) const {
  std::lock_guard lock(control_);
  const Slot* slot = Find(id);
  return slot != nullptr && slot->state.load() == kStarted;
}

uint64_t AudioDevice::LateBuffers(AudioIOProcID id) const {
  std::lock_guard lock(control_);
  const Slot* slot = Find(id);
  return slot != nullptr ? slot->site.LateCalls() : 0;
}

void AudioDevice::Close() {
  const RendersPaused paused(*this);
  std::lock_guard lock(control_);
  if (closed_) return;
  closed_ = true;
  // First tell every proc to return at once, then stop the backend: its stop
  // waits for the cycle in progress, which can then no longer be waiting on
  // this thread.
  for (Slot& slot : *slots_) {
    if (slot.state.load() == kStarted) {
      slot.state.store(kStopped);
      slot.site.Cancel();
    }
  }
  stopping_.fetch_add(1);  // for good: no joint call waits again
  cycleSite_.Cancel();
  if (running_ && cyclingDevice != this) backend_->Stop();
  running_ = false;
  if (cyclingDevice == this) return;  // closed from a proc: the backend stops with the device
  for (Slot& slot : *slots_) {
    slot.proc = nullptr;
    slot.id = 0;
    slot.state.store(kFree);
  }
}

void AudioDevice::RenderCycle(float* out, int frames) noexcept {
  // The period began when the backend's clock says, which may be a while
  // before this thread got to run.
  const auto begun = std::chrono::steady_clock::now() - backend_->SinceCycleStart();
  cycles_.fetch_add(1, std::memory_order_relaxed);
  const AudioThreadScope audioThread;
  cyclingDevice = this;
  // The started slots in registration order (ids grow with every
  // registration). A proc that starts during the cycle joins the next one.
  std::array<Slot*, kMaxIOProcs> order{};
  int count = 0;
  for (Slot& slot : *slots_) {
    if (slot.state.load(std::memory_order_acquire) == kStarted) order[count++] = &slot;
  }
  std::sort(order.begin(), order.begin() + count,
            [](const Slot* a, const Slot* b) { return a->id.load() < b->id.load(); });

  const double rate = NominalSampleRate();
  const size_t samples = static_cast<size_t>(frames) * 2;
  // A freewheeling server waits for the cycle instead: a buffer given up
  // would be a hole in what it writes.
  const auto deadline =
      backend_->Freewheeling()
          ? kNoDeadline
          : begun + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(kLockWaitShareOfPeriod * frames / rate));
  // Every proc first, each leaving its main-thread render (if any) with the
  // cycle; then one remote call for all of those; then the sum. A slot stays
  // busy from its call to the sum.
  std::array<bool, kMaxIOProcs> called{};
  std::array<bool, kMaxIOProcs> ok{};
  CycleRenders& renders = *cycleRenders_;
  renders.Clear();
  for (int i = 0; i < count; ++i) {
    Slot& slot = *order[i];
    slot.busy.store(true);  // seq_cst, then re-check: pairs with StopSlot
    if (slot.state.load() != kStarted) {
      slot.busy.store(false);
      continue;
    }
    called[static_cast<size_t>(i)] = true;
    float* buffer = slot.buffer.data();
    std::fill_n(buffer, samples, 0.0f);
    const AudioIOBuffer io{buffer, frames, rate, &slot.site, deadline, &renders};
    ok[static_cast<size_t>(i)] = true;
    try {
      slot.proc(io);
    } catch (...) {
      ok[static_cast<size_t>(i)] = false;
      if (!slot.faultLogged.exchange(true)) {
        systemLog("Audio device: an I/O proc raised an exception; its buffer is dropped");
      }
    }
  }
  RenderQueued(renders, frames, deadline);
  for (int i = 0; i < count; ++i) {
    if (!called[static_cast<size_t>(i)]) continue;
    Slot& slot = *order[i];
    if (ok[static_cast<size_t>(i)]) {
      const float* buffer = slot.buffer.data();
      for (size_t s = 0; s < samples; ++s) out[s] += buffer[s];
    }
    slot.busy.store(false);
  }
  cyclingDevice = nullptr;
}

void AudioDevice::RenderQueued(CycleRenders& renders, int frames,
                               std::chrono::steady_clock::time_point deadline) {
  const int count = renders.Count();
  if (count == 0) return;
  // Resumed only while no stop is under way; checked again after resuming,
  // since a stop may have cancelled just before.
  cycleSite_.Resume();
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (stopping_.load() != 0) {
    renders.Clear();
    return;
  }
  const RemoteCallOutcome outcome = EngineLock::Instance().RendersOnCaller()
                                        ? RenderJointHere(renders, frames, deadline)
                                        : RenderJointOnMainThread(renders, frames, deadline);
  const size_t samples = static_cast<size_t>(frames) * 2;
  for (int i = 0; i < count; ++i) {
    CycleRenders::Entry& entry = renders.At(i);
    if (outcome == RemoteCallOutcome::Completed) {
      const float* part = renders.Joint() + static_cast<size_t>(i) * samples;
      for (size_t s = 0; s < samples; ++s) entry.buffer[s] += part[s];
    } else if (outcome == RemoteCallOutcome::Late && entry.site != nullptr) {
      entry.site->CountLate();
    }
  }
  renders.Clear();
}

RemoteCallOutcome AudioDevice::RenderJointOnMainThread(
    CycleRenders& renders, int frames, std::chrono::steady_clock::time_point deadline) {
  const int count = renders.Count();
  // The renders travel with the call by value: the main thread may still be
  // running one when this cycle has given up on it.
  std::vector<RemoteRender> jobs;
  jobs.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) jobs.push_back(std::move(renders.At(i).render));
  auto joint = [jobs = std::move(jobs), frames](float* out, int) -> int32_t {
    for (size_t i = 0; i < jobs.size(); ++i) {
      // One render's fault costs only its own samples.
      runGuarded(WorkKind::Render,
                 [&] { jobs[i](out + i * static_cast<size_t>(frames) * 2, frames); });
    }
    return 0;
  };
  return remoteRender(cycleSite_, renders.Joint(), frames * count, deadline, std::move(joint))
      .outcome;
}

RemoteCallOutcome AudioDevice::RenderJointHere(CycleRenders& renders, int frames,
                                               std::chrono::steady_clock::time_point deadline) {
  const int count = renders.Count();
  const size_t samples = static_cast<size_t>(frames) * 2;
  float* const joint = renders.Joint();
  return renderUnderEngineLock(
      deadline, [this] { return cycleSite_.Cancelled(); },
      [&] {
        std::fill_n(joint, samples * static_cast<size_t>(count), 0.0f);
        for (int i = 0; i < count; ++i) {
          // One render's fault costs only its own samples; it reaches the
          // application through the main thread.
          try {
            renders.At(i).render(joint + static_cast<size_t>(i) * samples, frames);
          } catch (...) {
            mailCurrentFault();
          }
        }
      });
}

}  // namespace platform
