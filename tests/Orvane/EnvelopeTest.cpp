// Envelope stages through the registered methods.
#include <gtest/gtest.h>

#include <cstdint>

#include "OrvanePlugin.h"

namespace {

using orvane_test::binding;
using orvane_test::unbound;

// Values passed for the OrvaneBoolean arguments, which switch tremolo or wah scaling and the
// filter's inverse mode.
constexpr OrvaneBoolean kOff = 0;
constexpr OrvaneBoolean kOn = 1;

// Per-voice amplitude state that the steps read and write through pointers; the dispatch test
// numbers the stages 0 idle, 1 attack, 2 decay, 3 sustain, 4 release and 5 the soften-steal fade.
struct AmpVoice {
  int32_t stage = 1;
  uint64_t envCount = 0;
  int32_t fStatus = 0;
  uint64_t fCounter = 0;
  float amp2 = 0.0f;
  float tremAmp = -1.0f;
};

TEST(Envelope, AttackRisesByTheCounterAndEndsExactlyAtItsTime) {
  AmpVoice v;
  // attack 10 ms at 44.1 samples per ms: the value is the counter over 441.
  for (uint64_t n = 0; n < 441; ++n) {
    const float value = binding().Env_Attack(44.1f, 1.0f, 10.0f, 0.0f, &v.stage, &v.envCount,
                                             &v.amp2, kOff, 1.0f, &v.tremAmp);
    // Before the increment the value is lev1 * envCount / (44.1 * 10); n = 220 gives 220 / 441,
    // about 0.4989.
    ASSERT_NEAR(value, static_cast<double>(n) / 441.0, 1e-6) << n;
    ASSERT_EQ(v.stage, 1);
    ASSERT_EQ(v.envCount, n + 1);
    ASSERT_EQ(v.tremAmp, value);
  }
  // Count 441 puts t at the full 10 ms: the step returns lev1 exactly, moves to stage 2 and resets
  // envCount, so the decay starts from t = 0.
  const float end = binding().Env_Attack(44.1f, 1.0f, 10.0f, 0.0f, &v.stage, &v.envCount, &v.amp2,
                                         kOff, 1.0f, &v.tremAmp);
  EXPECT_EQ(end, 1.0f);
  EXPECT_EQ(v.stage, 2);
  EXPECT_EQ(v.envCount, 0u);
}

TEST(Envelope, EarlyAttackSetsTheOutputGainDirectly) {
  AmpVoice v;
  v.amp2 = -5.0f;
  // InitAttack 2 ms at 10 samples per ms: amp2 follows through t = 2.
  for (int n = 0; n <= 20; ++n) {
    const float value = binding().Env_Attack(10.0f, 1.0f, 10.0f, 2.0f, &v.stage, &v.envCount,
                                             &v.amp2, kOff, 1.0f, &v.tremAmp);
    // Counts 0 through 20 are 0 to 2 ms, the boundary included, and each copies the returned value
    // into amp2.
    ASSERT_EQ(v.amp2, value) << n;
  }
  // Reset to -5 before count 21, which is 2.1 ms, so the unchanged value shows that past
  // InitAttack the step leaves amp2 alone.
  v.amp2 = -5.0f;
  binding().Env_Attack(10.0f, 1.0f, 10.0f, 2.0f, &v.stage, &v.envCount, &v.amp2, kOff, 1.0f,
                       &v.tremAmp);
  EXPECT_EQ(v.amp2, -5.0f);
}

TEST(Envelope, TremoloScalesAndCapsTheGainTarget) {
  struct Case {
    float lev1;
    float expectedTrem;
  };
  // An attack of 0 ms yields lev1 at once.
  for (const Case c : {Case{0.8f, 1.0f}, Case{0.5f, 0.75f}, Case{-0.4f, -0.6f}}) {
    AmpVoice v;
    const float value = binding().Env_Attack(44.1f, c.lev1, 0.0f, 0.0f, &v.stage, &v.envCount,
                                             &v.amp2, kOn, 1.5f, &v.tremAmp);
    EXPECT_EQ(value, c.lev1);
    EXPECT_FLOAT_EQ(v.tremAmp, c.expectedTrem) << c.lev1;
  }
}

TEST(Envelope, DecayFallsToSustainAndMovesToStageThree) {
  AmpVoice v;
  v.stage = 2;
  // decay 1 ms at 4 samples per ms, sustain 0.5.
  const float expected[] = {1.0f, 0.875f, 0.75f, 0.625f};
  for (float e : expected) {
    EXPECT_FLOAT_EQ(
        binding().Env_Decay(4.0f, 1.0f, 1.0f, 0.5f, &v.stage, &v.envCount, kOff, 1.0f, &v.tremAmp),
        e);
    EXPECT_EQ(v.stage, 2);
  }
  // Count 4, t = 1, returns the sustain target exactly, moves to stage 3 and resets envCount.
  EXPECT_EQ(
      binding().Env_Decay(4.0f, 1.0f, 1.0f, 0.5f, &v.stage, &v.envCount, kOff, 1.0f, &v.tremAmp),
      0.5f);
  EXPECT_EQ(v.stage, 3);
  EXPECT_EQ(v.envCount, 0u);

  // With sustain 1 the value stays at lev1 and the stage still moves on.
  AmpVoice flat;
  flat.stage = 2;
  // lev1 0.7 with sustain 1 holds at 0.7, so the decay target is lev1 times sustain, not sustain
  // alone; the fifth call still ends the decay.
  for (int n = 0; n < 4; ++n)
    EXPECT_EQ(binding().Env_Decay(4.0f, 0.7f, 1.0f, 1.0f, &flat.stage, &flat.envCount, kOff, 1.0f,
                                  &flat.tremAmp),
              0.7f);
  binding().Env_Decay(4.0f, 0.7f, 1.0f, 1.0f, &flat.stage, &flat.envCount, kOff, 1.0f,
                      &flat.tremAmp);
  EXPECT_EQ(flat.stage, 3);
}

TEST(Envelope, ReleaseWaitsForTheGainToFadeBeforeTheVoiceEnds) {
  AmpVoice v;
  v.stage = 4;
  v.fStatus = 4;
  v.fCounter = 77;
  v.amp2 = 0.5f;
  // release 1 ms at 4 samples per ms from 0.8.
  EXPECT_FLOAT_EQ(binding().Env_Release(4.0f, 1.0f, 0.8f, &v.stage, &v.envCount, &v.fStatus,
                                        &v.fCounter, &v.amp2, kOff, 1.0f, &v.tremAmp),
                  0.8f);
  // Each sample falls 0.8 / 4 = 0.2: 0.8 at t = 0, then 0.6 at t = 0.25.
  EXPECT_FLOAT_EQ(binding().Env_Release(4.0f, 1.0f, 0.8f, &v.stage, &v.envCount, &v.fStatus,
                                        &v.fCounter, &v.amp2, kOff, 1.0f, &v.tremAmp),
                  0.6f);
  v.envCount = 4;  // t = 1: the ramp is over
  // Past the ramp the step returns 0 but holds stage 4 while amp2, here 0.5, is above the
  // threshold, and envCount keeps counting from 4 to 7.
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(binding().Env_Release(4.0f, 1.0f, 0.8f, &v.stage, &v.envCount, &v.fStatus,
                                    &v.fCounter, &v.amp2, kOff, 1.0f, &v.tremAmp),
              0.0f);
    EXPECT_EQ(v.stage, 4);
  }
  EXPECT_EQ(v.envCount, 7u);
  v.amp2 = 0.001f;  // at most 0.001, compared in 64-bit (0.001f is just above 0.001)
  binding().Env_Release(4.0f, 1.0f, 0.8f, &v.stage, &v.envCount, &v.fStatus, &v.fCounter, &v.amp2,
                        kOff, 1.0f, &v.tremAmp);
  EXPECT_EQ(v.stage, 4);
  // 0.0009 is under the threshold: the voice ends with stage, fStatus, fCounter, amp2 and tremAmp
  // at 0, and envCount comes out as 1.
  v.amp2 = 0.0009f;
  binding().Env_Release(4.0f, 1.0f, 0.8f, &v.stage, &v.envCount, &v.fStatus, &v.fCounter, &v.amp2,
                        kOff, 1.0f, &v.tremAmp);
  EXPECT_EQ(v.stage, 0);
  EXPECT_EQ(v.fStatus, 0);
  EXPECT_EQ(v.fCounter, 0u);
  EXPECT_EQ(v.amp2, 0.0f);
  EXPECT_EQ(v.envCount, 1u);
  EXPECT_EQ(v.tremAmp, 0.0f);

