// A JACK client of the tests' own that listens to the output ports under
// test: two input ports, the last sample of each per cycle, and how many
// cycles were silent on the left.
#pragma once

#include <jack/jack.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace audio_test {

class JackReader {
 public:
  // Connects sources[0] to the left input and sources[1] to the right one.
  explicit JackReader(const std::vector<std::string>& sources) {
    client_ = jack_client_open("halvo-test-reader", JackNoStartServer, nullptr);
    if (client_ == nullptr) return;
    for (int i = 0; i < 2; ++i) {
      const std::string name = i == 0 ? "in_left" : "in_right";
      ports_[i] =
          jack_port_register(client_, name.c_str(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    }
    jack_set_process_callback(client_, &JackReader::Process, this);
    if (jack_activate(client_) != 0) return;
    for (size_t i = 0; i < sources.size() && i < 2; ++i) {
      if (jack_connect(client_, sources[i].c_str(), jack_port_name(ports_[i])) != 0) return;
    }
    ready_ = true;
  }
  ~JackReader() {
    if (client_ != nullptr) {
      jack_deactivate(client_);
      jack_client_close(client_);
    }
  }
  JackReader(const JackReader&) = delete;
  JackReader& operator=(const JackReader&) = delete;

  bool Ready() const { return ready_; }
  float Left() const { return left_.load(); }
  float Right() const { return right_.load(); }
  uint64_t Cycles() const { return cycles_.load(); }
  uint64_t SilentLeftCycles() const { return silentLeft_.load(); }
  // Whether the port (full name) is connected to the other port.
  bool Connected(const std::string& port, const std::string& other) const {
    jack_port_t* p = jack_port_by_name(client_, port.c_str());
    return p != nullptr && jack_port_connected_to(p, other.c_str());
  }

 private:
  static int Process(jack_nframes_t frames, void* self) {
    auto* reader = static_cast<JackReader*>(self);
    const auto* left = static_cast<const float*>(jack_port_get_buffer(reader->ports_[0], frames));
    const auto* right = static_cast<const float*>(jack_port_get_buffer(reader->ports_[1], frames));
    bool silent = true;
    for (jack_nframes_t i = 0; i < frames; ++i) silent = silent && left[i] == 0.0f;
    reader->left_.store(left[frames - 1]);
    reader->right_.store(right[frames - 1]);
    if (silent) ++reader->silentLeft_;
    ++reader->cycles_;
    return 0;
  }

  jack_client_t* client_ = nullptr;
  jack_port_t* ports_[2] = {nullptr, nullptr};
  bool ready_ = false;
  std::atomic<float> left_{0.0f};
  std::atomic<float> right_{0.0f};
  std::atomic<uint64_t> cycles_{0};
  std::atomic<uint64_t> silentLeft_{0};
};

}  // namespace audio_test
