// The fixed texts with which the program reports trouble outside the
// display's status row: the error-code lines written to the system log at
// each callback boundary, the start-up's runtime-patch lines, and the modal
// message boxes. A log line carries no variable part: the code says where it
// failed. Code 2 is not used.
#pragma once

#include <cstdint>
#include <string>

namespace ErrorCodes {

// --- Error-code lines (system log) ------------------------------------------

// The input port's packet reader failed; the rest of that packet list is
// dropped.
inline constexpr char kMidiPortRead[] =
    "Error: MIDI Port object, Read method, Error Code HC-1/1.00/2010";
// A voice's per-buffer computation (the main thread's work, mostly run on
// the audio thread under the engine lock) failed; the same line for all four
// voices.
inline constexpr char kVoiceMainThreadOscillator[] =
    "Error: Voice object (Vxx), MainThreadOscillator method, Error Code HC-3/1.00/2010";
// A voice's device callback failed (written on the audio thread); the same
// line for all four voices.
inline constexpr char kVoiceCallbackWrapper[] =
    "Error: Vxx (voice n) object, CallbackWrapper method, Error Code HC-4/1.00/2010";
// Nothing caught a nil-object exception (or one of its kinds).
inline constexpr char kUnhandledNilObject[] =
    "Error: Unhandled NIL object exception, Error Code HC-5/1.00/2010";
// Nothing caught any other exception.
inline constexpr char kUnhandledCritical[] =
    "Error: Unhandled critical exception, Error Code HC-6/1.00/2010";
// Passing a packet list from the virtual input to the thru source failed.
inline constexpr char kMidiVirtualInputOverflow[] =
    "Error: MIDI virtual input overflow, Error Code HC-7/1.00/2010";

// --- Runtime-patch lines of the start-up (system log) -----------------------
// Each names the state that remains when its patch fails.

inline constexpr char kPatchStackCheckingFailed[] =
    "Failed to patch runtime patch checking. Stack checking is not disabled!";
inline constexpr char kPatchObjectLockingFailed[] =
    "Failed to patch runtime object locking. Object locking is not thread safe!";
inline constexpr char kPatchStringLockingFailed[] =
    "Failed to patch runtime string locking. String locking is not thread safe!";

// --- Modal message boxes ----------------------------------------------------

inline constexpr char kIntelProcessorRequired[] =
    "The Halvo Corvent cannot be played on this Mac: you need an Intel processor, sorry.";
// A document of another creator: the file's display name goes between the
// two parts.
inline constexpr char kUnableToOpenPrefix[] = "Unable to open ";
inline constexpr char kUnableToOpenSuffix[] = " with Halvo Corvent: the file may be corrupted.";
inline constexpr char kUnableToCreateMidiClient[] = "Unable to create a MIDI client.";
// A MIDI port could not be made: followed by the client's last error number.
inline constexpr char kMidiErrorPrefix[] = "Error: ";
inline constexpr char kNoMidiSources[] = "No MIDI sources available.";
inline constexpr char kNoMidiDestinations[] = "No MIDI destinations available.";

inline std::string UnableToOpenMessage(const std::string& displayName) {
  return kUnableToOpenPrefix + displayName + kUnableToOpenSuffix;
}

inline std::string MidiErrorMessage(int32_t errorNumber) {
  return kMidiErrorPrefix + std::to_string(errorNumber);
}

// --- Display ----------------------------------------------------------------

// Shown on display row 4 after an unhandled exception.
inline constexpr char kDisplayCriticalError[] = "CRITICAL ERROR: quit & restart";

}  // namespace ErrorCodes
