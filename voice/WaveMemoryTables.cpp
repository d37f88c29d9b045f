/*
 * Turns the built-in sample text into float samples and builds the waveform selector.
 * SplitWaveText cuts the text at commas, and DecodeWaveMemory checks that it holds exactly 46,080
 * items before converting each one with DecodeWaveSample, so any bad item throws before a vector
 * is returned. FillWaveSelector uses kStoredRuns to map each selectable waveform number to a
 * computed-source code or a stored cycle number, and WaveIndexForEntry turns that entry into the
 * sample offset an oscillator reads.
 */
#include "voice/WaveMemoryTables.h"

#include <charconv>
#include <string>
#include <system_error>

#include "platform/Exceptions.h"

namespace {

// The bound is symmetric, so -32768 is rejected and the most negative sample is -32767/32768, just
// above -1.0.
constexpr int32_t kLargestSample = 32767;

// Indexed by waveform number; the last two belong to no selectable waveform.
constexpr std::array<std::string_view, kStoredCycleCount> kWaveformNames = {
    "SINE",          "TRIANGLE",      "SQUARE_1",      "SQUARE_2",     "PULSE_1/4",
    "PULSE_1/8",     "PULSE_1/16",    "PULSE_1/32",    "ANAPULSE_1",   "ANAPULSE_2",
    "ANAPULSE_3",    "ANAPULSE_4",    "ANAPULSE_5",    "SAWTOOTH_1",   "SAWTOOTH_2",
    "SAWTOOTH_3",    "SAWTOOTH_4",    "SAWTOOTH_5",    "SAWTOOTH_6",   "MINIMOOG_BS_1",
    "MINIMOOG_BS_2", "OBERHEIM_SAW",  "OBERHEIM_BRAS", "ARP2600_STR",  "ARP2600_BS",
    "ODYSSEY_BS",    "ARP_OBOE",      "PROPHET_SAW",   "SH101_SQR",    "JUNO60_STR",
    "SYS100_SQR",    "JUP8_STR",      "HOHNER_MUSET",  "FARFISA",      "HAMMOND_B3",
    "SYNCLA_BELL",   "FAIRLIGHT_FLT", "DS-8_1",        "DS-8_2",       "DS-8_3",
    "DS-8_4",        "DS-8_5",        "DW8000_1",      "DW8000_2",     "DW8000_3",
    "DW8000_4",      "DW8000_5",      "DW8000_6",      "DW8000_7",     "M1_BOTTLE",
    "M1_ORGAN",      "MS20_1",        "MS20_2",        "MS20_3",       "MS20_4",
    "MS20_5",        "MS20_6",        "PROPHECY_BS1",  "PROPHECY_BS2", "PROPHECY_LD",
    "WSTATION_ORG",  "FM_1",          "FM_2",          "FM_3",         "FM_4",
    "FM_5",          "FM_6",          "FM_7",          "FM_8",         "FM_9",
    "FM_10",         "FM_11",         "FM_12",         "FM_13",        "FM_14",
    "FM_15",         "FM_16",         "FM_17",         "FM_18",        "FM_19",
    "FM_20",         "FM_21",         "FM_22",         "FM_23",        "SPECTRAL_1",
    "SPECTRAL_2",    "SPECTRAL_3",    "WHITE NOISE",   "MORPH_1",      "MORPH_2",
};

// A run of waveform numbers that map onto consecutive stored cycles.
struct StoredRun {
  int32_t firstNumber;
  int32_t lastNumber;
  // Stored cycle of firstNumber; each later number in the run takes the next cycle.
  int32_t firstCycle;
};

// The stored cycles are not in selector order: the squares and pulses sit
// behind the sawtooths, and the named instrument cycles come first.
constexpr std::array<StoredRun, 4> kStoredRuns = {{
    {3, 12, 50},   // "SQUARE_2" .. "ANAPULSE_5"
    {13, 18, 43},  // "SAWTOOTH_1" .. "SAWTOOTH_6"
    {19, 60, 1},   // "MINIMOOG_BS_1" .. "WSTATION_ORG"
    {61, 86, 60},  // "FM_1" .. "SPECTRAL_3"
}};

}  // namespace

std::vector<std::string_view> SplitWaveText(std::string_view text) {
  std::vector<std::string_view> items;
  items.reserve(kWaveTextValueCount);
  // A text with no comma yields one item, and a trailing comma yields a final empty item; "1,,2"
  // splits into "1", "" and "2".
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      items.push_back(text.substr(start));
      return items;
    }
    items.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

float DecodeWaveSample(std::string_view item) {
  int32_t value = 0;
  const char* const end = item.data() + item.size();
  // from_chars takes a leading minus but no plus sign or spaces, and the stop check rejects
  // trailing characters such as "12x".
  const auto [stop, error] = std::from_chars(item.data(), end, value);
  if (item.empty() || error != std::errc() || stop != end || value < -kLargestSample ||
      value > kLargestSample) {
    throw platform::RuntimeException("Invalid wave sample \"" + std::string(item) + "\"");
  }
  // The text value goes through a 32-bit float (exact for these integers);
  // the division itself is done in double precision.
  const double v = static_cast<float>(value);
  // 32767 gives 1.0f, while -32767 gives about -0.99997.
  return static_cast<float>(v < 0.0 ? v / 32768.0 : v / 32767.0);
}

std::vector<float> DecodeWaveMemory(std::string_view text) {
  const std::vector<std::string_view> items = SplitWaveText(text);
  // The count is checked before any item is decoded, so a text of the wrong length throws without
  // decoding anything.
  if (items.size() != static_cast<std::size_t>(kWaveTextValueCount)) {
    throw platform::RuntimeException("The wave sample text holds " + std::to_string(items.size()) +
                                     " values instead of " + std::to_string(kWaveTextValueCount));
  }
  std::vector<float> samples;
  samples.reserve(items.size());
  for (const std::string_view item : items) {
    samples.push_back(DecodeWaveSample(item));
  }
  return samples;
}

const std::array<std::string_view, kStoredCycleCount>& WaveformNames() { return kWaveformNames; }

void FillWaveSelector(std::array<int32_t, kWaveSelectorSize>& selector) {
  selector[0] = kWaveSourceSine;
  selector[1] = kWaveSourceTriangle;
  selector[2] = kWaveSourceSquare;
  for (const StoredRun& run : kStoredRuns) {
    for (int32_t number = run.firstNumber; number <= run.lastNumber; ++number) {
      // For example, numbers 13..18 become cycles 43..48, 3..12 become 50..59, 19..60 become 1..42
      // and 61..86 become 60..85.
      selector[number] = run.firstCycle + (number - run.firstNumber);
    }
  }
  // Numbers 0..2 and 87 are computed sources, and entries 88..99 keep their previous values.
  selector[87] = kWaveSourceNoise;
}

// Entry 43 gives 43 × 512 = 22016, while -1 and 0 are returned unchanged.
int32_t WaveIndexForEntry(int32_t entry) { return entry > 0 ? entry * kWaveCycleLength : entry; }
