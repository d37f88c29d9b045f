// A JACK client of the tests' own that listens to every cycle of the
// synthesizer's stereo output for as long as it runs: how many samples were
// not finite, the loudest finite one, and how many cycles were all silence.
// A run under a flood is judged by these, since nobody listens to it.
#pragma once

#include <jack/jack.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>

namespace audio_test {

class OutputWatch {
 public:
  OutputWatch(const std::string& left, const std::string& right) {
    client_ = jack_client_open("halvo-output-watch", JackNoStartServer, nullptr);
    if (client_ == nullptr) return;
    ports_[0] = jack_port_register(client_, "in_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    ports_[1] = jack_port_register(client_, "in_2", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    if (ports_[0] == nullptr || ports_[1] == nullptr) return;
    jack_set_process_callback(client_, &OutputWatch::Process, this);
    if (jack_activate(client_) != 0) return;
    ready_ = jack_connect(client_, left.c_str(), jack_port_name(ports_[0])) == 0 &&
             jack_connect(client_, right.c_str(), jack_port_name(ports_[1])) == 0;
  }
  ~OutputWatch() {
    if (client_ == nullptr) return;
    jack_deactivate(client_);
    jack_client_close(client_);
  }
  OutputWatch(const OutputWatch&) = delete;
  OutputWatch& operator=(const OutputWatch&) = delete;

  bool Ready() const { return ready_; }
  uint64_t Cycles() const { return cycles_.load(std::memory_order_acquire); }
  uint64_t SilentCycles() const { return silentCycles_.load(std::memory_order_acquire); }
  uint64_t NonFiniteSamples() const { return nonFinite_.load(std::memory_order_acquire); }
  float Peak() const { return peak_.load(std::memory_order_acquire); }

 private:
  static int Process(jack_nframes_t frames, void* self) {
    auto* watch = static_cast<OutputWatch*>(self);
    bool silent = true;
    uint64_t nonFinite = 0;
    float peak = watch->peak_.load(std::memory_order_relaxed);
    for (jack_port_t* port : watch->ports_) {
      const auto* in = static_cast<const float*>(jack_port_get_buffer(port, frames));
      for (jack_nframes_t i = 0; i < frames; ++i) {
        if (!std::isfinite(in[i])) {
          ++nonFinite;
          silent = false;
          continue;
        }
        silent = silent && in[i] == 0.0f;
        peak = std::fmax(peak, std::fabs(in[i]));
      }
    }
    watch->peak_.store(peak, std::memory_order_relaxed);
    if (nonFinite > 0) watch->nonFinite_.fetch_add(nonFinite, std::memory_order_relaxed);
    if (silent) watch->silentCycles_.fetch_add(1, std::memory_order_relaxed);
    // Last, so that a reader who sees the cycle counted sees its findings.
    watch->cycles_.fetch_add(1, std::memory_order_release);
    return 0;
  }

  jack_client_t* client_ = nullptr;
  std::array<jack_port_t*, 2> ports_{};
  bool ready_ = false;
  std::atomic<uint64_t> cycles_{0};
  std::atomic<uint64_t> silentCycles_{0};
  std::atomic<uint64_t> nonFinite_{0};
  std::atomic<float> peak_{0.0f};
};

}  // namespace audio_test
