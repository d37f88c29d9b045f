// A JACK client of the tests' own that counts the server's xruns: every cycle
// in which some client had not finished in time.
#pragma once

#include <jack/jack.h>

#include <atomic>

namespace audio_test {

class JackXrunCounter {
 public:
  JackXrunCounter() {
    client_ = jack_client_open("halvo-test-xruns", JackNoStartServer, nullptr);
    if (client_ == nullptr) return;
    jack_set_xrun_callback(client_, &JackXrunCounter::Counted, this);
    ready_ = jack_activate(client_) == 0;
  }
  ~JackXrunCounter() {
    if (client_ == nullptr) return;
    jack_deactivate(client_);
    jack_client_close(client_);
  }
  JackXrunCounter(const JackXrunCounter&) = delete;
  JackXrunCounter& operator=(const JackXrunCounter&) = delete;

  bool Ready() const { return ready_; }
  int Count() const { return count_.load(); }

 private:
  static int Counted(void* self) {
    ++static_cast<JackXrunCounter*>(self)->count_;
    return 0;
  }

  jack_client_t* client_ = nullptr;
  bool ready_ = false;
  std::atomic<int> count_{0};
};

}  // namespace audio_test
