// A JACK client of the tests' own that plays MIDI into one input port under
// test, as a keyboard or sequencer would: messages queued from the test's
// thread go out, whole and in order, at the start of the next cycle.
#pragma once

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include <cstdint>
#include <string>
#include <vector>

namespace audio_test {

class JackMidiSender {
 public:
  // Connects to the first MIDI input port whose full name matches the
  // regular expression `destination`.
  explicit JackMidiSender(const std::string& destination) {
    ring_ = jack_ringbuffer_create(4096);
    client_ = jack_client_open("halvo-test-midi-sender", JackNoStartServer, nullptr);
    if (client_ == nullptr || ring_ == nullptr) return;
    port_ = jack_port_register(client_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    jack_set_process_callback(client_, &JackMidiSender::Process, this);
    if (port_ == nullptr || jack_activate(client_) != 0) return;
    const char** ports =
        jack_get_ports(client_, destination.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsInput);
    if (ports == nullptr) return;
    if (ports[0] != nullptr) {
      destination_ = ports[0];
      ready_ = jack_connect(client_, jack_port_name(port_), ports[0]) == 0;
    }
    jack_free(ports);
  }
  ~JackMidiSender() {
    if (client_ != nullptr) {
      jack_deactivate(client_);
      jack_client_close(client_);
    }
    if (ring_ != nullptr) jack_ringbuffer_free(ring_);
  }
  JackMidiSender(const JackMidiSender&) = delete;
  JackMidiSender& operator=(const JackMidiSender&) = delete;

  bool Ready() const { return ready_; }
  const std::string& Destination() const { return destination_; }

  // Queues one message (at most 255 bytes); false when the queue is full.
  bool Send(const std::vector<uint8_t>& message) {
    const std::size_t size = message.size();
    if (size == 0 || size > 255 || jack_ringbuffer_write_space(ring_) < size + 1) return false;
    const auto length = static_cast<char>(size);
    jack_ringbuffer_write(ring_, &length, 1);
    jack_ringbuffer_write(ring_, reinterpret_cast<const char*>(message.data()), size);
    return true;
  }

 private:
  static int Process(jack_nframes_t frames, void* self) {
    auto* s = static_cast<JackMidiSender*>(self);
    void* buffer = jack_port_get_buffer(s->port_, frames);
    jack_midi_clear_buffer(buffer);
    unsigned char length = 0;
    while (jack_ringbuffer_peek(s->ring_, reinterpret_cast<char*>(&length), 1) == 1 &&
           jack_ringbuffer_read_space(s->ring_) >= std::size_t{length} + 1u) {
      jack_midi_data_t* out = jack_midi_event_reserve(buffer, 0, length);
      if (out == nullptr) break;  // the port is full this cycle: the rest goes in the next one
      jack_ringbuffer_read_advance(s->ring_, 1);
      jack_ringbuffer_read(s->ring_, reinterpret_cast<char*>(out), length);
    }
    return 0;
  }

  jack_client_t* client_ = nullptr;
  jack_port_t* port_ = nullptr;
  jack_ringbuffer_t* ring_ = nullptr;
  bool ready_ = false;
  std::string destination_;
};

}  // namespace audio_test
