// A way for a test to act inside this process's registration of a JACK
// port, as another program can: between the server registering the port
// (from then on others see it and may connect to it) and jack_port_register
// returning it to its caller. libjack's jack_port_register is wrapped once
// for the whole test program; without a hook every call goes straight
// through.
#pragma once

#include <functional>
#include <string>

namespace audio_test {

// Runs `action` with the port's full name, on the registering thread,
// inside the next registration by this thread of a port named `shortName`.
class HoldNextPortRegistration {
 public:
  HoldNextPortRegistration(std::string shortName, std::function<void(const std::string&)> action);
  ~HoldNextPortRegistration();
  HoldNextPortRegistration(const HoldNextPortRegistration&) = delete;
  HoldNextPortRegistration& operator=(const HoldNextPortRegistration&) = delete;
  bool Done() const;
};

}  // namespace audio_test
