// The output limiter keeps one entry per voice in the plug-in. A voice that
// is silenced at once must stop counting there, or it would keep pressing
// the other voices down. By default the entry is cleared in the loaded
// plug-in (before the plug-in is loaded there is nothing to clear); tests
// install a hook in its place.
#pragma once

#include <cstdint>
#include <functional>

namespace allocation {

// What clearing voice n's limiter entry does instead of the default; an
// empty hook restores the default.
void SetVoiceLimiterHook(std::function<void(int32_t voice)> hook);

// Clears voice n's (0..3) entry in the plug-in's limiter.
void ClearVoiceLimiter(int32_t voice);

}  // namespace allocation
