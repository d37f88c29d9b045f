// libjack prints its complaints (no server to connect to, a port that is
// not connected) on standard error. Where such a failure is expected and
// handled, the complaint is not worth a line: while one of these exists,
// libjack's error printer says nothing.
#pragma once

#include <jack/jack.h>

namespace platform {

class QuietJackErrors {
 public:
  QuietJackErrors() : previous_(jack_error_callback) { jack_set_error_function(&Silent); }
  ~QuietJackErrors() { jack_set_error_function(previous_); }
  QuietJackErrors(const QuietJackErrors&) = delete;
  QuietJackErrors& operator=(const QuietJackErrors&) = delete;

 private:
  static void Silent(const char*) {}
  void (*previous_)(const char*);
};

}  // namespace platform
