// The filter, its envelope, the amplitude envelope and pan: each slider's
// parameter, edited mark and voice variables, with the Parts' worked
// numbers at 44100 Hz and voice 2 missing.
#include <gtest/gtest.h>

#include "HandlerTestSupport.h"

namespace {

constexpr double kRate = 44100.0;
// Cutoffs are stored as a fraction of the sample rate, so kHz turns hertz into those units: 20 Hz
// becomes 20 / 44100, about 0.000454.
constexpr double kHz = 1.0 / kRate;  // one hertz as a normalised cutoff
// A hundredth of a hertz, in the same normalised units, bounds each cutoff comparison.
constexpr double kCutoffTolerance = 0.01 * kHz;

// Voice 2 is released for every test here, so each Reach::Existing row also checks that its
// handler skips the missing voice and leaves V02 at the poisoned value.
class FilterEnvelopeHandlers : public HandlerTest {
 protected:
  FilterEnvelopeHandlers() { CoreAudioModule.Voice2.reset(); }
};

TEST_F(FilterEnvelopeHandlers, FilterSlidersReachTheExistingVoices) {
  // The lowest cutoff, 20 Hz, goes through float so it matches the float BaseCutoff within 1e-12.
  // m635 and m254 are about 4457 Hz and 935 Hz, and half is the share of the master cutoff that
  // amount -64 lets the envelope take away.
  const double base = static_cast<float>(20.0 * kHz);
  const double m635 = 4456.974992 * kHz;
  const double m254 = 935.149811 * kHz;
  const double half = 64.0 / 127.0;
  RunCases({
      {"cutoff at its lowest: the envelope has no room and holds the master cutoff",
       [&] {
         // Amount and sustain are moved in the setup, so the cutoff slider, which the edited-mark
         // check runs again, is the action that writes all three variables.
         Slide("FAMT1_Slider", -127);
         Slide("FS1_Slider", 0);
       },
       [&] { Slide("CutoffSlider", -127); },
       31,
       -127,
       {Var("MasterCutoff", &VoiceVars::MasterCutoff, base, Reach::Existing, 1e-12),
        Var("MinCutoff", &VoiceVars::MinCutoff, base, Reach::Existing, 1e-12),
        Var("FilterSustain", &VoiceVars::FilterSustain, 1.0, Reach::Existing, 1e-6)},
       [&] {
         // At -127 the master and the floor are both 20 Hz, so the sustain fraction is 1 even with
         // the sustain slider at 0.
         EXPECT_FLOAT_EQ(W().MasterCutoff, a_.BaseCutoff);
         EXPECT_EQ(a_.MinCutoff, a_.BaseCutoff);
       }},
      {"cutoff -635, full amount, sustain 0: the envelope sustains at its floor",
       [&] {
         // Full amount pulls the floor down to 20 Hz, and sustain 0 puts the level there: 20 /
         // 4457, about 0.0045 of the master cutoff.
         Slide("FAMT1_Slider", -127);
         Slide("FS1_Slider", 0);
       },
       [&] { Slide("CutoffSlider", -635); },
       31,
       -635,
       {Var("MasterCutoff", &VoiceVars::MasterCutoff, m635, Reach::Existing, kCutoffTolerance),
        Var("MinCutoff", &VoiceVars::MinCutoff, base, Reach::Existing, 1e-12),
        Var("FilterSustain", &VoiceVars::FilterSustain, 20.0 / 4456.974992, Reach::Existing,
            1e-6)}},
      {"cutoff at its highest, no amount: the envelope stays at the master cutoff",
       [&] {
         // -1270 is the top, 20020 Hz; with amount 0 the floor equals the master cutoff.
         Slide("FAMT1_Slider", 0);
         Slide("FS1_Slider", 0);
       },
       [&] { Slide("CutoffSlider", -1270); },
       31,
       -1270,
       {Var("MasterCutoff", &VoiceVars::MasterCutoff, 20020.0 * kHz, Reach::Existing,
            kCutoffTolerance),
        Var("MinCutoff", &VoiceVars::MinCutoff, 20020.0 * kHz, Reach::Existing, kCutoffTolerance),
        Var("FilterSustain", &VoiceVars::FilterSustain, 1.0, Reach::Existing, 1e-6)},
       [&] { EXPECT_EQ(a_.MinCutoff, W().MasterCutoff); }},
      {"cutoff -254, half amount, full sustain",
       [&] {
         // Amount -64 leaves a floor of 63/127 of the master, 0.496 × 935, about 464 Hz; sustain
         // -127 keeps the level at the master, 1.
         Slide("FAMT1_Slider", -64);
         Slide("FS1_Slider", -127);
       },
       [&] { Slide("CutoffSlider", -254); },
       31,
       -254,
       {Var("MasterCutoff", &VoiceVars::MasterCutoff, m254, Reach::Existing, kCutoffTolerance),
        Var("MinCutoff", &VoiceVars::MinCutoff, (1.0 - half) * m254, Reach::Existing,
            kCutoffTolerance),
        Var("FilterSustain", &VoiceVars::FilterSustain, 1.0, Reach::Existing, 1e-6)}},
      {"resonance -635",
       nullptr,
       [&] { Slide("ResoSlider", -635); },
       32,
       -635,
       {Var("Reso", &VoiceVars::Reso, 0.2218487, Reach::Existing, 1e-6)},
       [&] {
         EXPECT_NEAR(a_.Resonance, 0.2218487, 1e-6);
         // Q_Factor is 2·10^(Resonance/20), about 2.05 here.
         EXPECT_NEAR(a_.Q_Factor, 2.0 * std::pow(10.0, 0.05 * a_.Resonance), 1e-12);
       }},
      {"resonance at its ends",
       [&] { Slide("ResoSlider", -127); },
       [&] { Slide("ResoSlider", -1270); },
       32,
       -1270,
       {Var("Reso", &VoiceVars::Reso, 1.0, Reach::Existing)},
       [&] { EXPECT_EQ(a_.Resonance, 1.0); }},
      {"saturation full",
       nullptr,
       [&] { Slide("Sat_Slider", -127); },
       33,
       -127,
       {Var("sat", &VoiceVars::sat, 2.0, Reach::Existing)},
       [&] { EXPECT_EQ(a_.Saturation, 2.0); }},
      {"saturation off",
       nullptr,
       [&] { Slide("Sat_Slider", 0); },
       33,
       0,
       {Var("sat", &VoiceVars::sat, 0.0, Reach::Existing)},
       [&] { EXPECT_EQ(a_.Saturation, 0.0); }},
  });
}

// The floor part is 78 ms at -1. Attack is then 78 + 1.5 = 79.5, which becomes 80; decay stays 78.
// At -127, release is 10000 + 6 and filter decay has no offset, so it is 10000.
TEST_F(FilterEnvelopeHandlers, EnvelopeTimesRoundToWholeMilliseconds) {
  struct Case {
    const char* slider;
    int index;
    int value;
    // A pointer to the int32_t voice variable the row checks.
    int32_t VoiceVars::*variable;
    int32_t ms;
  };
  // Floor(x x 10000) plus 1.5 ms (attack), 0 (decay) or 6 ms (release);
  // the attack's halves round up.
  const Case cases[] = {
      {"A1_Slider", 40, 0, &VoiceVars::Attack, 2},
      {"A1_Slider", 40, -1, &VoiceVars::Attack, 80},
      {"A1_Slider", 40, -127, &VoiceVars::Attack, 10002},
      {"D1_Slider", 41, 0, &VoiceVars::Decay, 0},
      {"D1_Slider", 41, -1, &VoiceVars::Decay, 78},
      {"R1_Slider", 43, 0, &VoiceVars::Release, 6},
      {"R1_Slider", 43, -127, &VoiceVars::Release, 10006},
      {"FA1_Slider", 35, 0, &VoiceVars::FilterAttack, 2},
      {"FA1_Slider", 35, -1, &VoiceVars::FilterAttack, 80},
      {"FD1_Slider", 36, -1, &VoiceVars::FilterDecay, 78},
      {"FD1_Slider", 36, -127, &VoiceVars::FilterDecay, 10000},
      {"FR1_Slider", 38, 0, &VoiceVars::FilterRelease, 6},
      {"FR1_Slider", 38, -127, &VoiceVars::FilterRelease, 10006},
  };
  // Each row copies its case into the action, which RunCases runs once for the values and again
  // for the edited-mark check.
  std::vector<HandlerCase> rows;
  for (const Case& c : cases) {
    rows.push_back({std::string(c.slider) + " at " + std::to_string(c.value),
                    nullptr,
                    [this, c] { Slide(c.slider, c.value); },
                    c.index,
                    static_cast<int16_t>(c.value),
                    {Var(c.slider, c.variable, c.ms, Reach::Existing)}});
  }
  // Sustain is a level, not a time: -64 gives 64/127, about 0.504.
  rows.push_back({"sustain -64",
                  nullptr,
                  [&] { Slide("S1_Slider", -64); },
                  42,
                  -64,
                  {Var("Sustain", &VoiceVars::Sustain, 64.0 / 127.0, Reach::Existing, 1e-7)}});
  // Pan runs on positive slider values, from 0 full left to 127 full right, mapped to 0.0 through
  // 1.0.
  rows.push_back({"pan full right",
                  nullptr,
                  [&] { Slide("PanSlider", 127); },
                  46,
                  127,
                  {Var("pan", &VoiceVars::pan, 1.0, Reach::Existing)}});
  rows.push_back({"pan full left",
                  nullptr,
                  [&] { Slide("PanSlider", 0); },
                  46,
                  0,
                  {Var("pan", &VoiceVars::pan, 0.0, Reach::Existing)}});
  RunCases(rows);
}

// With cutoff -635 and amount -64, the master is about 4457 Hz and the floor is 63/127 of it,
// about 2211 Hz.
TEST_F(FilterEnvelopeHandlers, SustainAndAmountPlaceTheEnvelopeBetweenItsCutoffs) {
  Slide("CutoffSlider", -635);
  Slide("FAMT1_Slider", -64);
  // The expected values are computed from master and MinCutoff as they stand when the list is
  // built, before any row runs. The last two rows move the floor: amount 0 raises it to the
  // master, so any sustain gives 1. Full amount drops it to 20 Hz, so sustain 0 gives 20 Hz /
  // master.
  const float master = W().MasterCutoff;
  RunCases({
      {"sustain 0 sits at the floor",
       nullptr,
       [&] { Slide("FS1_Slider", 0); },
       37,
       0,
       {Var("FilterSustain", &VoiceVars::FilterSustain, static_cast<double>(a_.MinCutoff) / master,
            Reach::Existing, 1e-6)}},
      {"sustain -127 sits at the master cutoff",
       nullptr,
       [&] { Slide("FS1_Slider", -127); },
       37,
       -127,
       {Var("FilterSustain", &VoiceVars::FilterSustain, 1.0, Reach::Existing, 1e-6)}},
      {"no amount: the floor is the master cutoff, every sustain is 1",
       [&] { Slide("FS1_Slider", -30); },
       [&] { Slide("FAMT1_Slider", 0); },
       39,
       0,
       {Var("FilterSustain", &VoiceVars::FilterSustain, 1.0, Reach::Existing, 1e-6),
        Var("MinCutoff", &VoiceVars::MinCutoff, master, Reach::Existing)},
       [&] { EXPECT_EQ(a_.MinCutoff, master); }},
      {"full amount: the floor is the lowest cutoff",
       [&] { Slide("FS1_Slider", 0); },
       [&] { Slide("FAMT1_Slider", -127); },
       39,
       -127,
       {Var("MinCutoff", &VoiceVars::MinCutoff, a_.BaseCutoff, Reach::Existing),
        Var("FilterSustain", &VoiceVars::FilterSustain, 20.0 * kHz / master, Reach::Existing,
            1e-6)},
       [&] { EXPECT_EQ(a_.MinCutoff, a_.BaseCutoff); }},
  });
}

// With the master cutoff at the lowest cutoff the amount slider writes a
// sustain of 0 and the sustain slider 1; the later of the two wins.
TEST_F(FilterEnvelopeHandlers, AtTheLowestCutoffTheLaterOfAmountAndSustainWins) {
  // At -127 the master, the floor and BaseCutoff coincide, so what decides the level is which
  // handler wrote last.
  Slide("CutoffSlider", -127);
  Slide("FS1_Slider", -40);
  Slide("FAMT1_Slider", -90);
  EXPECT_EQ(V00.FilterSustain, 0.0f);
  // Sliding to the same -40 again still runs the sustain handler, which overwrites the amount's 0.
  Slide("FS1_Slider", -40);
  EXPECT_FLOAT_EQ(V00.FilterSustain, 1.0f);
}

// Before the cutoff slider has run there is no master cutoff: the sustain
// slider writes 0 rather than a quotient of 0 by 0, as the amount does.
TEST_F(FilterEnvelopeHandlers, BeforeAnyMasterCutoffTheSustainLevelIs0) {
  // Nothing in the fixture has set a master cutoff yet.
  ASSERT_EQ(W().MasterCutoff, 0.0f);
  V00.FilterSustain = 0.5f;
  Slide("FS1_Slider", -127);
  EXPECT_EQ(V00.FilterSustain, 0.0f);
  Slide("FAMT1_Slider", -60);
  EXPECT_EQ(V00.FilterSustain, 0.0f);
  // With a master of 0 the amount's floor would fall below BaseCutoff and is held there.
  EXPECT_EQ(a_.MinCutoff, a_.BaseCutoff);
  // Voice 1 is checked too, so that no voice is left holding a NaN from 0 / 0.
  EXPECT_FALSE(std::isnan(V01.FilterSustain));
}

// With every voice object released, the sentinel 0.125 in V00 and V03 shows that the amount
// handler wrote no voice variable, while Param[39] and the app's MinCutoff still changed.
TEST_F(FilterEnvelopeHandlers, BeforeTheVoicesExistOnlyTheParameterAndCopiesChange) {
  CoreAudioModule.Release();
  V00.MinCutoff = V03.MinCutoff = 0.125f;
  Slide("CutoffSlider", -635);
  Slide("FAMT1_Slider", -127);
  EXPECT_EQ(a_.Param[39], -127);
  EXPECT_EQ(a_.MinCutoff, a_.BaseCutoff);
  EXPECT_EQ(V00.MinCutoff, 0.125f);
  EXPECT_EQ(V03.MinCutoff, 0.125f);
}

TEST_F(FilterEnvelopeHandlers, InvertingTheEnvelopeStartsEachExistingFilterFromRest) {
  // The filter state is set to 0.5 so that a reset to 0 can be seen.
  for (int n = 0; n < kVoiceCount; ++n) Voice(n).y1 = Voice(n).oldx = 0.5f;
  // Both directions are checked, and each pass first sets FADSR_Inv to the opposite value so that
  // the press must change it.
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    for (int n = 0; n < kVoiceCount; ++n) Voice(n).FADSR_Inv = !on;
    // y4 is set on every pass but checked only on voice 0.
    V00.y4 = 0.25f;
    PressButton("ADSR_Dir_Button", on);
    EXPECT_EQ(a_.Param[34], on ? 1 : 0);
    for (int n : {0, 1, 3}) {
      EXPECT_EQ(Voice(n).FADSR_Inv, on) << n;
      EXPECT_EQ(Voice(n).y1, 0.0f) << n;
      EXPECT_EQ(Voice(n).oldx, 0.0f) << n;
    }
    EXPECT_EQ(V00.y4, 0.0f);
    // Voice 2 is missing, so its flag and filter state keep what the loop gave them.
    EXPECT_EQ(V02.FADSR_Inv, !on);
    EXPECT_EQ(V02.y1, 0.5f);
  }
  // Parameter 34 alone marks the program as edited.
  ExpectEditedCheckAt(34, [&] { PressButton("ADSR_Dir_Button", true); });
}

}  // namespace
