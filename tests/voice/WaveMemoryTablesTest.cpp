// The built-in sample text, its decoding into float samples, the waveform
// names and the selector table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "voice/WaveMemoryTables.h"
#include "voice/WaveMemoryText.h"

namespace {

// The stored text values of one cycle, as integers.
std::vector<int32_t> CycleValues(int cycle) {
  // Cycle c starts at item c × kWaveCycleLength. items.at throws std::out_of_range for a cycle
  // past the stored text rather than reading beyond it, and std::stoi turns each item into its
  // integer.
  const std::vector<std::string_view> items = SplitWaveText(BuiltInWaveText());
  std::vector<int32_t> values;
  for (int j = 0; j < kWaveCycleLength; ++j) {
    values.push_back(std::stoi(std::string(items.at(cycle * kWaveCycleLength + j))));
  }
  return values;
}

// Both bounds are inclusive: Slice(v, 0, 3) returns four values, v[0] through v[3].
std::vector<int32_t> Slice(const std::vector<int32_t>& values, int first, int last) {
  return {values.begin() + first, values.begin() + last + 1};
}

// The expected values show positive items divided by 32767 and negative items by 32768: 32767
// gives 1.0, -16384 gives -0.5, -103 gives -103 / 32768 = -0.003143310546875, and 16384 gives
// 16384 / 32767, a little over 0.5.
TEST(WaveSampleDecoding, ScalesNegativeAndPositiveValuesByTheirOwnDivisor) {
  const struct {
    const char* item;
    double expected;
  } cases[] = {
      {"-103", -0.003143310546875},  {"32767", 1.0},   {"-32767", -0.999969482421875}, {"0", 0.0},
      {"16384", 0.5000152587890625}, {"-16384", -0.5},
  };
  for (const auto& c : cases) {
    // The comparison is exact, so each expected double is cast to float first to match the
    // decoder's rounding.
    EXPECT_EQ(DecodeWaveSample(c.item), static_cast<float>(c.expected)) << c.item;
  }
}

TEST(WaveSampleDecoding, RejectsItemsThatAreNotPlainIntegersInRange) {
  // Covers an empty item, surrounding spaces, trailing letters, a decimal point, a leading plus, a
  // lone minus, the first values outside -32767..32767, and a number too large even for a 32-bit
  // integer.
  for (const char* item :
       {"", " 1", "1 ", "12a", "1.5", "+5", "-", "32768", "-32768", "99999999999"}) {
    EXPECT_THROW(DecodeWaveSample(item), platform::RuntimeException) << '"' << item << '"';
  }
}

TEST(WaveMemoryDecoding, RefusesATextWithTheWrongNumberOfValues) {
  // Too few values fail, and so does one value more than the built-in count, whether the extra
  // item is 0 or empty.
  EXPECT_THROW(DecodeWaveMemory("1,2,3"), platform::RuntimeException);
  std::string text(BuiltInWaveText());
  EXPECT_THROW(DecodeWaveMemory(text + ",0"), platform::RuntimeException);
  // The trailing comma counts as one more item because the split keeps empty items, as the next
  // test shows.
  EXPECT_THROW(DecodeWaveMemory(text + ","), platform::RuntimeException);
}

TEST(WaveMemoryDecoding, SplitKeepsEmptyItems) {
  // A trailing comma yields a final empty item, so "1,,2," splits into four items.
  const std::vector<std::string_view> items = SplitWaveText("1,,2,");
  EXPECT_EQ(items, (std::vector<std::string_view>{"1", "", "2", ""}));
}

TEST(BuiltInWaveText, HoldsTheStoredCyclesAsPlainIntegersInRange) {
  const std::string_view text = BuiltInWaveText();
  const std::vector<std::string_view> items = SplitWaveText(text);
  // 46080 items make 90 cycles of 512 values each.
  ASSERT_EQ(items.size(), 46080u);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string_view item = items[i];
    // Together these checks allow one text form per value: an optional minus, then digits with no
    // leading zero, and no negative zero.
    const std::string_view digits = item.starts_with('-') ? item.substr(1) : item;
    ASSERT_FALSE(digits.empty()) << i;
    ASSERT_TRUE(
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        << i << ": " << item;
    ASSERT_TRUE(digits == "0" || digits.front() != '0') << i << ": " << item;
    ASSERT_FALSE(item == "-0") << i;
    const int value = std::stoi(std::string(item));
    ASSERT_GE(value, -32767) << i;
    ASSERT_LE(value, 32767) << i;
  }
  const std::vector<float> samples = DecodeWaveMemory(text);
  ASSERT_EQ(samples.size(), 46080u);
  // The first stored item is -103, so the first decoded sample uses the negative divisor shown in
  // the decoding test.
  EXPECT_EQ(samples[0], -0.003143310546875f);
}

// The program carries the same text as the resource file the generator writes;
// a stale regeneration of only one of them shows here.
TEST(BuiltInWaveText, MatchesTheGeneratedResourceFile) {
  // HALVO_TEST_SOURCE_DIR must expand to a string literal so that it joins the path; binary mode
  // leaves line endings untranslated, so the comparison is byte for byte.
  std::ifstream file(HALVO_TEST_SOURCE_DIR "/resources/wave_memory.txt", std::ios::binary);
  ASSERT_TRUE(file.good());
  const std::string contents{std::istreambuf_iterator<char>(file), {}};
  // On failure, EXPECT_TRUE on the comparison reports only the false result, not both long texts.
  EXPECT_TRUE(contents == BuiltInWaveText());
}

TEST(BuiltInWaveText, SineCycleHasItsReferenceSamples) {
  // Cycle 0 holds the sine: it starts at -103, peaks at 32660 on sample 128, returns to -103 at
  // samples 256 and 511, and sits at -32767 for 13 samples.
  const std::vector<int32_t> sine = CycleValues(0);
  EXPECT_EQ(Slice(sine, 0, 3), (std::vector<int32_t>{-103, 296, 698, 1100}));
  EXPECT_EQ(sine[128], 32660);
  EXPECT_EQ(*std::max_element(sine.begin(), sine.end()), 32660);
  EXPECT_EQ(sine[256], -103);
  std::vector<int> atBottom;
  for (int j = 0; j < kWaveCycleLength; ++j) {
    if (sine[j] == -32767) atBottom.push_back(j);
  }
  std::vector<int> expectedBottom(13);
  // std::iota fills 378, 379 and so on up to 390, the 13 samples expected at the bottom.
  std::iota(expectedBottom.begin(), expectedBottom.end(), 378);
  EXPECT_EQ(atBottom, expectedBottom);
  EXPECT_EQ(Slice(sine, 510, 511), (std::vector<int32_t>{-906, -103}));
}

TEST(BuiltInWaveText, SquareCycleHasItsReferenceShape) {
  // Cycle 50 is the square: a rise over samples 0..21, a high level of 29094 held over samples
  // 22..256 (235 values), a fall with an undershoot to -32194, and a low level of -29302 over
  // samples 279..510 (232 values).
  const std::vector<int32_t> square = CycleValues(50);
  EXPECT_EQ(Slice(square, 0, 6),
            (std::vector<int32_t>{-256, 934, 12622, 22300, 28120, 30584, 30994}));
  EXPECT_EQ(Slice(square, 22, 256), std::vector<int32_t>(235, 29094));
  EXPECT_EQ(Slice(square, 257, 261), (std::vector<int32_t>{24336, 9792, -8465, -22117, -29527}));
  EXPECT_EQ(*std::min_element(square.begin(), square.end()), -32194);
  EXPECT_EQ(Slice(square, 279, 510), std::vector<int32_t>(232, -29302));
  EXPECT_EQ(square[511], -24544);
}

TEST(BuiltInWaveText, PulseCyclesShareTheSquaresEdgesWithTheirOwnWidths) {
  const std::vector<int32_t> square = CycleValues(50);
  const struct {
    int cycle;
    int positive;
  } pulses[] = {{51, 130}, {52, 66}, {53, 34}, {54, 18}};
  for (const auto& p : pulses) {
    SCOPED_TRACE(p.cycle);
    const std::vector<int32_t> pulse = CycleValues(p.cycle);
    EXPECT_EQ(pulse[0], -12380);
    EXPECT_EQ(Slice(pulse, 1, 6), Slice(square, 1, 6));
    EXPECT_EQ(pulse[511], square[511]);
    for (int j = 0; j < kWaveCycleLength; ++j) {
      // Each pulse cycle is positive exactly on samples 1..positive: 130 samples for cycle 51,
      // down to 18 for cycle 54.
      EXPECT_EQ(pulse[j] > 0, j >= 1 && j <= p.positive) << "sample " << j;
    }
    // The same fall, down to the same undershoot, then the same low level.
    const int fall = p.positive - 1;
    // For cycle 51, fall is 129, so pulse samples 129..134 must equal square samples 257..262;
    // square samples 257 and 258 are positive, which keeps the pulse positive up to sample 130 and
    // makes sample 131 its first negative one.
    EXPECT_EQ(Slice(pulse, fall, fall + 5), Slice(square, 257, 262));
    EXPECT_EQ(pulse[510], -29302);
  }
}

TEST(BuiltInWaveText, SpecialCyclesHoldTheirKindOfValues) {
  // Cycles 88 and 89 are silent, cycle 87 holds only the two full-scale values, and cycle 86 is
  // checked only for variety: more than 400 distinct values among its 512.
  EXPECT_EQ(CycleValues(88), std::vector<int32_t>(512, 0));
  EXPECT_EQ(CycleValues(89), std::vector<int32_t>(512, 0));
  const std::vector<int32_t> fullScale = CycleValues(87);
  EXPECT_EQ(std::set<int32_t>(fullScale.begin(), fullScale.end()),
            (std::set<int32_t>{-32767, 32767}));
  const std::vector<int32_t> random = CycleValues(86);
  EXPECT_GT(std::set<int32_t>(random.begin(), random.end()).size(), 400u);
}

TEST(BuiltInWaveText, ShapedCyclesUseTheFullRange) {
  // Cycles 1..85, other than the square and the pulses, must reach 32767 in magnitude; the
  // negation cannot overflow because the text holds no value below -32767, as checked above.
  for (int cycle = 1; cycle < 86; ++cycle) {
    if (cycle >= 50 && cycle <= 54) continue;  // the reference square and pulses
    const std::vector<int32_t> values = CycleValues(cycle);
    int32_t peak = 0;
    for (int32_t v : values) peak = std::max(peak, v < 0 ? -v : v);
    EXPECT_EQ(peak, 32767) << "cycle " << cycle;
  }
}

TEST(BuiltInWaveText, TriangleCycleRisesAndFallsOnce) {
  // Cycle 49 is the triangle. The test needs its maximum to come before its minimum, about half a
  // cycle (256 ± 4 samples) apart, with no rise between them; if the minimum came first the loop
  // would not run, but EXPECT_NEAR would fail.
  const std::vector<int32_t> triangle = CycleValues(49);
  const auto top = std::max_element(triangle.begin(), triangle.end()) - triangle.begin();
  const auto bottom = std::min_element(triangle.begin(), triangle.end()) - triangle.begin();
  EXPECT_NEAR(static_cast<double>(bottom - top), 256.0, 4.0);
  for (auto j = top; j < bottom; ++j) {
    EXPECT_LE(triangle[j + 1], triangle[j]) << j;
  }
}

TEST(WaveformNames, ListsTheNamesByWaveformNumber) {
  // The waveform numbers index the name list directly; 90 distinct names mean that no name is used
  // twice.
  const auto& names = WaveformNames();
  const struct {
    int number;
    std::string_view name;
  } cases[] = {
      {0, "SINE"},          {1, "TRIANGLE"},       {2, "SQUARE_1"},    {3, "SQUARE_2"},
      {4, "PULSE_1/4"},     {7, "PULSE_1/32"},     {12, "ANAPULSE_5"}, {13, "SAWTOOTH_1"},
      {18, "SAWTOOTH_6"},   {19, "MINIMOOG_BS_1"}, {37, "DS-8_1"},     {49, "M1_BOTTLE"},
      {60, "WSTATION_ORG"}, {61, "FM_1"},          {83, "FM_23"},      {84, "SPECTRAL_1"},
      {86, "SPECTRAL_3"},   {87, "WHITE NOISE"},   {88, "MORPH_1"},    {89, "MORPH_2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(names[c.number], c.name) << c.number;
  }
  // Numbers 61..83 carry FM_1..FM_23, the number minus 60.
  for (int k = 1; k <= 23; ++k) {
    EXPECT_EQ(names[60 + k], "FM_" + std::to_string(k));
  }
  EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), 90u);
}

