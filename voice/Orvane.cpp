#include "voice/Orvane.h"

#include "platform/PluginHost.h"

const OrvaneBinding& Orvane() {
  // A function-local static: built once, under the language's own lock, and
  // a throw leaves it unbuilt for the next call.
  static const struct Loaded {
    platform::PluginHost host{platform::PluginHost::besideExecutable("libOrvane.so")};
    OrvaneBinding binding = OrvaneBinding::bind(host);
  } loaded;
  return loaded.binding;
}
