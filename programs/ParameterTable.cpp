/*
 * Builds a fixed table of 75 parameter descriptions at compile time, using one small helper per
 * kind of control, and answers whether a raw value is one a parameter's control can store. Button
 * groups list their exact values through a span over a static array, and every other control
 * accepts a closed range. IsStorableValue checks the index first, then the choice list when there
 * is one, and otherwise minimum..maximum.
 */
#include "programs/ParameterTable.h"

#include <algorithm>

namespace {

// Footage buttons store the footage; sub-oscillator octave buttons the
// divisor of the oscillator's frequency.
constexpr std::array<int16_t, 5> kFootages = {32, 16, 8, 4, 2};
// The table's spans point at these namespace-scope arrays, which live for the whole run.
constexpr std::array<int16_t, 2> kSubOctaves = {2, 4};

constexpr ParameterInfo Footage(std::string_view control, std::string_view meaning) {
  // The range is 2..32 with a default of 8, but only the five listed footages can be stored: 16
  // passes, while 12 lies inside the range and is still refused.
  return {control, meaning, 2, 32, 8, kFootages};
}
constexpr ParameterInfo SubOctave(std::string_view control, std::string_view meaning) {
  // A divisor of 2 or 4, defaulting to 2; 3 lies in the range and is still refused.
  return {control, meaning, 2, 4, 2, kSubOctaves};
}
constexpr ParameterInfo Range(std::string_view control, std::string_view meaning, int16_t minimum,
                              int16_t maximum, int16_t defaultValue) {
  // There is no choice list, so every value from minimum to maximum, both ends included, is
  // storable.
  return {control, meaning, minimum, maximum, defaultValue, {}};
}
constexpr ParameterInfo Switch(std::string_view control, std::string_view meaning) {
  // On or off as 0 or 1, with off as the default.
  return {control, meaning, 0, 1, 0, {}};
}
// Vertical sliders over -1270..-127: the engine takes the absolute value.
constexpr ParameterInfo Wide(std::string_view control, std::string_view meaning,
                             int16_t defaultValue) {
  // Ten times the span of a Narrow slider, all negative. For example, a level stored as -699
  // reaches the engine as 699.
  return {control, meaning, -1270, -127, defaultValue, {}};
}
constexpr ParameterInfo Narrow(std::string_view control, std::string_view meaning,
                               int16_t defaultValue) {
  // A span of 128 values ending at 0. For example, the fine-tune default of -64 sits near the
  // middle.
  return {control, meaning, -127, 0, defaultValue, {}};
}
constexpr ParameterInfo ModAmount(std::string_view control, std::string_view meaning) {
  // A signed amount centred on a default of 0, so -64 and 63 are the two extremes.
  return {control, meaning, -64, 63, 0, {}};
}

// The position in this list is the parameter index: 0 is oscillator 1 footage, 17 the master
// volume and 72 sub-oscillator 1 octave. The order, not the control name, identifies a parameter,
// since entries 44 and 45 both name BendRangeField.
constexpr std::array<ParameterInfo, kParameterCount> kTable = {{
    Footage("OSC1_32_Button", "oscillator 1 footage"),
    Footage("OSC2_32_Button", "oscillator 2 footage"),
    Footage("OSC3_32_Button", "oscillator 3 footage"),
    Range("OSC1_WaveName", "oscillator 1 waveform", 0, 87, 0),
    Range("OSC2_WaveName", "oscillator 2 waveform", 0, 87, 0),
    Range("OSC3_WaveName", "oscillator 3 waveform", 0, 87, 0),
    Range("OSC1_Transpose", "oscillator 1 transpose in scale steps", -12, 12, 0),
    Range("OSC2_Transpose", "oscillator 2 transpose in scale steps", -12, 12, 0),
    Range("OSC3_Transpose", "oscillator 3 transpose in scale steps", -12, 12, 0),
    Narrow("OSC1_Fine_Tune_Slider", "oscillator 1 fine tune", -64),
    Narrow("OSC2_Fine_Tune_Slider", "oscillator 2 fine tune", -64),
    Narrow("OSC3_Fine_Tune_Slider", "oscillator 3 fine tune", -64),
    Wide("OSC1_Level_Slider", "oscillator 1 level", -699),
    Wide("OSC2_Level_Slider", "oscillator 2 level", -699),
    Wide("OSC3_Level_Slider", "oscillator 3 level", -699),
    Narrow("Tune_Slider", "master tune", -64),
    Narrow("ANA_Slider", "analog drift of new notes", 0),
    Wide("Volume_Slider", "master volume", -1270),
    Switch("MONO_Button", "monophonic mode"),
    Switch("LEGATO_Button", "legato in monophonic mode"),
    Range("Porta_Slider", "portamento time", -10000, -1, -1),
    Range("Key_Low_Button", "monophonic key priority", 1, 3, 3),
    Range("RING_Slow_Button", "ring modulator mode", 0, 2, 0),
    Wide("RDep_Slider", "ring modulator depth", -127),
    Wide("RFreq_Slider", "ring modulator rate", -127),
    Switch("VBR_Button", "LFO to vibrato"),
    Switch("WAH_Button", "LFO to filter (wah)"),
    Switch("TRM_Button", "LFO to tremolo"),
    Narrow("LFO1_Slider1", "LFO delay", 0),
    Wide("LFO1_Slider2", "LFO depth", -127),
    Wide("LFO1_Slider3", "LFO speed", -127),
    Wide("CutoffSlider", "filter cutoff", -1270),
    Wide("ResoSlider", "filter resonance", -127),
    Narrow("Sat_Slider", "filter saturation", 0),
    Switch("ADSR_Dir_Button", "filter envelope direction"),
    Narrow("FA1_Slider", "filter envelope attack", 0),
    Narrow("FD1_Slider", "filter envelope decay", 0),
    Narrow("FS1_Slider", "filter envelope sustain", -127),
    Narrow("FR1_Slider", "filter envelope release", 0),
    Narrow("FAMT1_Slider", "filter envelope amount", -127),
    Narrow("A1_Slider", "amplitude envelope attack", 0),
    Narrow("D1_Slider", "amplitude envelope decay", 0),
    Narrow("S1_Slider", "amplitude envelope sustain", -127),
    Narrow("R1_Slider", "amplitude envelope release", 0),
    Switch("BendRangeField", "pitch-bend release switch"),
    Range("BendRangeField", "pitch-bend range in scale steps", 1, 64, 2),
    Range("PanSlider", "pan", 0, 127, 64),
    Range("TransposeField", "global transpose of incoming keys", -24, 24, 0),
    ModAmount("ModSW1_Led", "velocity to amplitude"),
    ModAmount("ModSW2_Led", "modulation wheel to amplitude"),
    ModAmount("ModSW3_Led", "aftertouch to amplitude"),
    ModAmount("ModSW4_Led", "velocity to cutoff"),
    ModAmount("ModSW5_Led", "modulation wheel to cutoff"),
    ModAmount("ModSW6_Led", "aftertouch to cutoff"),
    ModAmount("ModSW7_Led", "velocity to LFO depth"),
    ModAmount("ModSW8_Led", "modulation wheel to LFO depth"),
    ModAmount("ModSW9_Led", "aftertouch to LFO depth"),
    ModAmount("ModSW10_Led", "velocity to LFO speed"),
    ModAmount("ModSW11_Led", "modulation wheel to LFO speed"),
    ModAmount("ModSW12_Led", "aftertouch to LFO speed"),
    ModAmount("ModSW13_Led", "velocity to ring depth"),
    ModAmount("ModSW14_Led", "modulation wheel to ring depth"),
    ModAmount("ModSW15_Led", "aftertouch to ring depth"),
    ModAmount("ModSW16_Led", "velocity to ring rate"),
    ModAmount("ModSW17_Led", "modulation wheel to ring rate"),
    ModAmount("ModSW18_Led", "aftertouch to ring rate"),
    Switch("LFO_Sync_Button", "LFO synchronisation of new voices"),
    Range("LFO_Waveform_Canvas", "LFO waveform", 0, 5, 0),
    Switch("PAN_Button", "LFO to auto-pan"),
    Range("SubOSC1_Led", "sub-oscillator 1 level", 0, 127, 0),
    Range("SubOSC2_Led", "sub-oscillator 2 level", 0, 127, 0),
    Range("SubOSC3_Led", "sub-oscillator 3 level", 0, 127, 0),
    SubOctave("SubOSC1_Octave_Led", "sub-oscillator 1 octave"),
    SubOctave("SubOSC2_Octave_Led", "sub-oscillator 2 octave"),
    SubOctave("SubOSC3_Octave_Led", "sub-oscillator 3 octave"),
}};

}  // namespace

// Returns the constant table itself, so every caller sees the same entries in index order.
const std::array<ParameterInfo, kParameterCount>& ParameterTable() { return kTable; }

bool IsStorableValue(int index, int16_t value) {
  // Negative indices and 75..255 are refused before the table is read; for example,
  // IsStorableValue(80, 0) is false.
  if (index < 0 || index >= kParameterCount) return false;
  const ParameterInfo& info = kTable[static_cast<std::size_t>(index)];
  // When a choice list exists, it alone decides and minimum and maximum are not consulted:
  // parameter 72 takes 4 but not 3.
  if (!info.choices.empty()) {
    return std::find(info.choices.begin(), info.choices.end(), value) != info.choices.end();
  }
  // Both ends are inclusive: the pan (46) accepts 0 and 127 and refuses 128, and the portamento
  // (20) accepts -1 but not 0.
  return value >= info.minimum && value <= info.maximum;
}
