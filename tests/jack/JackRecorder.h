// A JACK client of the tests' own that records what arrives at its left
// input, connected to one output port under test: a fixed capacity reserved
// beforehand, filled on JACK's thread while armed.
#pragma once

#include <jack/jack.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace audio_test {

class JackRecorder {
 public:
  JackRecorder(const std::string& source, std::size_t capacity)
      : source_(source), samples_(capacity) {
    client_ = jack_client_open("halvo-test-recorder", JackNoStartServer, nullptr);
    if (client_ == nullptr) return;
    port_ = jack_port_register(client_, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    jack_set_process_callback(client_, &JackRecorder::Process, this);
    jack_set_xrun_callback(client_, &JackRecorder::Xrun, this);
    if (port_ == nullptr || jack_activate(client_) != 0) return;
    active_ = true;
    Connect();
  }
  ~JackRecorder() {
    if (client_ != nullptr) {
      jack_deactivate(client_);
      jack_client_close(client_);
    }
  }
  JackRecorder(const JackRecorder&) = delete;
  JackRecorder& operator=(const JackRecorder&) = delete;

  bool Ready() const { return ready_; }
  // Connects to the source again when that failed: a program in another
  // process registers its ports before its client is active, and JACK
  // refuses a connection to an inactive client's port. Gives Ready().
  bool Connect() {
    if (!ready_ && active_) {
      ready_ = jack_connect(client_, source_.c_str(), jack_port_name(port_)) == 0;
    }
    return ready_;
  }
  double SampleRate() const { return client_ ? jack_get_sample_rate(client_) : 0.0; }

  // Starts a new recording of `length` samples (at most the capacity) from
  // the next cycle on.
  void Arm(std::size_t length) {
    armed_.store(false);
    length_.store(length < samples_.size() ? length : samples_.size());
    count_.store(0);
    xrunsAtArm_ = xruns_.load();
    armed_.store(true);
  }
  // No client of the server missed its cycle since Arm(): a loaded machine
  // can make one late, and the server then passes a cycle of silence or stale
  // data, which is no fault of what is being recorded.
  bool Clean() const { return xruns_.load() == xrunsAtArm_; }
  bool Full() const { return count_.load() >= length_.load(); }
  // The recording; only once Full() (JACK no longer writes then).
  std::vector<float> Samples() const {
    return std::vector<float>(samples_.begin(),
                              samples_.begin() + static_cast<std::ptrdiff_t>(length_.load()));
  }

 private:
  static int Process(jack_nframes_t frames, void* self) {
    auto* r = static_cast<JackRecorder*>(self);
    if (!r->armed_.load()) return 0;
    const auto* in = static_cast<const float*>(jack_port_get_buffer(r->port_, frames));
    std::size_t n = r->count_.load();
    const std::size_t length = r->length_.load();
    for (jack_nframes_t i = 0; i < frames && n < length; ++i) r->samples_[n++] = in[i];
    r->count_.store(n);
    return 0;
  }

  static int Xrun(void* self) {
    static_cast<JackRecorder*>(self)->xruns_.fetch_add(1);
    return 0;
  }

  std::string source_;
  jack_client_t* client_ = nullptr;
  jack_port_t* port_ = nullptr;
  bool active_ = false;
  bool ready_ = false;
  std::vector<float> samples_;
  std::atomic<bool> armed_{false};
  std::atomic<std::size_t> length_{0};
  std::atomic<std::size_t> count_{0};
  std::atomic<uint64_t> xruns_{0};
  uint64_t xrunsAtArm_ = 0;
};

}  // namespace audio_test
