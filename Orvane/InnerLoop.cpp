#include "InnerLoop.h"

#include <bit>
#include <cmath>

#include "Envelopes.h"
#include "Filter.h"
#include "Limiter.h"
#include "Oscillators.h"

namespace {

// The last sample each voice wrote, for the life of the process.
orvane::VoiceLimiter outputLimiter;

}  // namespace

void Inner_Audio_Loop(
    int32_t osc, int32_t NumSamples, float halfCycle, float* amp, float SR, float Amplitude,
    float attack, float InitAttack, float decay, float sustain, float softRelease, float release,
    float releaseLev, void* OscState, uint64_t* EnvCount, int32_t* FStatus, uint64_t* FCounter,
    float* amp2, Boolean LFO_Tremolo, float LFO_Mod, float* tremAmp, float* cut, Boolean inverse,
    float Fattack, float Fdecay, float Fsustain, float Frelease, float FreleaseLev, float c1,
    float minCutoff, float baseCutoff, float* cut2, Boolean LFO_Wah, float maxWahCut, float* wahCut,
    void* waveTrain, void* squareWave, int32_t Rmode, double Rdepth, double* Rphase, double* Rfreq,
    int32_t Wave1, float Lev1, float SubLev1, int32_t SubOct1, int32_t Wave2, float Lev2,
    float SubLev2, int32_t SubOct2, int32_t Wave3, float Lev3, float SubLev3, int32_t SubOct3,
    void* audioBuffer, float reso, float* p, float* k, float* r, float sat, float wshp, float* y1,
    float* y2, float* y3, float* y4, float* oldx, float* oldy1, float* oldy2, float* oldy3,
    float* pan, float stereoPan, double* phase1, double* phase2, double* phase3, double freq_OSC1,
    double freq_OSC2, double freq_OSC3, double* freq2_OSC1, double* freq2_OSC2, double* freq2_OSC3,
    double* freq3_OSC1, double* freq3_OSC2, double* freq3_OSC3, float bendFreq1, float bendFreq2,
    float bendFreq3, float glide1, float glide2, Boolean MonoMode, double actualRfreq) {
  if (NumSamples <= 0) return;

  // The voice's variables are worked on in locals and written back at the
  // end, so they stay in registers across the buffer. The stage word is the
  // exception: the audio device's thread reads it, so it is always read and
  // written in place.
  float ampV = *amp;
  uint64_t envCount = *EnvCount;
  int32_t fStatus = *FStatus;
  uint64_t fCounter = *FCounter;
  float amp2V = *amp2;
  float tremAmpV = *tremAmp;
  float cutV = *cut;
  float cut2V = *cut2;
  float wahCutV = *wahCut;
  double rPhase = *Rphase;
  double rFreq = *Rfreq;
  float pV = *p, kV = *k, rV = *r;
  float y1V = *y1, y2V = *y2, y3V = *y3, y4V = *y4;
  float oldxV = *oldx, oldy1V = *oldy1, oldy2V = *oldy2, oldy3V = *oldy3;
  float panV = *pan;
  double phase[3] = {*phase1, *phase2, *phase3};
  double freq2[3] = {*freq2_OSC1, *freq2_OSC2, *freq2_OSC3};
  double freq3[3] = {*freq3_OSC1, *freq3_OSC2, *freq3_OSC3};

  // Whatever the voice engine hands over, the buffer starts from finite
  // values: checked once per buffer, so it costs nothing per sample, and it
  // changes nothing for a voice whose values are finite.
  using orvane::finiteOrZero;
  for (int n = 0; n < 3; ++n) {
    phase[n] = finiteOrZero(phase[n]);
    freq2[n] = finiteOrZero(freq2[n]);
    freq3[n] = finiteOrZero(freq3[n]);
  }
  rPhase = finiteOrZero(rPhase);
  rFreq = finiteOrZero(rFreq);
  amp2V = finiteOrZero(amp2V);
  tremAmpV = finiteOrZero(tremAmpV);
  cut2V = finiteOrZero(cut2V);
  wahCutV = finiteOrZero(wahCutV);
  panV = finiteOrZero(panV);
  for (float* state : {&y1V, &y2V, &y3V, &y4V, &oldxV, &oldy1V, &oldy2V, &oldy3V})
    *state = finiteOrZero(*state);

  // Factors that stay the same through the buffer; the results are those of
  // the full expressions.
  const int32_t wave[3] = {Wave1, Wave2, Wave3};
  const float level[3] = {Lev1, Lev2, Lev3};
  const float subLevel[3] = {SubLev1, SubLev2, SubLev3};
  const int32_t subOctave[3] = {SubOct1, SubOct2, SubOct3};
  // A target out of range (a bend far beyond any audible pitch overflows the
  // 32-bit target) is taken as 0, as above.
  const double panTarget = static_cast<double>(finiteOrZero(stereoPan)) * 0.001;
  const double bendTarget[3] = {static_cast<double>(finiteOrZero(bendFreq1)) * 0.001,
                                static_cast<double>(finiteOrZero(bendFreq2)) * 0.001,
                                static_cast<double>(finiteOrZero(bendFreq3)) * 0.001};
  const double glideTarget[3] = {finiteOrZero(static_cast<double>(glide1) * freq_OSC1),
                                 finiteOrZero(static_cast<double>(glide1) * freq_OSC2),
                                 finiteOrZero(static_cast<double>(glide1) * freq_OSC3)};
  const double glideKeep = finiteOrZero(glide2);
  const double ringTarget = finiteOrZero(actualRfreq) * 0.001;
  const bool ringOn = Rmode > 0 && Rdepth > 0.0;
  // The other voices' entries do not change while this voice renders.
  const float headroom = outputLimiter.headroom(osc);
  float* const out = static_cast<float*>(audioBuffer);
  float written = outputLimiter.sampleOsc[osc];
  bool coefficientsCurrent = false;
  uint32_t coefficientCutBits = 0;

  for (int32_t i = 0; i < NumSamples; ++i) {
    // Amplitude envelope.
    switch (orvane::loadStage(OscState)) {
      case StageIdle:
        ampV = 0.0f;
        ++envCount;
        tremAmpV = 0.0f;
        break;
      case StageAttack:
        ampV = Env_Attack(SR, Amplitude, attack, InitAttack, OscState, &envCount, &amp2V,
                          LFO_Tremolo, LFO_Mod, &tremAmpV);
        break;
      case StageDecay:
        ampV = Env_Decay(SR, Amplitude, decay, sustain, OscState, &envCount, LFO_Tremolo, LFO_Mod,
                         &tremAmpV);
        break;
      case StageRelease:
        ampV = Env_Release(SR, release, releaseLev, OscState, &envCount, &fStatus, &fCounter,
                           &amp2V, LFO_Tremolo, LFO_Mod, &tremAmpV);
        break;
      case StageSoftenSteal: {
        const float t = orvane::elapsedMs(envCount, SR);
        float v;
        if (orvane::softenStealFade(t, softRelease, releaseLev, &v)) {
          amp2V = v;
        } else {
          // The new note starts all its waveforms, the ring carrier
          // included, at phase 0, with the filter in its attack.
          orvane::storeStage(OscState, StageAttack);
          phase[0] = phase[1] = phase[2] = 0.0;
          rPhase = 0.0;
          envCount = 0;
          cut2V = cutV;
          fStatus = 1;
          fCounter = 0;
          v = 0.0f;
        }
        ++envCount;
        orvane::applyTremolo(v, LFO_Tremolo, LFO_Mod, &tremAmpV);
        ampV = v;
        break;
      }
      default:  // sustain: the voice engine holds amp and tremAmp per buffer
        break;
    }

    // Filter envelope, by the filter stage as the amplitude step left it.
    switch (fStatus) {
      case 1:
        cutV = Filter_Env_Attack(SR, inverse, Fattack, InitAttack, c1, minCutoff, &fStatus,
                                 &fCounter, &cut2V, LFO_Wah, LFO_Mod, maxWahCut, &wahCutV);
        break;
      case 2:
        cutV = Filter_Env_Decay(SR, inverse, Fdecay, Fsustain, c1, minCutoff, &fStatus, &fCounter,
                                LFO_Wah, LFO_Mod, maxWahCut, &wahCutV);
        break;
      case 4:
        cutV = Filter_Env_Release(SR, inverse, Frelease, FreleaseLev, c1, minCutoff, baseCutoff,
                                  &fCounter, &cut2V, LFO_Wah, LFO_Mod, maxWahCut, &wahCutV);
        break;
      default:  // idle and sustain: held per buffer by the voice engine
        break;
    }

    // Oscillators.
    float s1 = WaveformGetSample(waveTrain, squareWave, halfCycle, phase[0], wave[0], level[0],
                                 subLevel[0], subOctave[0]);
    float s2 = WaveformGetSample(waveTrain, squareWave, halfCycle, phase[1], wave[1], level[1],
                                 subLevel[1], subOctave[1]);
    float s3 = WaveformGetSample(waveTrain, squareWave, halfCycle, phase[2], wave[2], level[2],
                                 subLevel[2], subOctave[2]);
    float s = (s1 + s2) + s3;

    // Ring modulator: (1 - depth) of the dry sum plus depth times the sum
    // modulated by a cosine carrier.
    if (ringOn) {
      const float cMinus1 = static_cast<float>(std::cos(rPhase)) - 1.0f;
      const double sd = s;
      s = static_cast<float>(sd + static_cast<double>(cMinus1) * (Rdepth * sd));
    }

    // Filter, with coefficients from this sample's smoothed cutoff. They
    // depend on nothing but the cutoff and the resonance, which stays the
    // same through a call, so they are recomputed only when the cutoff's bits
    // change; a held cutoff costs nothing. Bits, not values: -0 and +0 are
    // equal but give pole coefficients of opposite sign. The first sample of
    // a call always computes them, since the stored ones may come from
    // another resonance or have been cleared by the voice engine.
    const uint32_t cutBits = std::bit_cast<uint32_t>(cut2V);
    if (!coefficientsCurrent || cutBits != coefficientCutBits) {
      LP4_Calc(cut2V, reso, &pV, &kV, &rV);
      coefficientCutBits = cutBits;
      coefficientsCurrent = true;
    }
    const float f = LP4_Process(s, pV, kV, rV, sat, wshp, &y1V, &y2V, &y3V, &y4V, &oldxV, &oldy1V,
                                &oldy2V, &oldy3V);

    // Gain, limiter, and the panned frame.
    const float v = orvane::VoiceLimiter::limit(f * amp2V, headroom);
    written = v;
    const float right = v * panV;
    out[2 * i] = v - right;
    out[2 * i + 1] = right;
    panV = static_cast<float>(panTarget + static_cast<double>(panV) * 0.999);

    // Phases advance by the increments of the previous sample; they are
    // never wrapped (lookups bring them into one cycle themselves).
    for (int n = 0; n < 3; ++n) phase[n] = phase[n] + freq3[n];
    if (MonoMode)
      for (int n = 0; n < 3; ++n) freq2[n] = glideKeep * freq2[n] + glideTarget[n];
    for (int n = 0; n < 3; ++n) freq3[n] = bendTarget[n] + freq3[n] * 0.999;

    rPhase = rPhase + rFreq;
    rFreq = ringTarget + rFreq * 0.999;

    if (amp2V != tremAmpV)
      amp2V = static_cast<float>(static_cast<double>(tremAmpV) * 0.001 +
                                 static_cast<double>(amp2V) * 0.999);
    if (cut2V != wahCutV)
      cut2V = static_cast<float>(static_cast<double>(wahCutV) * 0.001 +
                                 static_cast<double>(cut2V) * 0.999);
  }

  outputLimiter.sampleOsc[osc] = written;
  *amp = ampV;
  *EnvCount = envCount;
  *FStatus = fStatus;
  *FCounter = fCounter;
  *amp2 = amp2V;
  *tremAmp = tremAmpV;
  *cut = cutV;
  *cut2 = cut2V;
  *wahCut = wahCutV;
  *Rphase = rPhase;
  *Rfreq = rFreq;
  *p = pV;
  *k = kV;
  *r = rV;
  *y1 = y1V;
  *y2 = y2V;
  *y3 = y3V;
  *y4 = y4V;
  *oldx = oldxV;
  *oldy1 = oldy1V;
  *oldy2 = oldy2V;
  *oldy3 = oldy3V;
  *pan = panV;
  *phase1 = phase[0];
  *phase2 = phase[1];
  *phase3 = phase[2];
  *freq2_OSC1 = freq2[0];
  *freq2_OSC2 = freq2[1];
  *freq2_OSC3 = freq2[2];
  *freq3_OSC1 = freq3[0];
  *freq3_OSC2 = freq3[1];
  *freq3_OSC3 = freq3[2];
}

void PopulateAudioBuffer(void* audioBuffer, int32_t* dataStart, float sample, float* pan,
                         float stereoPan) {
  float* const out = static_cast<float*>(audioBuffer);
  const float right = sample * *pan;
  out[*dataStart + 1] = right;
  out[*dataStart] = sample - right;
  *dataStart = *dataStart + 2;
  *pan = static_cast<float>(static_cast<double>(stereoPan) * 0.001 +
                            static_cast<double>(*pan) * 0.999);
}

void ClearLimiterEntry(int32_t osc) {
  if (osc >= 0 && osc < 4) outputLimiter.sampleOsc[osc] = 0.0f;
}
