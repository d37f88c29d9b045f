#include "voice/Orvane.h"

#include <atomic>

#include "platform/PluginHost.h"

namespace {
std::atomic<bool> loadedOnce{false};
}  // namespace

bool OrvaneLoaded() { return loadedOnce.load(); }

const OrvaneBinding& Orvane() {
  // A function-local static: built once, under the language's own lock, and
  // a throw leaves it unbuilt for the next call.
  static const struct Loaded {
    platform::PluginHost host{platform::PluginHost::besideExecutable("libOrvane.so")};
    OrvaneBinding binding = OrvaneBinding::bind(host);
  } loaded;
  loadedOnce.store(true);
  return loaded.binding;
}
