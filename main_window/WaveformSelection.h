// The oscillators' waveform numbers as the panel handles them.
#pragma once

#include <cstdint>
#include <string>

class App;

namespace main_window {

// The selectable waveforms are numbered 0..87; stepping wraps around.
inline constexpr int32_t kFirstWaveform = 0;
inline constexpr int32_t kLastWaveform = 87;

// A waveform number brought into 0..87 (a program file can hold any
// number).
int32_t ClampWaveform(int64_t n);

// What an oscillator's waveform field shows for waveform w (0..87): the
// number plus one in at least two digits, ": " and the waveform's name, as
// in "01: SINE". A number outside 0..87 shows as the nearest waveform.
std::string WaveFieldText(const App& app, int32_t w);

}  // namespace main_window
