/*
 * Sends a voice's limiter clear to the installed hook if there is one, otherwise to the loaded
 * plug-in. The hook lives in a function-local static.
 */
#include "allocation/LimiterReset.h"

#include <utility>

#include "voice/Orvane.h"

namespace allocation {
namespace {

std::function<void(int32_t)>& VoiceLimiterHook() {
  static std::function<void(int32_t)> hook;
  return hook;
}

}  // namespace

void SetVoiceLimiterHook(std::function<void(int32_t voice)> hook) {
  VoiceLimiterHook() = std::move(hook);
}

void ClearVoiceLimiter(int32_t voice) {
  if (const auto& hook = VoiceLimiterHook()) {
    hook(voice);
    // Once a hook is installed, the plug-in is not touched at all.
    return;
  }
  // If the plug-in is not loaded yet, nothing happens.
  if (OrvaneLoaded()) Orvane().ClearLimiterEntry(voice);
}

}  // namespace allocation
