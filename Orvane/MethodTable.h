// The plug-in's registered methods and their registration with the host.
#pragma once

#include "Common.h"

namespace orvane {

constexpr int kMethodCount = 26;

// Stores the host's resolver for this load; the registration function is
// looked up again on first use.
void setResolver(PluginResolver resolver);

// Registers one record through the host's "PluginRegisterMethod". Without
// one (the resolver has none) the call does nothing, and the next call asks
// the resolver again.
void REALRegisterMethod(const REALmethodDefinition* record);

// Registers every record of the method table, in order.
void PluginEntry();

}  // namespace orvane
