/*
 * Holds the LED hook in a function-local static, created on first use and replaced whole by each
 * SetEngineLedHook call.
 */
#include "allocation/EngineLed.h"

#include <utility>

namespace allocation {
namespace {

std::function<void()>& EngineLedHook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

void SetEngineLedHook(std::function<void()> hook) { EngineLedHook() = std::move(hook); }

void SwitchEngineLedOn() {
  if (const auto& hook = EngineLedHook()) hook();
}

}  // namespace allocation
