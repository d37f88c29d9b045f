#include "platform/JackAudioBackend.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/JackQuietErrors.h"
#include "platform/SystemLog.h"
#include "platform/ThreadSanitizer.h"

namespace platform {
namespace {

constexpr const char* kClientName = "HalvoCorvent";
constexpr const char* kPortNames[2] = {"out_1", "out_2"};

}  // namespace

std::unique_ptr<JackAudioBackend> JackAudioBackend::Open() {
  std::unique_ptr<JackAudioBackend> backend(new JackAudioBackend);
  if (!backend->OpenClient()) return nullptr;  // the destructor closes a client left open
  return backend;
}

bool JackAudioBackend::OpenClient() {
  for (int attempt = 1; attempt <= kJackClientOpenAttempts; ++attempt) {
    switch (OpenAndActivate()) {
      case Opening::Running:
        return RegisterPorts();
      case Opening::Failed:
        return false;
      case Opening::NotRun:
        CloseClient();
        systemLog(attempt < kJackClientOpenAttempts
                      ? "JACK: the server does not run the client; opening it again"
                      : "JACK: the server never ran the client; closed, so that the server's "
                        "other clients run on, and the sound goes elsewhere");
        break;
    }
  }
  return false;
}

JackAudioBackend::Opening JackAudioBackend::OpenAndActivate() {
  jack_status_t status{};
  {
    // While probing for a server, a missing one is expected.
    QuietJackErrors quiet;
    client_ = jack_client_open(kClientName, JackNoStartServer, &status);
  }
  if (client_ == nullptr) return Opening::Failed;
  serverGone_.store(false);
  const jack_nframes_t rate = jack_get_sample_rate(client_);
  const jack_nframes_t frames = jack_get_buffer_size(client_);
  if (rate > 0) sampleRate_.store(rate);
  if (frames > 0) bufferFrames_.store(static_cast<int>(frames));
  jack_set_process_callback(client_, &JackAudioBackend::Process, this);
  jack_set_buffer_size_callback(client_, &JackAudioBackend::BufferSizeChanged, this);
  jack_set_sample_rate_callback(client_, &JackAudioBackend::SampleRateChanged, this);
  jack_set_latency_callback(client_, &JackAudioBackend::LatencyAsked, this);
  jack_set_freewheel_callback(client_, &JackAudioBackend::FreewheelChanged, this);
  jack_on_info_shutdown(client_, &JackAudioBackend::ServerGone, this);
  const uint64_t before = cycles_.Now();
  if (jack_activate(client_) != 0) {
    systemLog("JACK: the client could not be activated");
    return Opening::Failed;
  }
  clientActive_ = true;
  return cycles_.RanSince(before) ? Opening::Running : Opening::NotRun;
}

bool JackAudioBackend::RegisterPorts() {
  for (int i = 0; i < 2; ++i) {
    jack_port_t* port =
        jack_port_register(client_, kPortNames[i], JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    if (port == nullptr) {
      systemLog(std::string("JACK: cannot register the output port ") + kPortNames[i]);
      return false;
    }
    ports_[i].store(port, std::memory_order_release);
  }
  return true;
}

void JackAudioBackend::CloseClient() {
  // Closing deactivates first: no callback runs after it.
  if (client_ != nullptr) jack_client_close(client_);
  client_ = nullptr;
  clientActive_ = false;
  ports_[0].store(nullptr);
  ports_[1].store(nullptr);
}

JackAudioBackend::~JackAudioBackend() {
  Stop();
  CloseClient();
}

std::string JackAudioBackend::Description() const {
  return std::string("JACK client ") + (client_ ? jack_get_client_name(client_) : kClientName);
}

std::vector<std::string> JackAudioBackend::PortNames() const {
  std::vector<std::string> names;
  for (const auto& port : ports_) {
    if (jack_port_t* p = port.load(); p != nullptr) names.emplace_back(jack_port_name(p));
  }
  return names;
}

bool JackAudioBackend::Start(Cycle& cycle) {
  if (active_) return true;
  if (serverGone_.load() || client_ == nullptr) return false;
  cycle_.store(&cycle, std::memory_order_release);
  if (!clientActive_) {
    if (jack_activate(client_) != 0) {
      cycle_.store(nullptr);
      systemLog("JACK: the client could not be activated");
      return false;
    }
    clientActive_ = true;
  }
  active_ = true;
  ConnectToPlayback();
  return true;
}

void JackAudioBackend::Stop() {
  if (!active_) return;
  active_ = false;
  // jack_deactivate returns only after the running process call, if any,
  // has finished; after it the cycle is never called again.
  if (!serverGone_.load()) jack_deactivate(client_);
  clientActive_ = false;
  cycle_.store(nullptr, std::memory_order_release);
}

void JackAudioBackend::ConnectToPlayback() {
  const char** playback = jack_get_ports(client_, nullptr, JACK_DEFAULT_AUDIO_TYPE,
                                         JackPortIsPhysical | JackPortIsInput);
  if (playback == nullptr) return;
  int count = 0;
  while (playback[count] != nullptr) ++count;
  if (count > 0) {
    for (int i = 0; i < 2; ++i) {
      // A mono playback device gets both channels.
      const char* target = playback[std::min(i, count - 1)];
      const char* name = jack_port_name(ports_[i].load());
      const int err = jack_connect(client_, name, target);
      if (err != 0 && err != EEXIST) {
        systemLog(std::string("JACK: cannot connect ") + name + " to " + target);
      }
    }
  }
  jack_free(playback);
}

int JackAudioBackend::Process(jack_nframes_t frames, void* self) noexcept {
  auto* backend = static_cast<JackAudioBackend*>(self);
  backend->cycles_.Count();
  jack_port_t* const leftPort = backend->ports_[0].load(std::memory_order_acquire);
  jack_port_t* const rightPort = backend->ports_[1].load(std::memory_order_acquire);
  // Until its ports are registered the client has nothing to fill.
  if (leftPort == nullptr || rightPort == nullptr) return 0;
  auto* left = static_cast<float*>(jack_port_get_buffer(leftPort, frames));
  auto* right = static_cast<float*>(jack_port_get_buffer(rightPort, frames));
  // The port buffers are JACK's shared memory, passed between the clients of
  // its graph in an order the thread sanitizer cannot see, and which JACK
  // lets overlap when a client misses its cycle (what is read then is stale
  // by JACK's own rules): the writes into them are left out of its view.
  Cycle* cycle = backend->cycle_.load(std::memory_order_acquire);
  if (cycle == nullptr) {
    const ThreadSanitizerIgnores jackMemory;
    std::memset(left, 0, frames * sizeof(float));
    std::memset(right, 0, frames * sizeof(float));
    return 0;
  }
  float* data = backend->interleaved_.data();
  for (jack_nframes_t done = 0; done < frames;) {
    const int chunk =
        static_cast<int>(std::min<jack_nframes_t>(frames - done, kMaxAudioCycleFrames));
    std::fill_n(data, chunk * 2, 0.0f);
    cycle->Render(data, chunk);
    const ThreadSanitizerIgnores jackMemory;
    for (int i = 0; i < chunk; ++i) {
      left[done + i] = data[2 * i];
      right[done + i] = data[2 * i + 1];
    }
    done += static_cast<jack_nframes_t>(chunk);
  }
  return 0;
}

std::chrono::nanoseconds JackAudioBackend::SinceCycleStart() const noexcept {
  const double rate = sampleRate_.load(std::memory_order_relaxed);
  if (client_ == nullptr || rate <= 0.0) return {};
  const jack_nframes_t frames = jack_frames_since_cycle_start(client_);
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::duration<double>(frames / rate));
}

void JackAudioBackend::LatencyAsked(jack_latency_callback_mode_t mode, void* self) noexcept {
  // The voices are rendered within the cycle that plays them: the program
  // adds no latency of its own to what leaves its ports. It has no inputs,
  // so the capture latency of its outputs is none, and the playback latency
  // downstream is the server's to tell.
  if (mode != JackCaptureLatency) return;
  auto* backend = static_cast<JackAudioBackend*>(self);
  jack_latency_range_t none{0, 0};
  for (const auto& port : backend->ports_) {
    if (jack_port_t* p = port.load(); p != nullptr) {
      jack_port_set_latency_range(p, JackCaptureLatency, &none);
    }
  }
}

void JackAudioBackend::FreewheelChanged(int starting, void* self) noexcept {
  // The server calls every client's callback before the first freewheeling
  // cycle and after the last one.
  static_cast<JackAudioBackend*>(self)->freewheeling_.store(starting != 0,
                                                            std::memory_order_release);
}

int JackAudioBackend::BufferSizeChanged(jack_nframes_t frames, void* self) noexcept {
  if (frames > 0)
    static_cast<JackAudioBackend*>(self)->bufferFrames_.store(static_cast<int>(frames));
  return 0;
}

int JackAudioBackend::SampleRateChanged(jack_nframes_t rate, void* self) noexcept {
  if (rate > 0) static_cast<JackAudioBackend*>(self)->sampleRate_.store(rate);
  return 0;
}

void JackAudioBackend::ServerGone(jack_status_t, const char* reason, void* self) noexcept {
  static_cast<JackAudioBackend*>(self)->serverGone_.store(true);
  systemLog(std::string("JACK server shut down, audio output stopped: ") + (reason ? reason : ""));
}

}  // namespace platform
