// Output through a JACK server: a client with two output ports, "out_1"
// (left) and "out_2" (right), connected to the server's playback ports when
// it has any. JACK's thread calls the cycle; the layer deinterleaves into the
// two float32 port buffers. The freewheel callback tells when the server runs
// the graph faster than real time.
//
// The client is activated with no ports, and its ports are registered once
// the server has run it: a client that the server does not run is closed and
// opened again (JackCycleCount.h), and nothing outside the program can have
// connected to it meanwhile, to lose its connections with it. One never run
// after the last attempt is closed, since it would hold up every cycle of
// the server, and the program goes on without JACK audio.
#pragma once

#include <jack/jack.h>

#include <atomic>
#include <memory>
#include <vector>

#include "platform/AudioBackend.h"
#include "platform/JackCycleCount.h"

namespace platform {

class JackAudioBackend final : public AudioBackend {
 public:
  // Opens a client when a server answers (the server is never started for
  // us); null otherwise.
  static std::unique_ptr<JackAudioBackend> Open();
  ~JackAudioBackend() override;

  AudioBackendKind Kind() const override { return AudioBackendKind::Jack; }
  std::string Description() const override;
  double SampleRate() const override { return sampleRate_.load(std::memory_order_relaxed); }
  int BufferFrames() const override { return bufferFrames_.load(std::memory_order_relaxed); }
  std::vector<std::string> PortNames() const override;
  std::chrono::nanoseconds SinceCycleStart() const noexcept override;
  bool Freewheeling() const noexcept override {
    return freewheeling_.load(std::memory_order_acquire);
  }
  bool Start(Cycle& cycle) override;
  void Stop() override;

 private:
  JackAudioBackend() = default;

  static int Process(jack_nframes_t frames, void* self) noexcept;
  static int BufferSizeChanged(jack_nframes_t frames, void* self) noexcept;
  static int SampleRateChanged(jack_nframes_t rate, void* self) noexcept;
  static void LatencyAsked(jack_latency_callback_mode_t mode, void* self) noexcept;
  static void FreewheelChanged(int starting, void* self) noexcept;
  static void ServerGone(jack_status_t code, const char* reason, void* self) noexcept;
  // Opens the client, activates it, and registers its ports once the server
  // has run it; false when no server answers or when this fails.
  bool OpenClient();
  // One attempt of it: opened and activated, whether it ran.
  enum class Opening { Running, NotRun, Failed };
  Opening OpenAndActivate();
  bool RegisterPorts();
  void CloseClient();
  void ConnectToPlayback();

  jack_client_t* client_ = nullptr;
  // Registered by the main thread while the client runs already.
  std::atomic<jack_port_t*> ports_[2] = {nullptr, nullptr};
  std::atomic<double> sampleRate_{kDefaultAudioSampleRate};
  std::atomic<int> bufferFrames_{kDefaultAudioBufferFrames};
  std::atomic<Cycle*> cycle_{nullptr};
  std::atomic<bool> serverGone_{false};
  std::atomic<bool> freewheeling_{false};
  JackCycleCount cycles_;
  // The cycle is being called (between Start and Stop), and the client is
  // active (from its opening until Stop, and again from Start).
  bool active_ = false;
  bool clientActive_ = false;
  std::vector<float> interleaved_ = std::vector<float>(kMaxAudioCycleFrames * 2);
};

}  // namespace platform
