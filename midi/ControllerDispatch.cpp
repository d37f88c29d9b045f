#include "midi/ControllerDispatch.h"

#include <string>

#include "midi/ControllerGroups.h"
#include "midi/MyMidiPort.h"
#include "platform/Exceptions.h"

namespace midi {
namespace {

// Every group of cases, once.
constexpr std::array<ControllerGroup, 0> kControllerGroups = {};

std::array<ControllerHandler, 128> BuildTable() {
  std::array<ControllerHandler, 128> table{};
  for (ControllerGroup group : kControllerGroups) {
    for (const ControllerCase& c : group()) {
      if (c.number < 0 || c.number >= 128 || table[static_cast<std::size_t>(c.number)] != nullptr) {
        throw platform::RuntimeException("controller " + std::to_string(c.number) +
                                         " has no single case");
      }
      table[static_cast<std::size_t>(c.number)] = c.handler;
    }
  }
  return table;
}

std::function<void(int32_t, int32_t, int32_t)>& Probe() {
  static std::function<void(int32_t, int32_t, int32_t)> probe;
  return probe;
}

}  // namespace

const std::array<ControllerHandler, 128>& ControllerTable() {
  static const std::array<ControllerHandler, 128> table = BuildTable();
  return table;
}

void DispatchController(int32_t status, int32_t controller, int32_t value) {
  if (Probe()) Probe()(status, controller, value);
  if (controller < 0 || controller >= 128) return;
  if (const ControllerHandler handler = ControllerTable()[static_cast<std::size_t>(controller)]) {
    handler(status, controller, value);
  }
}

void SetControllerProbeForTesting(
    std::function<void(int32_t status, int32_t controller, int32_t value)> probe) {
  Probe() = std::move(probe);
}

}  // namespace midi

void MyMidiPort::ProcessControl(int32_t status, int32_t controller, int32_t value) {
  if (!PassesChannel(0xB0, status)) return;
  midi::DispatchController(status, controller, value);
}
