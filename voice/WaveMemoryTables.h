// The constant tables of the wave memory and the rules that turn them into
// what the oscillators use: the sample text decoded into floats, the names of
// the waveforms, and the selector that maps a waveform number to a stored
// cycle or to a source the plug-in computes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kWaveCycleLength = 512;
inline constexpr int kStoredCycleCount = 90;
inline constexpr int kWaveTextValueCount = kWaveCycleLength * kStoredCycleCount;
// Waveform numbers 0..87 can be chosen; the selector has room for 100.
inline constexpr int kWaveformCount = 88;
inline constexpr int kWaveSelectorSize = 100;

// Selector entries that name a computed source instead of a stored cycle.
inline constexpr int32_t kWaveSourceSine = -1;
inline constexpr int32_t kWaveSourceTriangle = -2;
inline constexpr int32_t kWaveSourceSquare = -3;
inline constexpr int32_t kWaveSourceNoise = -4;

// The items of a sample text as split at each comma (empty items included).
std::vector<std::string_view> SplitWaveText(std::string_view text);

// One item of the sample text as a float sample: negative values are divided
// by 32768 and the others by 32767, so 32767 gives exactly 1.0. An item that
// is not a plain integer in -32767..32767 throws platform::RuntimeException.
float DecodeWaveSample(std::string_view item);

// The whole text as 46,080 float samples, stored cycle by stored cycle.
// Throws platform::RuntimeException when an item is malformed or the text
// does not hold exactly 46,080 values, so a broken table never plays.
std::vector<float> DecodeWaveMemory(std::string_view text);

// Entry n is the name of waveform number n; 88 and 89 name no waveform.
const std::array<std::string_view, kStoredCycleCount>& WaveformNames();

// Sets entries 0..87 of a selector table (stored cycle number or source
// code); entries 88..99 are left as they are.
void FillWaveSelector(std::array<int32_t, kWaveSelectorSize>& selector);

// The value an oscillator takes for a selector entry: the offset of the
// cycle's first sample for a stored cycle, the entry itself for a source
// code or 0.
int32_t WaveIndexForEntry(int32_t entry);
