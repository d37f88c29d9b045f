// The reference the synthesizer's gaps are set against: the plainest JACK
// client that plays a chord, four sines summed in its process callback, with
// nothing between JACK's thread and its output. It also counts the xruns
// the server reports, which are the machine's doing, not the synthesizer's.
#pragma once

#include <jack/jack.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace bench {

class JackSineChord {
 public:
  explicit JackSineChord(std::array<double, 4> hz) : hz_(hz) {
    client_ = jack_client_open("halvo-bench-sines", JackNoStartServer, nullptr);
    if (client_ == nullptr) return;
    port_ = jack_port_register(client_, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    rate_ = jack_get_sample_rate(client_);
    jack_set_process_callback(client_, &JackSineChord::Process, this);
    jack_set_xrun_callback(client_, &JackSineChord::Xrun, this);
    ready_ = port_ != nullptr && jack_activate(client_) == 0;
  }
  ~JackSineChord() {
    if (client_ != nullptr) {
      jack_deactivate(client_);
      jack_client_close(client_);
    }
  }
  JackSineChord(const JackSineChord&) = delete;
  JackSineChord& operator=(const JackSineChord&) = delete;

  bool Ready() const { return ready_; }
  std::string Out() const { return jack_port_name(port_); }
  uint64_t Xruns() const { return xruns_.load(); }

 private:
  static int Process(jack_nframes_t frames, void* self) {
    auto* s = static_cast<JackSineChord*>(self);
    auto* out = static_cast<float*>(jack_port_get_buffer(s->port_, frames));
    for (jack_nframes_t i = 0; i < frames; ++i) {
      double sum = 0.0;
      for (std::size_t n = 0; n < s->hz_.size(); ++n) {
        sum += 0.1 * std::sin(s->phase_[n]);
        s->phase_[n] = std::fmod(s->phase_[n] + 2.0 * std::numbers::pi * s->hz_[n] / s->rate_,
                                 2.0 * std::numbers::pi);
      }
      out[i] = static_cast<float>(sum);
    }
    return 0;
  }
  static int Xrun(void* self) {
    static_cast<JackSineChord*>(self)->xruns_.fetch_add(1);
    return 0;
  }

  std::array<double, 4> hz_;
  std::array<double, 4> phase_{0.3, 1.1, 2.0, 2.9};  // no sum of exact zeros at the start
  double rate_ = 48000.0;
  jack_client_t* client_ = nullptr;
  jack_port_t* port_ = nullptr;
  bool ready_ = false;
  std::atomic<uint64_t> xruns_{0};
};

}  // namespace bench