  // A release level of 0 skips the ramp.
  AmpVoice silent;
  silent.stage = 4;
  // With release 100 ms and level 0 the first call already returns 0 and ends the voice; amp2 here
  // starts at 0.
  EXPECT_EQ(
      binding().Env_Release(4.0f, 100.0f, 0.0f, &silent.stage, &silent.envCount, &silent.fStatus,
                            &silent.fCounter, &silent.amp2, kOff, 1.0f, &silent.tremAmp),
      0.0f);
  EXPECT_EQ(silent.stage, 0);
}

TEST(Envelope, SoftenStealFadesThenRestartsTheNote) {
  AmpVoice v;
  v.stage = 5;
  v.fStatus = 3;
  v.fCounter = 99;
  double phases[3] = {1.0, 2.0, 3.0};
  // fade 1 ms at 4 samples per ms from 0.8; the boundary sample t = 1 still fades.
  const float expected[] = {0.8f, 0.6f, 0.4f, 0.2f, 0.0f};
  // Each sample falls 0.8 / 4 = 0.2, the returned value is copied into amp2, and the stage stays 5
  // through count 4.
  for (float e : expected) {
    const float value = binding().Env_SoftenSteal(4.0f, 1.0f, 0.8f, &v.stage, &v.envCount,
                                                  &v.fStatus, &v.fCounter, &v.amp2, kOff, 1.0f,
                                                  &v.tremAmp, &phases[0], &phases[1], &phases[2]);
    EXPECT_NEAR(value, e, 1e-7);
    EXPECT_EQ(v.amp2, value);
    EXPECT_EQ(v.stage, 5);
  }
  // Count 5 is past the fade: the step returns 0, zeroes the three phases, sends the stage back to
  // 1 for a new attack, sets fStatus to 1 and fCounter to 0, and leaves envCount at 1.
  const float end = binding().Env_SoftenSteal(4.0f, 1.0f, 0.8f, &v.stage, &v.envCount, &v.fStatus,
                                              &v.fCounter, &v.amp2, kOff, 1.0f, &v.tremAmp,
                                              &phases[0], &phases[1], &phases[2]);
  EXPECT_EQ(end, 0.0f);
  EXPECT_EQ(v.stage, 1);
  EXPECT_EQ(phases[0], 0.0);
  EXPECT_EQ(phases[1], 0.0);
  EXPECT_EQ(phases[2], 0.0);
  EXPECT_EQ(v.fStatus, 1);
  EXPECT_EQ(v.fCounter, 0u);
  EXPECT_EQ(v.envCount, 1u);
}

