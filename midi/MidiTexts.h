// The names the synthesizer shows the MIDI system, and the last rows of the
// source and destination pop-ups (compared exactly).
#pragma once

namespace midi {

inline constexpr char kClientName[] = "HalvoCorvent MIDI client";
inline constexpr char kInputPortName[] = "inport";
inline constexpr char kOutputPortName[] = "outport";
inline constexpr char kThruName[] = "HalvoCorvent THRU";
inline constexpr char kVirtualInputName[] = "HalvoCorvent IN";

inline constexpr char kAllSources[] = "ALL SOURCES";
inline constexpr char kAllDestinations[] = "ALL DESTINATIONS";

}  // namespace midi
