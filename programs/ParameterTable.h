// The 75 parameters of a program: the control that edits each, what it sets,
// the raw values that control stores and the default. A program's other
// indices (75..255) mean nothing and are 0 in everything the synthesizer
// makes itself.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

inline constexpr int kParameterCount = 75;

struct ParameterInfo {
  // The control (the first one of a button group).
  std::string_view control;
  std::string_view meaning;
  int16_t minimum = 0;
  int16_t maximum = 0;
  int16_t defaultValue = 0;
  // The only values a button group can store; empty when the control stores
  // every value of minimum..maximum.
  std::span<const int16_t> choices;
};

// Indexed by parameter.
const std::array<ParameterInfo, kParameterCount>& ParameterTable();

// Whether the control of parameter index can store value (false for an
// index without meaning).
bool IsStorableValue(int index, int16_t value);