// Per-voice filter envelope state; cut2 and wahCut start at -1 so any write into them shows.
struct FilterVoice {
  int32_t state = 1;
  uint64_t envCount = 0;
  float cut2 = -1.0f;
  float wahCut = -1.0f;
};

TEST(FilterEnvelope, AttackInBothModes) {
  struct Case {
    OrvaneBoolean inverse;
    float first, second, end;
  };
  // attack 1 ms at 2 samples per ms from minCutoff 0.1 to c1 0.5 (or back).
  for (const Case c : {Case{kOff, 0.1f, 0.3f, 0.5f}, Case{kOn, 0.5f, 0.3f, 0.1f}}) {
    FilterVoice f;
    EXPECT_FLOAT_EQ(binding().Filter_Env_Attack(2.0f, c.inverse, 1.0f, 0.0f, 0.5f, 0.1f, &f.state,
                                                &f.envCount, &f.cut2, kOff, 1.0f, 1.0f, &f.wahCut),
                    c.first);
    EXPECT_EQ(f.cut2, c.first);  // t = 0 is within InitAttack 0
    EXPECT_FLOAT_EQ(binding().Filter_Env_Attack(2.0f, c.inverse, 1.0f, 0.0f, 0.5f, 0.1f, &f.state,
                                                &f.envCount, &f.cut2, kOff, 1.0f, 1.0f, &f.wahCut),
                    c.second);
    EXPECT_EQ(f.cut2, c.first);
    EXPECT_EQ(f.state, 1);
    EXPECT_EQ(binding().Filter_Env_Attack(2.0f, c.inverse, 1.0f, 0.0f, 0.5f, 0.1f, &f.state,
                                          &f.envCount, &f.cut2, kOff, 1.0f, 1.0f, &f.wahCut),
              c.end);
    EXPECT_EQ(f.state, 2);
    EXPECT_EQ(f.envCount, 0u);
    EXPECT_EQ(f.wahCut, c.end);
  }
}

