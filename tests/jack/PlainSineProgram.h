// A program whose sound the audio tests can measure: oscillator 1 alone at
// full level on the sine, 8', no drift, no LFO, the filter open without
// envelope, instant envelopes, centre pan.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "app/App.h"

namespace audio_test {

inline ParamSet PlainSine(int16_t sineWaveform) {
  ParamSet p{};
  const std::pair<int, int16_t> values[] = {
      {0, 8},      {1, 8},     {2, 8},     {3, sineWaveform}, {9, -64},    {10, -64},  {11, -64},
      {12, -1270}, {13, -127}, {14, -127}, {15, -64},         {17, -1270}, {20, -1},   {21, 3},
      {23, -127},  {24, -127}, {29, -127}, {30, -127},        {31, -1270}, {32, -127}, {37, -127},
      {39, 0},     {42, -127}, {45, 2},    {46, 64},          {72, 2},     {73, 2},    {74, 2},
  };
  for (const auto& [index, value] : values) p[static_cast<std::size_t>(index)] = value;
  return p;
}

// The waveform number of the sine (its wave index is -1); -1 when none is.
// The wave array must have been built.
inline int16_t SineWaveform(App& a) {
  int16_t sine = -1;
  for (int16_t n = 0; n < 88; ++n) {
    if (a.GetWaveIndex(n) == -1) sine = n;
  }
  return sine;
}

}  // namespace audio_test
