// The default output device: one real output (JACK, ALSA or a real-time null
// clock, see AudioBackend.h) that presents interleaved stereo float32 at the
// backend's rate, and on which several clients register their own I/O procs.
//
// Each started proc is called once per device cycle, in registration order,
// on the device's thread, each into its own zeroed buffer; the device sums
// the buffers into the output. The renders that procs leave with the cycle
// run together once every proc has returned, and land in their procs'
// buffers before the sum. With an application object whose main thread has
// been seen parked in its wait for events (EngineLock.h), the device thread
// runs them itself under the engine lock, which it waits for until half the
// period has passed; without one, they go to the main thread as one remote call
// (RemoteCall.h). Either way the renders never run while the main thread
// does the program's work, and a cycle that cannot have them in time leaves
// their buffers silent and counts them late, without overrunning its period.
// While the backend freewheels (JACK's export faster than real time) there is
// no period to keep: the cycle waits for its renders until they are done or
// a stop comes, so an export has no holes.
//
// Thread safety. Registering, starting, stopping and removing procs may
// happen on any thread (they take a control lock among themselves); the
// device thread never takes that lock. It finds the procs in a fixed table of
// slots whose state and "busy" flag are atomics: it marks a slot busy, then
// checks that it is still started, and only then calls the proc; the slot
// stays busy until its buffer is summed. Stop first pauses the device's
// renders and lets go of the engine lock if the stopping thread holds it (a
// cycle waiting for the lock takes it, finds its joint render cancelled and
// renders nothing), then takes the control lock, clears the started state,
// cancels the slot's remote-call site, and waits until the slot is no longer
// busy, which no longer depends on the stopping thread.
// So stopping never deadlocks, also when the main thread stops a proc whose
// render waits for it, and after Stop returns the proc is never called again.
// Start, RemoveIOProc and Close do the same (starting and stopping the
// backend ask the JACK server, which waits for a graph cycle), and so do
// opening and destroying the device.
//
// Nothing that runs on the device thread allocates, touches a Qt object or
// waits without bound; its log lines and faults reach the main thread
// through the audio thread's mail (AudioThreadMail.h).
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/AudioBackend.h"
#include "platform/AudioStreamFormat.h"
#include "platform/RemoteCall.h"

namespace platform {

class CycleRenders;

// What a proc receives for one cycle.
struct AudioIOBuffer {
  float* data;           // 2 * frames floats, interleaved left/right, zeroed
  int frames;            // frames in this cycle
  double sampleRate;     // the device's rate
  RemoteCallSite* site;  // where this proc waits for the main thread
  // The end of this cycle's waiting time: half a buffer period after the
  // period began. All procs of a cycle share it, so a main thread that does
  // not let go costs the cycle one buffer, not one per proc, and the cycle
  // still ends within its period. kNoDeadline while the backend freewheels
  // (an export), where the cycle waits for the main thread as long as it
  // takes, until a stop.
  std::chrono::steady_clock::time_point deadline;

  // The cycle's renders for the main thread (see RenderWithCycle); none when
  // the buffer was not handed out by a device cycle.
  class CycleRenders* cycleRenders = nullptr;

  // One buffer period.
  std::chrono::nanoseconds Period() const;
  // Renders this cycle's buffer as the main thread's work (the remote call:
  // under the engine lock on this thread, else posted to the main thread),
  // waiting at most until the cycle's deadline. The result's outcome tells a
  // late or cancelled call.
  RemoteCallResult RenderOnMainThread(RemoteRender render) const;
  // The same, but together with every other proc of the cycle that asks for
  // it: once every proc has returned, the device runs all of them in one go
  // (one wait for the engine lock, or one remote call), in the order they
  // were asked for, and adds each render's samples to its proc's buffer. A
  // main thread that is busy for a moment then costs the cycle once, not
  // once per proc. Without a device cycle, it is RenderOnMainThread.
  void RenderWithCycle(RemoteRender render) const;
};

// Called on the device thread; returns a result code (ignored by the device).
// Must not throw: an exception is caught, its buffer is dropped and it is
// logged once per proc.
using AudioDeviceIOProc = std::function<int32_t(const AudioIOBuffer&)>;
using AudioIOProcID = uint32_t;  // 0 is never a valid id

class AudioDevice {
 public:
  static constexpr int kMaxIOProcs = 32;

