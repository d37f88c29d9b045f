// The inner audio loop, its output limiter and the frame writer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "OrvanePlugin.h"
#include "VoiceHarness.h"

namespace {

using orvane_test::binding;
using orvane_test::render;
using orvane_test::unbound;
using orvane_test::Voice;
using orvane_test::WaveTables;

// Clears the plug-in's limiter entries of voices 0 to 3, so last samples written by one test
// cannot narrow the output of the next.
void clearLimiter() {
  for (int32_t osc = 0; osc < 4; ++osc) binding().ClearLimiterEntry(osc);
}

// The loop, step by step, from the registered pieces it is made of. `table`
// stands for the limiter's entries of the four voices.
void referenceRender(Voice& v, float table[4], float* buffer, int32_t frames) {
  const auto& b = binding();
  const auto& u = unbound();
  // Write position in the interleaved stereo buffer; PopulateAudioBuffer advances it by one frame
  // (two floats) per call, as the frame test checks.
  int32_t dataStart = 0;
  for (int32_t i = 0; i < frames; ++i) {
    // Stage 3 has no case: a held sustain leaves amp and tremAmp as set before the call. Idle
    // keeps counting EnvCount, which is why a release that ends inside a buffer leaves EnvCount at
    // the number of idle samples after it.
    switch (v.stage) {
      case 0:
        v.amp = 0.0f;
        ++v.EnvCount;
        v.tremAmp = 0.0f;
        break;
      case 1:
        v.amp = b.Env_Attack(v.SR, v.Amplitude, v.attack, v.InitAttack, &v.stage, &v.EnvCount,
                             &v.amp2, v.LFO_Tremolo, v.LFO_Mod, &v.tremAmp);
        break;
      case 2:
        v.amp = b.Env_Decay(v.SR, v.Amplitude, v.decay, v.sustain, &v.stage, &v.EnvCount,
                            v.LFO_Tremolo, v.LFO_Mod, &v.tremAmp);
        break;
      case 4:
        v.amp = b.Env_Release(v.SR, v.release, v.releaseLev, &v.stage, &v.EnvCount, &v.FStatus,
                              &v.FCounter, &v.amp2, v.LFO_Tremolo, v.LFO_Mod, &v.tremAmp);
        break;
      // The steal fade is linear from releaseLev to 0 over softRelease milliseconds, t being
      // EnvCount divided by SR. With SR 48 and softRelease 1, EnvCount 48 gives t exactly 1, still
      // a fade sample (value 0); EnvCount 49 restarts the note.
      case 5: {
        // Taken before the filter envelope runs, so a restart seeds cut2 from the cutoff held at
        // the start of this sample.
        const float cutAtStart = v.cut;
        const float t = static_cast<float>(v.EnvCount) / v.SR;
        float value;
        // A releaseLev of 0 or below skips the fade and restarts at once.
        if (v.softRelease >= t && v.releaseLev > 0.0f) {
          value = (1.0f - t / v.softRelease) * v.releaseLev;
          if (value < 0.0f) value = 0.0f;
          v.amp2 = value;
        } else {
          // Setting FStatus 1 and FCounter 0 before the filter switch makes the filter attack run
          // from 0 in this same sample, and the reset phases make the oscillators read at phase 0;
          // the restart sample itself has gain 0.
          v.stage = 1;
          v.phase[0] = v.phase[1] = v.phase[2] = 0.0;
          v.Rphase = 0.0;
          v.EnvCount = 0;
          v.cut2 = cutAtStart;
          v.FStatus = 1;
          v.FCounter = 0;
          value = 0.0f;
        }
        // Counted after either branch, so EnvCount is 1 after a restart sample, and the next
        // attack sample sees t = 1/SR.
        ++v.EnvCount;
        // Tremolo only caps the product at 1 from above.
        if (v.LFO_Tremolo) {
          const float moved = value * v.LFO_Mod;
          v.tremAmp = moved > 1.0f ? 1.0f : moved;
        } else {
          v.tremAmp = value;
        }
        v.amp = value;
        break;
      }
      default:
        break;
    }
    // FStatus 0 and 3 run no filter step: the cutoff stays as set before the call.
    switch (v.FStatus) {
      case 1:
        v.cut = b.Filter_Env_Attack(v.SR, v.inverse, v.Fattack, v.InitAttack, v.c1, v.minCutoff,
                                    &v.FStatus, &v.FCounter, &v.cut2, v.LFO_Wah, v.LFO_Mod,
                                    v.maxWahCut, &v.wahCut);
        break;
      case 2:
        v.cut =
            b.Filter_Env_Decay(v.SR, v.inverse, v.Fdecay, v.Fsustain, v.c1, v.minCutoff, &v.FStatus,
                               &v.FCounter, v.LFO_Wah, v.LFO_Mod, v.maxWahCut, &v.wahCut);
        break;
      case 4:
        v.cut = b.Filter_Env_Release(v.SR, v.inverse, v.Frelease, v.FreleaseLev, v.c1, v.minCutoff,
                                     v.baseCutoff, &v.FCounter, &v.cut2, v.LFO_Wah, v.LFO_Mod,
                                     v.maxWahCut, &v.wahCut);
        break;
      default:
        break;
    }
    float s[3];
    for (int n = 0; n < 3; ++n)
      s[n] = b.WaveformGetSample(v.waveTrain, v.squareWave, v.halfCycle, v.phase[n], v.Wave[n],
                                 v.Lev[n], v.SubLev[n], v.SubOct[n]);
    // This exact order of the float additions is what the loop under test must match bit for bit,
    // since float addition is not associative.
    float sum = (s[0] + s[1]) + s[2];
    // In double this is sum times (1 + (c - 1) * Rdepth): Rdepth 1 gives sum * c, Rdepth 0.5
    // halves the dip. Only the sign of Rmode is tested here; the ring phase advances below
    // whatever Rmode is.
    if (v.Rmode > 0 && v.Rdepth > 0.0) {
      const float c = static_cast<float>(std::cos(v.Rphase));
      sum = static_cast<float>(sum + static_cast<double>(c - 1.0f) * (v.Rdepth * sum));
    }
    // Coefficients are recomputed from cut2 on every sample, so any caching in the plug-in's loop
    // must give the same bits.
    b.LP4_Calc(v.cut2, v.reso, &v.p, &v.k, &v.r);
    const float f = b.LP4_Process(sum, v.p, v.k, v.r, v.sat, v.wshp, &v.y1, &v.y2, &v.y3, &v.y4,
                                  &v.oldx, &v.oldy1, &v.oldy2, &v.oldy3);
    // The filter output is scaled by the smoothed gain amp2, not by amp.
    float out = f * v.amp2;
    float others = 0.0f;
    // Headroom is 1 minus the magnitude of the other voices' last samples. Others of 0.1, 0.1, 0.1
    // leave 0.7, so 0.9 becomes 0.7. If the others sum to -1.2, h is -0.2 and the output is forced
    // to 0.
    for (int n = 0; n < 4; ++n)
      if (n != v.osc) others += table[n];
    const float h = 1.0f - std::fabs(others);
    if (std::fabs(out) > h && h > 0.0f)
      out = out > 0.0f ? h : -h;
    else if (h <= 0.0f)
      out = 0.0f;
    // osc indexes the four-entry table, so it must lie in 0 to 3.
    table[v.osc] = out;
    // The frame is written with the pan before this call's pan smoothing.
    u.PopulateAudioBuffer(buffer, &dataStart, out, &v.pan, v.stereoPan);
    u.OSC_Update_All(&v.phase[0], &v.phase[1], &v.phase[2], v.freq[0], v.freq[1], v.freq[2],
                     &v.freq2[0], &v.freq2[1], &v.freq2[2], &v.freq3[0], &v.freq3[1], &v.freq3[2],
                     v.bendFreq[0], v.bendFreq[1], v.bendFreq[2], v.glide1, v.glide2, v.MonoMode);
    // The ring phase moves by the rate before the rate converges; the glide test mirrors this
    // order.
    v.Rphase = v.Rphase + v.Rfreq;
    v.Rfreq = u.ConvergeDouble(v.actualRfreq, v.Rfreq);
    // Convergence is skipped when the values already match, so a held gain or cutoff keeps its
    // exact bits instead of being rewritten each sample.
    if (v.amp2 != v.tremAmp) v.amp2 = static_cast<float>(u.ConvergeDouble(v.tremAmp, v.amp2));
    if (v.cut2 != v.wahCut) v.cut2 = static_cast<float>(u.ConvergeDouble(v.wahCut, v.cut2));
  }
}

// Both sides start from byte copies and a cleared limiter, matching the zeroed local table;
// buffers are filled with -7 so an unwritten sample shows up as a difference.
void expectSameAsReference(const Voice& start, int32_t frames) {
  // Copied byte for byte, padding included, so the states compare with memcmp.
  Voice loop(start), model(start);
  std::memcpy(static_cast<void*>(&loop), &start, sizeof(Voice));
  std::memcpy(static_cast<void*>(&model), &start, sizeof(Voice));
  std::vector<float> loopBuffer(2 * frames, -7.0f), modelBuffer(2 * frames, -7.0f);
  float table[4] = {0, 0, 0, 0};
  clearLimiter();
  render(loop, loopBuffer.data(), frames);
  referenceRender(model, table, modelBuffer.data(), frames);
  // memcmp compares bits, so a +0 against -0 or differing NaN bits count as failures.
  for (int32_t i = 0; i < 2 * frames; ++i)
    ASSERT_EQ(std::memcmp(&loopBuffer[i], &modelBuffer[i], sizeof(float)), 0)
        << "float " << i << ": " << loopBuffer[i] << " vs " << modelBuffer[i];
  EXPECT_EQ(std::memcmp(&loop, &model, sizeof(Voice)), 0);
}

TEST(InnerLoop, AttackIntoSustainWithEverythingOn) {
  WaveTables tables;
  Voice v(tables);
  v.osc = 2;
  v.stage = 1;
  v.attack = 3.0f;
  v.decay = 4.0f;
  v.sustain = 0.6f;
  v.FStatus = 1;
  v.Fattack = 2.0f;
  v.Fdecay = 3.0f;
  v.LFO_Tremolo = 1;
  v.LFO_Wah = 1;
  v.LFO_Mod = 1.2f;
  v.Wave[0] = 0;
  v.Wave[1] = -1;
  v.Wave[2] = -2;
  v.SubLev[0] = 0.3f;
  v.SubLev[1] = 0.2f;
  v.SubOct[1] = 4;
  v.Lev[2] = 0.4f;
  for (int n = 0; n < 3; ++n) {
    v.freq[n] = 0.05 + 0.011 * n;
    v.freq2[n] = 0.04;
    v.freq3[n] = 0.045;
    v.bendFreq[n] = static_cast<float>(0.052 + 0.01 * n);
  }
  v.MonoMode = 1;
  v.glide1 = 0.01f;
  v.glide2 = 0.99f;
  v.Rmode = 1;
  v.Rdepth = 0.6;
  v.Rfreq = 0.03;
  v.actualRfreq = 0.04;
  v.reso = 0.7f;
  v.sat = 0.5f;
  v.pan = 0.3f;
  v.stereoPan = 0.8f;
  expectSameAsReference(v, 1024);
}

TEST(InnerLoop, InverseReleaseToIdle) {
  WaveTables tables;
  Voice v(tables);
  v.stage = 4;
  v.release = 5.0f;
  v.releaseLev = 0.6f;
  v.amp2 = 0.6f;
  v.FStatus = 4;
  v.inverse = 1;
  v.Frelease = 5.0f;
  v.FreleaseLev = 0.25f;
  v.Wave[0] = -3;
  v.Wave[1] = 512;
  v.freq3[0] = v.freq[0] = 0.03;
  v.freq3[1] = v.freq[1] = 0.07;
  v.bendFreq[0] = 0.03f;
  v.bendFreq[1] = 0.071f;
  v.reso = 0.3f;
  expectSameAsReference(v, 8192);
}

TEST(InnerLoop, SoftenStealIntoAttack) {
  WaveTables tables;
  Voice v(tables);
  v.osc = 3;
  v.stage = 5;
  v.softRelease = 1.0f;
  v.releaseLev = 0.4f;
  v.amp2 = 0.4f;
  v.FStatus = 3;
  v.cut = 0.25f;
  v.Wave[0] = 0;
  v.Wave[2] = -1;
  for (int n = 0; n < 3; ++n) v.phase[n] = 10.0 + n;
  v.freq3[0] = v.freq3[2] = 0.02;
  v.bendFreq[0] = v.bendFreq[2] = 0.02f;
  v.Rmode = 1;
  v.Rdepth = 1.0;
  v.Rphase = 7.0;
  v.Rfreq = v.actualRfreq = 0.01;
  expectSameAsReference(v, 512);
}

// Zero and negative frame counts must write nothing and change no state.
TEST(InnerLoop, ZeroFramesChangeNothing) {
  WaveTables tables;
  Voice v(tables);
  v.stage = 1;
  v.Wave[0] = -1;
  v.freq3[0] = 0.1;
  Voice before(v);
  std::memcpy(static_cast<void*>(&before), &v, sizeof(Voice));
  float buffer[4] = {-7, -7, -7, -7};
  render(v, buffer, 0);
  render(v, buffer, -3);
  EXPECT_EQ(std::memcmp(&before, &v, sizeof(Voice)), 0);
  for (float x : buffer) EXPECT_EQ(x, -7.0f);
}

// With no stage step in sustain and amp2 equal to tremAmp, the gain is never reconverged.
TEST(InnerLoop, AHeldSustainLeavesTheGainBitForBit) {
  WaveTables tables;
  Voice v(tables);
  v.stage = 3;
  v.amp2 = v.tremAmp = 0.123456789f;
  v.Wave[0] = -1;
  v.freq3[0] = v.freq[0] = 0.05;
  v.bendFreq[0] = 0.05f;
  std::vector<float> buffer(2 * 256);
  render(v, buffer.data(), 256);
  EXPECT_EQ(v.amp2, 0.123456789f);
  EXPECT_EQ(v.stage, 3);
}

// Makes voice `osc` write exactly `value` as its last sample (the filter at
// cutoff 0 holds a last section of -5 or 5, which the hard limit turns into
// exactly 1 or -1), unless the limiter narrows it. Returns what it wrote.
float writeLast(int32_t osc, float value, int32_t frames = 1) {
  // frames must be at least 1, since the last frame is read at 2 * (frames - 1); pan 0 puts the
  // whole sample in the left channel returned here.
  WaveTables tables;
  Voice v(tables);
  v.osc = osc;
  v.cut2 = v.wahCut = 0.0f;
  v.y4 = value >= 0.0f ? -5.0f : 5.0f;
  v.amp2 = v.tremAmp = std::fabs(value);
  v.pan = v.stereoPan = 0.0f;
  std::vector<float> buffer(2 * frames);
  render(v, buffer.data(), frames);
  return buffer[2 * (frames - 1)];
}

TEST(Limiter, KeepsEachVoiceWithinTheOthersHeadroom) {
  clearLimiter();
  EXPECT_EQ(writeLast(1, 0.1f), 0.1f);
  EXPECT_EQ(writeLast(2, 0.1f), 0.1f);
  EXPECT_EQ(writeLast(3, 0.1f), 0.1f);
  const float headroom = 1.0f - std::fabs(0.1f + 0.1f + 0.1f);
  EXPECT_FLOAT_EQ(headroom, 0.7f);
  // The expected headroom is summed in the same order as the limiter sums voices 1, 2 and 3 for
  // voice 0, so exact equality holds.
  EXPECT_EQ(writeLast(0, 0.9f), headroom);
  EXPECT_EQ(writeLast(0, -0.9f), -headroom);
  EXPECT_EQ(writeLast(0, 0.5f), 0.5f);

  // The other voices' last samples summing to -1.2 (reached by a voice that
  // was limited to 0 after the others moved) leave no headroom at all.
  clearLimiter();
  EXPECT_EQ(writeLast(1, -0.2f), -0.2f);
  EXPECT_EQ(writeLast(2, 0.2f), 0.2f);
  EXPECT_EQ(writeLast(3, -1.0f), -1.0f);
  // Voice 2 now sees 0 + -0.2 + -1.0 = -1.2 from the others: no headroom, so it writes 0.
  EXPECT_EQ(writeLast(2, 0.2f), 0.0f);
  WaveTables tables;
  Voice v(tables);
  v.stage = 3;
  v.amp2 = v.tremAmp = 0.9f;
  v.Wave[0] = -1;
  v.freq3[0] = 0.05;
  std::vector<float> buffer(2 * 128, -7.0f);
  // With the remaining entries leaving no headroom, every sample of a sustained voice comes out 0
  // in both channels.
  render(v, buffer.data(), 128);
  for (float x : buffer) ASSERT_EQ(x, 0.0f);
  clearLimiter();
}

TEST(Limiter, ClearingASilencedVoiceGivesTheHeadroomBack) {
  clearLimiter();
  // Voice 3 is silenced from outside right after writing 0.6.
  EXPECT_EQ(writeLast(3, 0.6f), 0.6f);
  EXPECT_EQ(writeLast(0, 0.9f), 1.0f - 0.6f);
  // Writing 0 resets voice 0's own entry, so it does not narrow voice 1 next.
  writeLast(0, 0.0f);
  EXPECT_EQ(writeLast(1, -0.9f), -(1.0f - 0.6f));
  writeLast(1, 0.0f);
  binding().ClearLimiterEntry(3);
  EXPECT_EQ(writeLast(0, 0.9f), 0.9f);

  // Stale entries summing past 1 mute a single new note until cleared.
  clearLimiter();
  writeLast(1, -0.2f);
  writeLast(2, 0.2f);
  writeLast(3, -1.0f);
  writeLast(2, 0.2f);
  // The stale entries never change, so the note stays muted for a whole 64-frame buffer, not just
  // its first sample.
  EXPECT_EQ(writeLast(0, 0.9f, 64), 0.0f);
  for (int32_t osc = 1; osc < 4; ++osc) binding().ClearLimiterEntry(osc);
  EXPECT_EQ(writeLast(0, 0.9f), 0.9f);

  // Voice numbers outside 0..3 are ignored.
  binding().ClearLimiterEntry(-1);
  binding().ClearLimiterEntry(4);
  // Voice 0's entry of 0.9 still leaves voice 1 only 0.1, showing the out-of-range clears touched
  // nothing.
  EXPECT_EQ(writeLast(1, 0.9f), 1.0f - 0.9f);  // voice 0's entry is still there
  clearLimiter();
}

TEST(Frame, LinearPanLaw) {
  clearLimiter();
  WaveTables tables;
  Voice v(tables);
  v.cut2 = v.wahCut = 0.0f;
  v.y4 = -5.0f;
  v.amp2 = v.tremAmp = 0.8f;
  v.pan = 0.25f;
  v.stereoPan = 1.0f;
  float frame[2];
  render(v, frame, 1);
  // Linear law: left is out * (1 - pan) and right is out * pan; 0.8 at pan 0.25 gives 0.6 and 0.2.
  // Pan then moves 0.001 of the way toward stereoPan.
  EXPECT_FLOAT_EQ(frame[0], 0.6f);
  EXPECT_FLOAT_EQ(frame[1], 0.2f);
  EXPECT_EQ(v.pan, static_cast<float>(1.0 * 0.001 + 0.25 * 0.999));
  clearLimiter();

  float out[6] = {0, 0, 0, 0, 0, 0};
  // Starting at float 2 writes the second frame only; its neighbours stay 0 and the position ends
  // at 4.
  int32_t dataStart = 2;
  float pan = 0.25f;
  unbound().PopulateAudioBuffer(out, &dataStart, 0.8f, &pan, 1.0f);
  EXPECT_EQ(out[2], 0.8f - 0.8f * 0.25f);
  EXPECT_EQ(out[3], 0.8f * 0.25f);
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_EQ(out[4], 0.0f);
  EXPECT_EQ(dataStart, 4);
  EXPECT_EQ(pan, static_cast<float>(1.0 * 0.001 + 0.25 * 0.999));
}

TEST(InnerLoop, AReleaseEndingInsideTheBufferSilencesTheRest) {
  clearLimiter();
  WaveTables tables;
  Voice v(tables);
  v.stage = 4;
  v.EnvCount = 100000;  // the ramp is long over
  v.releaseLev = 0.5f;
  v.amp2 = 0.0015f;
  v.FStatus = 4;
  v.FCounter = 100000;
  v.Wave[0] = -3;  // a steady +0.76 into the filter
  const int32_t frames = 512;
  std::vector<float> buffer(2 * frames, -7.0f);
  render(v, buffer.data(), frames);

  // The sample on which the smoothed gain is at most 0.001 ends the voice.
  int32_t end = 0;
  // The gain falls by a factor of 0.999 per sample toward 0, so from 0.0015 it takes about 406
  // samples to reach 0.001, well inside 512 frames.
  for (float gain = 0.0015f; static_cast<double>(gain) > 0.001; ++end)
    gain = static_cast<float>(static_cast<double>(gain) * 0.999);
  ASSERT_LT(end, frames);
  for (int32_t i = 0; i < end; ++i) ASSERT_NE(buffer[2 * i], 0.0f) << i;
  for (int32_t i = end; i < frames; ++i) {
    ASSERT_EQ(buffer[2 * i], 0.0f) << i;
    ASSERT_EQ(buffer[2 * i + 1], 0.0f) << i;
  }
  EXPECT_EQ(v.stage, 0);
  EXPECT_EQ(v.FStatus, 0);
  EXPECT_EQ(v.FCounter, 0u);
  EXPECT_EQ(v.amp2, 0.0f);
  EXPECT_EQ(v.EnvCount, static_cast<uint64_t>(frames - end));
  clearLimiter();
}

TEST(InnerLoop, TheEndOfASoftenStealStartsTheNewNoteInTheSameSample) {
  clearLimiter();
  WaveTables tables;
  Voice v(tables);
  v.stage = 5;
  v.softRelease = 5.0f;
  // 241 / 48 is just over 5 ms, so the restart happens on the first sample.
  v.EnvCount = 241;  // t just past 5 ms at 48 samples per ms
  v.releaseLev = 0.5f;
  v.amp2 = 0.01f;
  v.FStatus = 3;
  v.FCounter = 500;
  v.cut = 0.25f;
  v.Wave[0] = -3;
  for (int n = 0; n < 3; ++n) {
    v.phase[n] = 4.0;  // the second half of the square: negative
    v.freq3[n] = 0.01;
  }
  v.Rphase = 3.0;
  v.Rfreq = 0.02;
  float frame[2];
  render(v, frame, 1);
  EXPECT_EQ(v.stage, 1);
  EXPECT_EQ(v.amp, 0.0f);
  EXPECT_EQ(v.EnvCount, 1u);
  EXPECT_EQ(v.FStatus, 1);
  EXPECT_EQ(v.FCounter, 1u);  // the filter attack ran from 0 in this sample
  EXPECT_EQ(v.cut, v.minCutoff);
  EXPECT_EQ(v.cut2, v.minCutoff);
  EXPECT_GT(v.y1, 0.0f);  // the square was read at phase 0
  for (int n = 0; n < 3; ++n) EXPECT_EQ(v.phase[n], 0.01);
  EXPECT_EQ(v.Rphase, 0.02);

  render(v, frame, 1);  // the second sample of the attack
  EXPECT_EQ(v.EnvCount, 2u);
  // The second attack sample has t = 1/48 ms, so amp is t * Amplitude / attack.
  EXPECT_EQ(v.amp, (1.0f / 48.0f * v.Amplitude) / v.attack);
  clearLimiter();
}

TEST(InnerLoop, GlideOnlyInMonoModeAndTheRingPhaseAlwaysRuns) {
  clearLimiter();
  WaveTables tables;
  Voice v(tables);
  for (int n = 0; n < 3; ++n) {
    v.freq[n] = 0.1;
    v.freq2[n] = 0.02 * (n + 1);
  }
  v.glide1 = 0.5f;
  v.glide2 = 0.5f;
  // With Rmode 0 the ring phase and its rate still advance each sample.
  v.Rmode = 0;
  v.Rdepth = 1.0;
  v.Rfreq = 0.02;
  v.actualRfreq = 0.03;
  std::vector<float> buffer(2 * 3);
  render(v, buffer.data(), 3);
  // Outside mono mode freq2 is left alone, so there is no glide.
  for (int n = 0; n < 3; ++n) EXPECT_EQ(v.freq2[n], 0.02 * (n + 1));
  double phase = 0.0, rate = 0.02;
  for (int i = 0; i < 3; ++i) {
    phase += rate;
    rate = 0.03 * 0.001 + rate * 0.999;
  }
  EXPECT_EQ(v.Rphase, phase);
  EXPECT_EQ(v.Rfreq, rate);

  v.MonoMode = 1;
  render(v, buffer.data(), 1);
  EXPECT_EQ(v.freq2[0], 0.5 * 0.02 + 0.5 * 0.1);
  clearLimiter();
}

}  // namespace
