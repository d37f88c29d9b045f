// The plug-in's one exported symbol. Everything else in the library is
// hidden; the host reaches the methods only through their registered records.
#include "Common.h"
#include "MethodTable.h"

namespace {

// The version of the plug-in interface this plug-in is written for.
constexpr int32_t kInterfaceVersion = 9;

}  // namespace

extern "C" __attribute__((visibility("default"))) void REALPluginMain(PluginResolver resolver) {
  orvane::setResolver(resolver);
  if (resolver != nullptr) {
    // A host without a version registration is not expected, but it must not
    // make the plug-in call through a null address.
    const auto registerVersion =
        reinterpret_cast<PluginRegisterVersionFunction>(resolver("RegisterPluginVersion"));
    if (registerVersion != nullptr) registerVersion(kInterfaceVersion);
  }
  orvane::PluginEntry();
}
