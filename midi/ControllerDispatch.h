// What each received MIDI controller drives, keyed by controller number.
//
// The cases come in groups of related controllers (the master section's,
// the LFO's, the envelopes', the oscillators', ...); each group lives in a
// file of its own under midi/ and is declared in ControllerGroups.h. The
// one table in ControllerDispatch.cpp binds the controller numbers to them;
// a number it does not list does nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace midi {

// One controller's action. `member` says which of a set of alike controls
// the case drives (the oscillator 1..3, the matrix amount 1..18; 0 for a
// case of its own); `value` is the controller value as received.
using ControllerAction = void (*)(int32_t member, int32_t value);

struct ControllerCase {
  int32_t number;
  ControllerAction action;
  int32_t member = 0;
};

// The cases, in rising controller order.
std::span<const ControllerCase> ControllerCases();

// The case of every controller number 0..127 (action null: none). A number
// that two cases claim: RuntimeException, so that a clash shows at the
// first controller instead of one case hiding another.
const std::array<ControllerCase, 128>& ControllerTable();

// Runs the case of the message's controller, if there is one. A controller
// number outside 0..127 does nothing. Nothing is caught: a failing case
// passes its exception on.
void DispatchController(int32_t status, int32_t controller, int32_t value);

// Tests: receives every controller that reaches the dispatch (after the
// receive-channel test), before its case runs; an empty one removes it.
void SetControllerProbeForTesting(
    std::function<void(int32_t status, int32_t controller, int32_t value)> probe);

}  // namespace midi
