// Tuning files: plain-text lists of key frequencies (".sgx", written by the
// Scaleforge tuning program). A file gives some keys; the rest are filled in
// the mode the file chooses, by octaves (":absolute", the default) or by
// repeating the steps between its values (":intervals").
//
//   @60            start key: the MIDI key of the first value
//   :intervals     mode line
//   261.6255653    one frequency in hertz per line, keys upwards
//   // ...         any line holding "//" is ignored as a whole
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace tuning {

inline constexpr double kMaxTuningFrequency = 192000.0;

// A key's frequency as read from a file (a tuning file, the preferences
// file): 0 Hz, the undefined key, for a negative or NaN value, and at most
// kMaxTuningFrequency. A key far above it would make a phase increment that
// the render cannot hold.
inline double CapTuningFrequency(double hertz) {
  return hertz >= 0.0 ? std::min(hertz, kMaxTuningFrequency) : 0.0;
}

struct TuningFileKeys {
  // False: the file cannot be used ("Error: wrong file format").
  bool ok = false;
  // The start key lay outside 0..127; reading went on.
  bool startKeyRejected = false;
  // Hertz of keys 0..127 after the fill; 0 is an undefined key. Values may
  // exceed the frequency limit after the fill: such keys are not written.
  std::array<double, 128> keys{};
};

// Reads the text of a tuning file into the 128 keys and fills the keys the
// file does not give. Numbers are read in the C locale; "\n", "\r\n" and
// "\r" all end a line; a leading UTF-8 byte-order mark is skipped.
TuningFileKeys ReadTuningKeys(std::string_view text);

}  // namespace tuning