TEST(FilterEnvelope, InverseDecayRisesFromMinCutoffToSustain) {
  FilterVoice f;
  f.state = 2;
  const float values[] = {0.1f, 0.15f};  // (0.5 * 0.4 - 0.1) * t / 1 + 0.1 at t = 0, 0.5
  for (float e : values)
    EXPECT_FLOAT_EQ(binding().Filter_Env_Decay(2.0f, kOn, 1.0f, 0.4f, 0.5f, 0.1f, &f.state,
                                               &f.envCount, kOff, 1.0f, 1.0f, &f.wahCut),
                    e);
  // At t = 1 the step returns c1 * sustain, 0.2, and moves to state 3.
  EXPECT_FLOAT_EQ(binding().Filter_Env_Decay(2.0f, kOn, 1.0f, 0.4f, 0.5f, 0.1f, &f.state,
                                             &f.envCount, kOff, 1.0f, 1.0f, &f.wahCut),
                  0.2f);
  EXPECT_EQ(f.state, 3);
}

TEST(FilterEnvelope, NormalReleaseFallsToBaseCutoff) {
  FilterVoice f;
  f.cut2 = 0.3f;
  f.wahCut = 0.3f;
  // release 1 ms at 4 samples per ms from 0.3 toward minCutoff 0.1, base 0.001.
  const float expected[] = {0.301f, 0.251f, 0.201f, 0.151f};
  for (float e : expected) {
    const float value =
        binding().Filter_Env_Release(4.0f, kOff, 1.0f, 0.3f, 0.5f, 0.1f, 0.001f, &f.envCount,
                                     &f.cut2, kOff, 1.0f, 1.0f, &f.wahCut);
    EXPECT_FLOAT_EQ(value, e);
    EXPECT_EQ(f.wahCut, value);
  }
  // At count 4, t = 1, the output is the base alone, and envCount still counts on to 5.
  EXPECT_EQ(binding().Filter_Env_Release(4.0f, kOff, 1.0f, 0.3f, 0.5f, 0.1f, 0.001f, &f.envCount,
                                         &f.cut2, kOff, 1.0f, 1.0f, &f.wahCut),
            0.001f);
  EXPECT_EQ(f.envCount, 5u);
  EXPECT_EQ(f.cut2, 0.3f);  // still far from its target: no snap

  // Once the smoothed cutoff is close, it snaps to the target held on entry.
  f.cut2 = 0.0015f;
  EXPECT_EQ(binding().Filter_Env_Release(4.0f, kOff, 1.0f, 0.3f, 0.5f, 0.1f, 0.001f, &f.envCount,
                                         &f.cut2, kOff, 1.0f, 1.0f, &f.wahCut),
            0.001f);
  EXPECT_EQ(f.cut2, 0.001f);

  // Inverse mode rises to c1 and stays there.
  FilterVoice inv;
  // Inverse mode starts at releaseLev 0.2 with no base added, and at t = 1 returns c1, 0.6.
  EXPECT_FLOAT_EQ(
      binding().Filter_Env_Release(4.0f, kOn, 1.0f, 0.2f, 0.6f, 0.1f, 0.001f, &inv.envCount,
                                   &inv.cut2, kOff, 1.0f, 1.0f, &inv.wahCut),
      0.2f);
  inv.envCount = 4;
  EXPECT_EQ(binding().Filter_Env_Release(4.0f, kOn, 1.0f, 0.2f, 0.6f, 0.1f, 0.001f, &inv.envCount,
                                         &inv.cut2, kOff, 1.0f, 1.0f, &inv.wahCut),
            0.6f);
}