  // A device over a newly opened backend: the forced one, else the first
  // that answers (JACK, ALSA "default", null).
  static std::shared_ptr<AudioDevice> Open(
      std::optional<AudioBackendKind> forced = audioBackendFromEnvironment());
  // A device over a given backend (a backend with figures of its own
  // choosing, such as a slow null clock in a test).
  static std::shared_ptr<AudioDevice> OpenWith(std::unique_ptr<AudioBackend> backend);
  // The process's default output device, opened on first use (with the
  // choice from HALVO_AUDIO) and shared by every caller.
  static std::shared_ptr<AudioDevice> Default();
  // Closes the default device (program end; tests); the next Default() opens
  // a new one.
  static void CloseDefault();
  // Makes a device of the caller's choosing the default (tests: a silent
  // clock at a rate of their own), closing the one there was.
  static void SetDefault(std::shared_ptr<AudioDevice> device);

  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // A number for this device, unique in the process, never 0.
  uint32_t ID() const { return id_; }
  AudioBackendKind BackendKind() const;
  // The backend's own description ("JACK client HalvoCorvent", ...).
  std::string Name() const;
  // The output ports' full names where the backend has ports (JACK).
  std::vector<std::string> PortNames() const;

  // The backend's figures; after a failed open these are the null clock's
  // defaults (44100 Hz, 512 frames), never 0.
  double NominalSampleRate() const;
  int BufferFrameSize() const;
  // The I/O buffer in bytes: frames x 8.
  uint32_t BufferSizeBytes() const;
  // Always interleaved stereo float32 at NominalSampleRate.
  AudioStreamFormat StreamFormat() const;

  // The proc calls, with their result codes (AudioResult.h). A proc runs only
  // between Start and Stop. The backend runs from opening to closing; one
  // that could not start then is tried again at Start, and if it still
  // cannot run, Start gives kAudioNotRunningError and leaves the proc
  // stopped. Removing a running proc stops it first. Unknown ids give
  // kAudioIllegalOperationError, a closed device kAudioBadDeviceError.
  int32_t AddIOProc(AudioDeviceIOProc proc, AudioIOProcID& id);
  int32_t Start(AudioIOProcID id);
  int32_t Stop(AudioIOProcID id);
  int32_t RemoveIOProc(AudioIOProcID id);
  bool IsStarted(AudioIOProcID id) const;

  // Stops every proc and the backend; every call after it fails with
  // kAudioBadDeviceError. Also done by the destructor.
  void Close();

  // Renders of this device's procs that gave up waiting (late buffers).
  uint64_t LateBuffers() const { return lateBuffers_.load(std::memory_order_relaxed); }
  uint64_t LateBuffers(AudioIOProcID id) const;
  // Device cycles run so far.
  uint64_t Cycles() const { return cycles_.load(std::memory_order_relaxed); }

 private:
  class Engine;
  class RendersPaused;
  struct Slot;
  explicit AudioDevice(std::unique_ptr<AudioBackend> backend);
  Slot* Find(AudioIOProcID id) const;
  void StopSlot(Slot& slot);
  void RenderCycle(float* out, int frames) noexcept;
  void RenderQueued(CycleRenders& renders, int frames,
                    std::chrono::steady_clock::time_point deadline);
  // The cycle's renders in one go, into the joint buffer, on this thread
  // under the engine lock or as one remote call to the main thread.
  RemoteCallOutcome RenderJointHere(CycleRenders& renders, int frames,
                                    std::chrono::steady_clock::time_point deadline);
  RemoteCallOutcome RenderJointOnMainThread(CycleRenders& renders, int frames,
                                            std::chrono::steady_clock::time_point deadline);

  const uint32_t id_;
  std::unique_ptr<AudioBackend> backend_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<std::array<Slot, kMaxIOProcs>> slots_;
  mutable std::mutex control_;
  bool running_ = false;
  bool closed_ = false;
  AudioIOProcID nextId_ = 1;
  std::atomic<uint64_t> lateBuffers_{0};
  std::atomic<uint64_t> cycles_{0};
  // Where the cycle's joint render waits. A stop cancels it as well as its
  // proc's own site; the cycle resumes it when no stop is under way.
  RemoteCallSite cycleSite_;
  std::atomic<int> stopping_{0};
  std::unique_ptr<CycleRenders> cycleRenders_;
};

}  // namespace platform
