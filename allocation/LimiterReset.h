// The output limiter keeps one entry per voice in the plug-in. A voice that
// is silenced at once must stop counting there, or it would keep pressing
// the other voices down. The loaded plug-in's binding installs the hook that
// clears an entry; until then clearing does nothing.
#pragma once

#include <cstdint>
#include <functional>

namespace allocation {

// What clearing voice n's limiter entry does; an empty hook does nothing.
void SetVoiceLimiterHook(std::function<void(int32_t voice)> hook);

// Clears voice n's (0..3) entry in the plug-in's limiter.
void ClearVoiceLimiter(int32_t voice);

}  // namespace allocation
