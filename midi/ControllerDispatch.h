// What each received MIDI controller drives, keyed by controller number.
//
// The cases come in groups of related controllers (the LFO's, the
// envelopes', the oscillators', ...). A group lives in a file of its own
// under midi/, as a function that answers its cases:
//
//   std::span<const ControllerCase> LfoControllerCases() {
//     static constexpr ControllerCase cases[] = {{12, &LfoVibratoSwitch}, ...};
//     return cases;
//   }
//
// declared in ControllerGroups.h and listed once in kControllerGroups
// (ControllerDispatch.cpp). A number that no group handles does nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace midi {

// One controller's action: the whole message as received (the status byte
// with its channel, the controller number, the value).
using ControllerHandler = void (*)(int32_t status, int32_t controller, int32_t value);

struct ControllerCase {
  int32_t number;
  ControllerHandler handler;
};

using ControllerGroup = std::span<const ControllerCase> (*)();

// The handler of every controller number 0..127 (null: none), built from
// the groups. A number that two groups claim: RuntimeException, so that a
// clash shows at the first controller instead of one case hiding another.
const std::array<ControllerHandler, 128>& ControllerTable();

// Runs the case of the message's controller, if there is one. A controller
// number outside 0..127 does nothing.
void DispatchController(int32_t status, int32_t controller, int32_t value);

// Tests: receives every controller that reaches the dispatch (after the
// receive-channel test), before its case runs; an empty one removes it.
void SetControllerProbeForTesting(
    std::function<void(int32_t status, int32_t controller, int32_t value)> probe);

}  // namespace midi