TEST(FilterEnvelope, WahCapsAtMaxButHasNoFloor) {
  FilterVoice f;
  f.state = 3;
  // Decay of 0 ms yields c1 * sustain = 0.4 at once.
  binding().Filter_Env_Decay(2.0f, kOff, 0.0f, 1.0f, 0.4f, 0.1f, &f.state, &f.envCount, kOn, 2.0f,
                             0.5f, &f.wahCut);
  EXPECT_EQ(f.wahCut, 0.5f);
  binding().Filter_Env_Decay(2.0f, kOff, 0.0f, 1.0f, 0.4f, 0.1f, &f.state, &f.envCount, kOn, 0.01f,
                             0.5f, &f.wahCut);
  EXPECT_FLOAT_EQ(f.wahCut, 0.004f);  // below any base cutoff
}

TEST(FilterEnvelope, SoftenStealFollowsTheFadeInBothModes) {
  const auto& steal = unbound().Filter_Env_SoftenSteal;
  // The fade follows the release line over 2 samples: 0.3 - 0.2 * t + 0.001 gives 0.301, then
  // 0.201, then 0.101 at t = 1, which is still on the fade.
  FilterVoice f;
  // Normal: from releaseLev 0.3 toward minCutoff 0.1 over 1 ms at 2 per ms, base 0.001.
  EXPECT_FLOAT_EQ(steal(2.0f, kOff, 1.0f, 0.3f, 0.5f, 0.1f, 0.001f, &f.envCount, &f.cut2, kOff,
                        1.0f, 1.0f, &f.wahCut),
                  0.301f);
  EXPECT_FLOAT_EQ(f.cut2, 0.301f);
  EXPECT_FLOAT_EQ(steal(2.0f, kOff, 1.0f, 0.3f, 0.5f, 0.1f, 0.001f, &f.envCount, &f.cut2, kOff,
                        1.0f, 1.0f, &f.wahCut),
                  0.201f);
  EXPECT_FLOAT_EQ(steal(2.0f, kOff, 1.0f, 0.3f, 0.5f, 0.1f, 0.001f, &f.envCount, &f.cut2, kOff,
                        1.0f, 1.0f, &f.wahCut),
                  0.101f);  // t = 1 still belongs to the fade
  // Count 3 is past the fade: the step returns the base 0.001, counts envCount to 4 and leaves
  // cut2, set to 7 as a marker, unchanged.
  f.cut2 = 7.0f;
  EXPECT_EQ(steal(2.0f, kOff, 1.0f, 0.3f, 0.5f, 0.1f, 0.001f, &f.envCount, &f.cut2, kOff, 1.0f,
                  1.0f, &f.wahCut),
            0.001f);
  EXPECT_EQ(f.cut2, 7.0f);
  EXPECT_EQ(f.envCount, 4u);

  FilterVoice inv;
  // Inverse runs from releaseLev 0.2 toward c1 0.6: 0.2 + 0.4 * 0.5 = 0.4 at t = 0.5, and count 3
  // returns c1.
  EXPECT_FLOAT_EQ(steal(2.0f, kOn, 1.0f, 0.2f, 0.6f, 0.1f, 0.001f, &inv.envCount, &inv.cut2, kOff,
                        1.0f, 1.0f, &inv.wahCut),
                  0.2f);
  EXPECT_FLOAT_EQ(steal(2.0f, kOn, 1.0f, 0.2f, 0.6f, 0.1f, 0.001f, &inv.envCount, &inv.cut2, kOff,
                        1.0f, 1.0f, &inv.wahCut),
                  0.4f);
  inv.envCount = 3;
  EXPECT_EQ(steal(2.0f, kOn, 1.0f, 0.2f, 0.6f, 0.1f, 0.001f, &inv.envCount, &inv.cut2, kOff, 1.0f,
                  1.0f, &inv.wahCut),
            0.6f);
}

