// ADSR_Calc / FilterADSR_Calc: the held envelope values by stage.
#include <gtest/gtest.h>

#include <cstdint>

#include "voice/EnvelopeControl.h"
#include "voice/VoiceVariables.h"

namespace {

// ADSR_Calc returns level times Sustain only in StageSustain (0.8 × 0.5 = 0.4). Every other stage,
// including the out-of-range -1 and 9, returns 0 and leaves the stage as it was.
TEST(EnvelopeControl, AmplitudeIsLevelTimesSustainInSustainAndSilentOtherwise) {
  VoiceVars voice;
  voice.Sustain = 0.5f;
  struct Case {
    int32_t stage;
    float expected;
  };
  const Case cases[] = {
      {StageIdle, 0.0f},    {StageSustain, 0.4f},     {StageAttack, 0.0f}, {StageDecay, 0.0f},
      {StageRelease, 0.0f}, {StageSoftenSteal, 0.0f}, {-1, 0.0f},          {9, 0.0f},
  };
  for (const Case& c : cases) {
    voice.SetStage(c.stage);
    EXPECT_EQ(ADSR_Calc(voice, 0.8f), c.expected) << "stage " << c.stage;
    EXPECT_EQ(voice.Stage(), c.stage);
  }
  // Sustain 0 holds a sounding voice silent; the value follows the level
  // (volume, modulation) from one buffer to the next.
  voice.SetStage(StageSustain);
  // The level comes with each call and is not stored: 0.6 × 0.5 = 0.3 here, where the previous
  // call used 0.8.
  EXPECT_EQ(ADSR_Calc(voice, 0.6f), 0.6f * 0.5f);
  voice.Sustain = 0.0f;
  EXPECT_EQ(ADSR_Calc(voice, 0.8f), 0.0f);
  EXPECT_EQ(voice.Stage(), StageSustain);
}

// At rest (stage 0, and the unknown -1 and 7), FilterADSR_Calc gives MinCutoff, or the cutoff when
// inverted. In sustain (stage 3) it gives cutoff × FilterSustain, 0.2 × 0.25 = 0.05, either way.
TEST(EnvelopeControl, FilterRestsAtItsStartingPointAndSustainsAtAFractionOfTheCutoff) {
  VoiceVars voice;
  voice.MinCutoff = 0.01f;
  voice.FilterSustain = 0.25f;
  const float c1 = 0.2f;
  struct Case {
    int32_t filterStage;
    bool inverse;
    float expected;
  };
  const Case cases[] = {
      {0, false, 0.01f},     {0, true, c1},      {3, false, c1 * 0.25f},
      {3, true, c1 * 0.25f}, {-1, false, 0.01f}, {7, true, c1},
  };
  for (const Case& c : cases) {
    voice.FilterStatus = c.filterStage;
    EXPECT_EQ(FilterADSR_Calc(voice, c1, c.inverse), c.expected)
        << "filter stage " << c.filterStage << (c.inverse ? " inverse" : " normal");
    // Reading the value never moves the filter stage.
    EXPECT_EQ(voice.FilterStatus, c.filterStage);
  }
}

}  // namespace
