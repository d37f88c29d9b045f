// The MIDI controllers the synthesizer responds to, each with the function it
// drives, in rising order. The rear panel's implementation chart prints this
// list, and the controller dispatch handles exactly these numbers.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

// One row of the implementation chart: a controller number and the text printed beside it.
struct ReceivedController {
  int32_t number;
  // A view of a string literal, so every entry points at static text and needs no storage of its
  // own.
  std::string_view function;
};

// The 79 entries fill the array exactly. The chart places them as 24 in its first column pair, 30
// in the second and 25 in the third, so the layout depends on this count. Numbers rise from 1 to
// 127 with gaps, each appearing once.
inline constexpr std::array<ReceivedController, 79> kReceivedControllers = {{
    {1, "Mod. Wheel"},
    {5, "Portamento Time"},
    {7, "Master Volume"},
    {10, "Pan"},
    {12, "LFO Vibrato Switch"},
    {13, "LFO Wah Switch"},
    {14, "LFO Tremolo Switch"},
    {15, "LFO AutoPan Switch"},
    {18, "LFO Waveform"},
    {19, "LFO Voice Sync Switch"},
    {20, "LFO Delay Time"},
    {21, "LFO Depth"},
    {22, "LFO Frequency"},
    {23, "Pitch Bend Range"},
    {24, "Ring Mod. Speed Switch"},
    {25, "Ring Mod. Depth "},
    {26, "Ring Mod. Frequency"},
    {27, "Amp. Env. Attack Time"},
    {28, "Amp. Env. Decay Time"},
    {29, "Amp. Env. Sustain Level"},
    {30, "Amp. Env. Release Time"},
    {31, "Release Pitch Bend Sw."},
    {32, "Global Transpose"},
    {33, "Matrix Mod. Amount 1"},
    {34, "Matrix Mod. Amount 2"},
    {35, "Matrix Mod. Amount 3"},
    {36, "Matrix Mod. Amount 4"},
    {37, "Matrix Mod. Amount 5"},
    {38, "Matrix Mod. Amount 6"},
    {39, "Matrix Mod. Amount 7"},
    {40, "Matrix Mod. Amount 8"},
    {41, "Matrix Mod. Amount 9"},
    {42, "Matrix Mod. Amount 10"},
    {43, "Matrix Mod. Amount 11"},
    {44, "Matrix Mod. Amount 12"},
    {45, "Matrix Mod. Amount 13"},
    {46, "Matrix Mod. Amount 14"},
    {47, "Matrix Mod. Amount 15"},
    {48, "Matrix Mod. Amount 16"},
    {49, "Matrix Mod. Amount 17"},
    {50, "Matrix Mod. Amount 18"},
    {58, "OSC1 Sub Osc. Level"},
    {59, "OSC2 Sub Osc. Level"},
    {60, "OSC3 Sub Osc. Level"},
    {61, "OSC1 Sub Osc. Octave"},
    {62, "OSC2 Sub Osc. Octave"},
    {63, "OSC3 Sub Osc. Octave"},
    {68, "Legato Switch"},
    {76, "Mono Key Priority"},
    {77, "Filter Cutoff"},
    {78, "Filter Resonance"},
    {79, "Filter Saturation"},
    {85, "Filter Env. Attack Time"},
    {86, "Filter Env. Decay Time"},
    {87, "Filter Env. Sustain Level"},
    {88, "Filter Env. Release Time"},
    {89, "Filter Env. Amount"},
    {90, "Filter Inverse Envelope"},
    {102, "OSC1 Waveform"},
    {103, "OSC2 Waveform"},
    {104, "OSC3 Waveform"},
    {105, "OSC1 Octave"},
    {106, "OSC2 Octave"},
    {107, "OSC3 Octave"},
    {108, "OSC1 Transpose"},
    {109, "OSC2 Transpose"},
    {110, "OSC3 Transpose"},
    {111, "OSC1 Fine Tune"},
    {112, "OSC2 Fine Tune"},
    {113, "OSC3 Fine Tune"},
    {114, "OSC1 Level"},
    {115, "OSC2 Level"},
    {116, "OSC3 Level"},
    {117, "Master Tune"},
    {118, "Analog Warmth"},
    {119, "Tuning Swap Switch"},
    {123, "All Notes Off (Panic)"},
    {126, "Monophonic Mode"},
    {127, "Polyphonic Mode"},
}};

// Searches all entries in turn and does not rely on their order; being constexpr, it can be
// checked at compile time. For example, IsReceivedController(7) is true and
// IsReceivedController(8) is false.
constexpr bool IsReceivedController(int32_t number) {
  return std::any_of(kReceivedControllers.begin(), kReceivedControllers.end(),
                     [number](const ReceivedController& c) { return c.number == number; });
}