TEST(WaveSelector, MapsEachWaveformNumberToItsCycleOrSource) {
  std::array<int32_t, kWaveSelectorSize> selector;
  // 777 is not a valid entry, so any slot that FillWaveSelector leaves untouched still shows it;
  // the check from 88 on proves that only numbers 0..87 are written.
  selector.fill(777);
  FillWaveSelector(selector);
  const struct {
    int number;
    int32_t entry;
  } cases[] = {
      {0, -1}, {1, -2},  {2, -3},  {3, 50},  {7, 54},  {12, 59}, {13, 43}, {18, 48},
      {19, 1}, {60, 42}, {61, 60}, {83, 82}, {84, 83}, {86, 85}, {87, -4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(selector[c.number], c.entry) << c.number;
  }
  for (int n = 88; n < kWaveSelectorSize; ++n) {
    EXPECT_EQ(selector[n], 777) << n;
  }
  // Every stored cycle but the sine, the triangle, the two random cycles and
  // the two silent ones is reached by exactly one waveform number.
  std::multiset<int32_t> reached;
  // A multiset keeps duplicates, so a cycle reached by two numbers fails the comparison; only
  // positive entries are counted, which leaves out the negative codes.
  for (int n = 0; n < kWaveformCount; ++n) {
    if (selector[n] > 0) reached.insert(selector[n]);
  }
  std::multiset<int32_t> expected;
  for (int32_t cycle = 1; cycle <= 85; ++cycle) {
    if (cycle != 49) expected.insert(cycle);
  }
  EXPECT_EQ(reached, expected);
}

TEST(WaveSelector, SourceValueIsTheCycleOffsetOrTheCode) {
  // A positive entry becomes its cycle's first item, entry × 512, so 1 gives 512 and 85 gives
  // 43520; 0 maps to 0, and the negative codes -1..-4 pass through unchanged.
  EXPECT_EQ(WaveIndexForEntry(1), 512);
  EXPECT_EQ(WaveIndexForEntry(85), 43520);
  EXPECT_EQ(WaveIndexForEntry(0), 0);
  for (int32_t code = -4; code <= -1; ++code) {
    EXPECT_EQ(WaveIndexForEntry(code), code);
  }
}

}  // namespace
