// The synthesis plug-in of this program: libOrvane.so from the folder of the
// running executable, loaded and bound once per process on first use, and
// kept until the process ends (its methods keep state between calls).
#pragma once

#include "voice/OrvaneBinding.h"

// The bound methods. The first call loads and binds; a failure throws
// (platform::PluginLoadException or PluginMethodNotFoundException, both
// logged by the host) and the next call tries again.
const OrvaneBinding& Orvane();

// Whether the plug-in has been loaded in this process. Code that only clears
// the plug-in's state asks first, so it never loads the plug-in for nothing.
bool OrvaneLoaded();
