/*
 * Wraps libjack's four port-connection queries. Each one first calls the current watcher, if there
 * is one, and then forwards to the real function. WatchGraphQueries installs the watcher and
 * clears it under the same mutex.
 */
#include "JackGraphQueryHook.h"

#include <dlfcn.h>
#include <jack/jack.h>

#include <mutex>
#include <utility>

namespace {

std::mutex watcherMutex;
std::function<void()> watcher;

// The lock is held across the call, so watchers run one at a time, and a destructor waits for any
// watcher that is running.
void Seen() {
  const std::lock_guard lock(watcherMutex);
  if (watcher) watcher();
}

// RTLD_NEXT skips these wrappers and finds libjack's own definition.
template <class Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int jack_port_connected(const jack_port_t* port) {
  // The real function is looked up once, on the first call.
  static const auto real = Real<int (*)(const jack_port_t*)>("jack_port_connected");
  Seen();
  return real(port);
}

int jack_port_connected_to(const jack_port_t* port, const char* port_name) {
  static const auto real = Real<int (*)(const jack_port_t*, const char*)>("jack_port_connected_to");
  Seen();
  return real(port, port_name);
}

const char** jack_port_get_connections(const jack_port_t* port) {
  static const auto real = Real<const char** (*)(const jack_port_t*)>("jack_port_get_connections");
  Seen();
  return real(port);
}

const char** jack_port_get_all_connections(const jack_client_t* client, const jack_port_t* port) {
  static const auto real = Real<const char** (*)(const jack_client_t*, const jack_port_t*)>(
      "jack_port_get_all_connections");
  Seen();
  return real(client, port);
}

}  // extern "C"

namespace audio_test {

WatchGraphQueries::WatchGraphQueries(std::function<void()> onQuery) {
  const std::lock_guard lock(watcherMutex);
  watcher = std::move(onQuery);
}

WatchGraphQueries::~WatchGraphQueries() {
  const std::lock_guard lock(watcherMutex);
  // From now on, queries go straight through.
  watcher = nullptr;
}

}  // namespace audio_test
