// A JACK client of the tests' own that plays the part of a keyboard or
// sequencer: its MIDI output "out" writes a batch of events in one cycle,
// its MIDI input "in" records what arrives, with the number of the cycle it
// came in. Neither side waits or locks on JACK's thread.
#pragma once

#include <jack/jack.h>
#include <jack/midiport.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace audio_test {

class JackMidiPeer {
 public:
  using Bytes = std::vector<uint8_t>;
  struct Received {
    uint64_t cycle;
    Bytes bytes;
  };

  explicit JackMidiPeer(const std::string& name = "halvo-test-midi") : received_(kCapacity) {
    for (Received& slot : received_) slot.bytes.reserve(kEventBytes);
    client_ = jack_client_open(name.c_str(), JackNoStartServer, nullptr);
    if (client_ == nullptr) return;
    out_ = jack_port_register(client_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    in_ = jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    jack_set_process_callback(client_, &JackMidiPeer::Process, this);
    ready_ = out_ != nullptr && in_ != nullptr && jack_activate(client_) == 0;
  }
  ~JackMidiPeer() {
    if (client_ != nullptr) {
      jack_deactivate(client_);
      jack_client_close(client_);
    }
  }
  JackMidiPeer(const JackMidiPeer&) = delete;
  JackMidiPeer& operator=(const JackMidiPeer&) = delete;

  bool Ready() const { return ready_; }
  std::string Out() const { return jack_port_name(out_); }
  std::string In() const { return jack_port_name(in_); }
  bool Connect(const std::string& from, const std::string& to) const {
    return jack_connect(client_, from.c_str(), to.c_str()) == 0;
  }
  jack_client_t* Client() const { return client_; }

  // Hands a batch over to be written in one cycle; false while the previous
  // batch is still waiting for its cycle.
  bool Send(std::vector<Bytes> events) {
    if (pending_.load(std::memory_order_acquire)) return false;
    batch_ = std::move(events);
    pending_.store(true, std::memory_order_release);
    return true;
  }
  // The last batch handed over has been written.
  bool Sent() const { return !pending_.load(std::memory_order_acquire); }

  // From now on, counts the cycles in which "out" is connected to nothing:
  // what it sends in such a cycle reaches no one.
  void WatchOutput() { watching_.store(true, std::memory_order_release); }
  uint64_t UnconnectedCycles() const { return unconnected_.load(std::memory_order_acquire); }

  std::vector<Received> ReceivedEvents() const {
    const std::size_t n = count_.load(std::memory_order_acquire);
    return std::vector<Received>(received_.begin(),
                                 received_.begin() + static_cast<std::ptrdiff_t>(n));
  }

 private:
  static constexpr std::size_t kCapacity = 8192;
  static constexpr std::size_t kEventBytes = 16;

  static int Process(jack_nframes_t frames, void* self) {
    auto* peer = static_cast<JackMidiPeer*>(self);
    const uint64_t cycle = peer->cycle_++;
    if (peer->watching_.load(std::memory_order_acquire) && jack_port_connected(peer->out_) == 0) {
      peer->unconnected_.fetch_add(1, std::memory_order_acq_rel);
    }
    void* out = jack_port_get_buffer(peer->out_, frames);
    jack_midi_clear_buffer(out);
    if (peer->pending_.load(std::memory_order_acquire)) {
      for (const Bytes& event : peer->batch_) {
        jack_midi_event_write(out, 0, event.data(), event.size());
      }
      peer->pending_.store(false, std::memory_order_release);
    }
    void* in = jack_port_get_buffer(peer->in_, frames);
    const uint32_t events = jack_midi_get_event_count(in);
    std::size_t n = peer->count_.load(std::memory_order_relaxed);
    for (uint32_t i = 0; i < events && n < kCapacity; ++i) {
      jack_midi_event_t event;
      if (jack_midi_event_get(&event, in, i) != 0) continue;
      // The slots' storage is reserved beforehand for events this short.
      peer->received_[n].cycle = cycle;
      peer->received_[n].bytes.assign(event.buffer, event.buffer + event.size);
      ++n;
    }
    peer->count_.store(n, std::memory_order_release);
    return 0;
  }

  jack_client_t* client_ = nullptr;
  jack_port_t* out_ = nullptr;
  jack_port_t* in_ = nullptr;
  bool ready_ = false;
  std::vector<Bytes> batch_;
  std::atomic<bool> pending_{false};
  uint64_t cycle_ = 0;
  std::atomic<bool> watching_{false};
  std::atomic<uint64_t> unconnected_{0};
  std::vector<Received> received_;
  std::atomic<std::size_t> count_{0};
};

}  // namespace audio_test
