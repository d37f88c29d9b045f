// One voice's variables as the voice engine passes them to the inner loop,
// with neutral values, and the call of the loop through the bound method.
#pragma once

#include <cstdint>
#include <vector>

#include "OrvanePlugin.h"

namespace orvane_test {

// A wave memory whose first cycle holds its own offsets scaled to -1..1 (a
// ramp), the square table as the voice builds it.
struct WaveTables {
  // Two cycles of 512 samples. The first is a ramp i / 255.5 - 1, from -1 at 0 to 1 at 511. The
  // second repeats a 64-sample ramp from -1 to 0.96875 eight times. The square table holds +0.95
  // for its first half and -0.95 for its second.
  std::vector<float> wave = std::vector<float>(2 * 512, 0.0f);
  std::vector<float> square = std::vector<float>(512, 0.0f);
  WaveTables() {
    for (int i = 0; i < 512; ++i) {
      wave[i] = static_cast<float>(i) / 255.5f - 1.0f;
      wave[512 + i] = static_cast<float>(i % 64) / 32.0f - 1.0f;
      square[i] = i < 256 ? 0.95f : -0.95f;
    }
  }
};

struct Voice {
  int32_t osc = 0;
  int32_t stage = 3;  // the stage word
  // Gives a cycle of 2 * 255.5 + 1 = 512 samples, one table cycle.
  float halfCycle = 255.5f;
  // amplitude envelope
  float amp = 0.0f, SR = 48.0f, Amplitude = 1.0f, attack = 10.0f, InitAttack = 2.0f;
  float decay = 10.0f, sustain = 0.7f, softRelease = 5.0f, release = 20.0f, releaseLev = 0.0f;
  uint64_t EnvCount = 0;
  int32_t FStatus = 0;
  uint64_t FCounter = 0;
  float amp2 = 0.0f;
  OrvaneBoolean LFO_Tremolo = 0;
  float LFO_Mod = 1.0f, tremAmp = 0.0f;
  // filter envelope
  float cut = 0.2f;
  OrvaneBoolean inverse = 0;
  float Fattack = 10.0f, Fdecay = 10.0f, Fsustain = 0.5f, Frelease = 20.0f, FreleaseLev = 0.0f;
  float c1 = 0.3f, minCutoff = 0.05f, baseCutoff = 0.001f, cut2 = 0.2f;
  OrvaneBoolean LFO_Wah = 0;
  float maxWahCut = 0.45f, wahCut = 0.2f;
  // sources
  float* waveTrain = nullptr;
  float* squareWave = nullptr;
  int32_t Rmode = 0;
  double Rdepth = 0.0, Rphase = 0.0, Rfreq = 0.0;
  // Selectors of -5, below every table offset, with unit levels and no sub-oscillator.
  int32_t Wave[3] = {-5, -5, -5};
  float Lev[3] = {1.0f, 1.0f, 1.0f};
  float SubLev[3] = {0.0f, 0.0f, 0.0f};
  int32_t SubOct[3] = {2, 2, 2};
  // filter and output
  float reso = 0.0f, p = 0.0f, k = 0.0f, r = 0.0f, sat = 0.0f, wshp = 0.95f;
  float y1 = 0, y2 = 0, y3 = 0, y4 = 0, oldx = 0, oldy1 = 0, oldy2 = 0, oldy3 = 0;
  float pan = 0.5f, stereoPan = 0.5f;
  // oscillators
  double phase[3] = {0, 0, 0}, freq[3] = {0, 0, 0}, freq2[3] = {0, 0, 0}, freq3[3] = {0, 0, 0};
  float bendFreq[3] = {0, 0, 0};
  float glide1 = 1.0f, glide2 = 0.0f;
  OrvaneBoolean MonoMode = 0;
  double actualRfreq = 0.0;

  // waveTrain and squareWave point into the tables' vectors. The WaveTables must outlive the
  // Voice, and its vectors must not be resized while a Voice holds them.
  explicit Voice(WaveTables& tables)
      : waveTrain(tables.wave.data()), squareWave(tables.square.data()) {}
};

// Passes every field in the parameter order of Inner_Audio_Loop. Settings go by value; running
// state goes by pointer, so the loop's writes land back in the Voice and carry over to the next
// call. frames and buffer are passed through unchanged.
inline void render(Voice& v, float* buffer, int32_t frames) {
  binding().Inner_Audio_Loop(
      v.osc, frames, v.halfCycle, &v.amp, v.SR, v.Amplitude, v.attack, v.InitAttack, v.decay,
      v.sustain, v.softRelease, v.release, v.releaseLev, &v.stage, &v.EnvCount, &v.FStatus,
      &v.FCounter, &v.amp2, v.LFO_Tremolo, v.LFO_Mod, &v.tremAmp, &v.cut, v.inverse, v.Fattack,
      v.Fdecay, v.Fsustain, v.Frelease, v.FreleaseLev, v.c1, v.minCutoff, v.baseCutoff, &v.cut2,
      v.LFO_Wah, v.maxWahCut, &v.wahCut, v.waveTrain, v.squareWave, v.Rmode, v.Rdepth, &v.Rphase,
      &v.Rfreq, v.Wave[0], v.Lev[0], v.SubLev[0], v.SubOct[0], v.Wave[1], v.Lev[1], v.SubLev[1],
      v.SubOct[1], v.Wave[2], v.Lev[2], v.SubLev[2], v.SubOct[2], buffer, v.reso, &v.p, &v.k, &v.r,
      v.sat, v.wshp, &v.y1, &v.y2, &v.y3, &v.y4, &v.oldx, &v.oldy1, &v.oldy2, &v.oldy3, &v.pan,
      v.stereoPan, &v.phase[0], &v.phase[1], &v.phase[2], v.freq[0], v.freq[1], v.freq[2],
      &v.freq2[0], &v.freq2[1], &v.freq2[2], &v.freq3[0], &v.freq3[1], &v.freq3[2], v.bendFreq[0],
      v.bendFreq[1], v.bendFreq[2], v.glide1, v.glide2, v.MonoMode, v.actualRfreq);
}

}  // namespace orvane_test
