// alsa-lib prints its complaints (no sound card, no sequencer device) on
// standard error. Where such a failure is an ordinary outcome and handled,
// the complaint is not worth a line: while one of these exists, alsa-lib's
// error handler says nothing.
#pragma once

#include <alsa/asoundlib.h>

namespace platform {

class QuietAlsaErrors {
 public:
  QuietAlsaErrors() { snd_lib_error_set_handler(&Silent); }
  ~QuietAlsaErrors() { snd_lib_error_set_handler(nullptr); }
  QuietAlsaErrors(const QuietAlsaErrors&) = delete;
  QuietAlsaErrors& operator=(const QuietAlsaErrors&) = delete;

 private:
  static void Silent(const char*, int, const char*, int, const char*, ...) {}
};

}  // namespace platform
