// The Mac class library's runtime had to be patched at start-up before
// threads could use it: stack checking off, object and string locking made
// thread-safe. C++ and Qt need no such patch; each one here reports that it
// holds, so the start-up's failure lines are never written.
#pragma once

namespace platform {

inline bool PatchRuntimeStackChecking(bool) { return true; }
inline bool PatchRuntimeObjectLocking(bool) { return true; }
inline bool PatchRuntimeStringLocking(bool) { return true; }

}  // namespace platform
