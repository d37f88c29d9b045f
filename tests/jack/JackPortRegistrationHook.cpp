/*
 * Wraps jack_port_register. The real registration always runs first. Then, if the calling thread
 * is the one armed by HoldNextPortRegistration and the short name matches, the hold is cleared and
 * the action gets the port's full name before the port is returned.
 */
#include "JackPortRegistrationHook.h"

#include <dlfcn.h>
#include <jack/jack.h>
#include <unistd.h>

#include <atomic>
#include <utility>

namespace {

// Zero means that no registration is held.
std::atomic<pid_t> heldThread{0};
std::string heldName;
std::function<void(const std::string&)> heldAction;

}  // namespace

extern "C" jack_port_t* jack_port_register(jack_client_t* client, const char* port_name,
                                           const char* port_type, unsigned long flags,
                                           unsigned long buffer_size) {
  using Register =
      jack_port_t* (*)(jack_client_t*, const char*, const char*, unsigned long, unsigned long);
  static const auto real = reinterpret_cast<Register>(dlsym(RTLD_NEXT, "jack_port_register"));
  jack_port_t* port = real(client, port_name, port_type, flags, buffer_size);
  // A failed registration leaves the hold armed for the next one.
  if (port != nullptr && port_name != nullptr && heldThread.load() == gettid() &&
      heldName == port_name) {
    // The hold is cleared before the action, so a registration made inside the action does not run
    // it again.
    heldThread.store(0);
    heldAction(jack_port_name(port));
  }
  return port;
}

namespace audio_test {

HoldNextPortRegistration::HoldNextPortRegistration(std::string shortName,
                                                   std::function<void(const std::string&)> action) {
  heldName = std::move(shortName);
  heldAction = std::move(action);
  // The thread is stored last, after the name and the action are set.
  heldThread.store(gettid());
}

// Destruction disarms the hold even if it never fired.
HoldNextPortRegistration::~HoldNextPortRegistration() { heldThread.store(0); }

bool HoldNextPortRegistration::Done() const { return heldThread.load() == 0; }

}  // namespace audio_test