TEST(EnvelopeDispatch, AmpAdsrPicksTheStepByStage) {
  const auto& adsr = unbound().Amp_ADSR_MkII;
  struct Case {
    int32_t stage;
    uint64_t counter;
    float expectedAmp;
    int32_t expectedStage;
  };
  // lev1 1, attack 1 ms, decay 1 ms, sustain 0.5, fade 1 ms, release 1 ms, releaseLev 0.8, SR 4.
  const Case cases[] = {
      {0, 0, 0.0f, 0},   // idle: 0, counter counts
      {1, 2, 0.5f, 1},   // attack at t = 0.5
      {2, 2, 0.75f, 2},  // decay at t = 0.5
      {3, 2, -9.0f, 3},  // sustain: nothing
      {4, 2, 0.4f, 4},   // release at t = 0.5
      {5, 2, 0.4f, 5},   // soften-steal fade at t = 0.5
      {5, 5, 0.0f, 1},   // fade over: restart
      {6, 2, -9.0f, 6},  // unknown stage: nothing
  };
  // A counter of 2 at SR 4 is t = 0.5: attack gives 1 * 0.5 = 0.5, decay 1 - 0.5 * 0.5 = 0.75, and
  // release and fade 0.8 * (1 - 0.5) = 0.4.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    AmpVoice v;
    v.stage = c.stage;
    v.envCount = c.counter;
    // amp2 0.5 keeps the release case above the threshold that ends the voice.
    v.amp2 = 0.5f;
    // Starts at -9 each round, so an expected -9 means the dispatcher wrote nothing for that
    // stage.
    float amp = -9.0f;
    adsr(&amp, 4.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.5f, 1.0f, 1.0f, 0.8f, &v.stage, &v.envCount,
         &v.fStatus, &v.fCounter, &v.amp2, kOff, 1.0f, &v.tremAmp);
    EXPECT_FLOAT_EQ(amp, c.expectedAmp);
    EXPECT_EQ(v.stage, c.expectedStage);
  }
  AmpVoice idle;
  idle.stage = 0;
  idle.envCount = 10;
  float amp = 1.0f;
  adsr(&amp, 4.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.5f, 1.0f, 1.0f, 0.8f, &idle.stage, &idle.envCount,
       &idle.fStatus, &idle.fCounter, &idle.amp2, kOff, 1.0f, &idle.tremAmp);
  EXPECT_EQ(idle.envCount, 11u);
  EXPECT_EQ(idle.tremAmp, 0.0f);
}

TEST(EnvelopeDispatch, FilterAdsrPicksTheStepByFilterStage) {
  const auto& adsr = unbound().Filter_ADSR;
  struct Case {
    int32_t state;
    float expectedCut;
  };
  // attack, decay, release 1 ms at SR 4; c1 0.5, min 0.1, base 0.001, sustain 0.5,
  // releaseLev 0.3, counter at t = 0.5.
  const Case cases[] = {{0, -9.0f}, {1, 0.3f}, {2, 0.375f}, {3, -9.0f}, {4, 0.201f}, {5, -9.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    FilterVoice f;
    f.state = c.state;
    f.envCount = 2;
    float cut = -9.0f;
    adsr(&cut, 4.0f, kOff, 1.0f, 0.0f, 1.0f, 0.5f, 1.0f, 0.3f, 0.5f, 0.1f, 0.001f, &f.state,
         &f.envCount, &f.cut2, kOff, 1.0f, 1.0f, &f.wahCut);
    EXPECT_FLOAT_EQ(cut, c.expectedCut);
  }
}

}  // namespace
