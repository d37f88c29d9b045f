// The frozen copy of the render path; see FrozenRender.h. The code below is
// the plug-in's as it was, unchanged but for the namespace that keeps it
// apart from the plug-in's own symbols.
#include "FrozenRender.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace frozen_orvane {

enum : int32_t {
  StageIdle = 0,
  StageAttack = 1,
  StageDecay = 2,
  StageSustain = 3,
  StageRelease = 4,
  StageSoftenSteal = 5,
};

namespace orvane {

// The audio device's thread reads the stage word while the methods write it
// on the main thread, so every access is a relaxed atomic one.
static_assert(std::atomic_ref<int32_t>::is_always_lock_free);

inline int32_t loadStage(void* OscState) {
  return std::atomic_ref<int32_t>(*static_cast<int32_t*>(OscState)).load(std::memory_order_relaxed);
}

inline void storeStage(void* OscState, int32_t stage) {
  std::atomic_ref<int32_t>(*static_cast<int32_t*>(OscState))
      .store(stage, std::memory_order_relaxed);
}

// Elapsed time of an envelope stage in milliseconds: the sample counter as a
// float, over the samples per millisecond, in 32-bit.
inline float elapsedMs(uint64_t counter, float SR) { return static_cast<float>(counter) / SR; }

// One step of the one-pole smoothing toward a target, in 64-bit.
inline double smoothToward(double target, double x) { return target * 0.001 + x * 0.999; }

// floor() without a call into the maths library, which would cost more than
// the rest of an index computation. Exact wherever a truncation to a 64-bit
// integer is exact; larger magnitudes, infinities and NaN go to std::floor.
inline double floorExact(double x) {
  if (!(std::fabs(x) < 4503599627370496.0)) return std::floor(x);  // 2^52
  const double truncated = static_cast<double>(static_cast<int64_t>(x));
  return truncated > x ? truncated - 1.0 : truncated;
}

struct VoiceLimiter {
  float sampleOsc[4] = {0.0f, 0.0f, 0.0f, 0.0f};

  // The headroom that the other voices leave: 1 - |their sum|, the sum taken
  // in 32-bit from 0 in the order of the voice numbers.
  float headroom(int32_t osc) const {
    float sum = 0.0f;
    for (int32_t n = 0; n < 4; ++n)
      if (n != osc) sum += sampleOsc[n];
    return 1.0f - std::fabs(sum);
  }

  // Limits v to the headroom h; with no headroom left the voice is silent.
  // A NaN headroom passes v unchanged.
  static float limit(float v, float h) {
    if (std::fabs(v) > h && h > 0.0f) return v > 0.0f ? h : -h;
    if (h <= 0.0f) return 0.0f;
    return v;
  }

  float apply(int32_t osc, float v) {
    const float limited = limit(v, headroom(osc));
    sampleOsc[osc] = limited;
    return limited;
  }
};

namespace {

float spare = 0.0f;  // the second value of the last pair, not yet returned
int32_t pass = 0;    // 1 while `spare` holds a value

}  // namespace

float ranfGauss(int32_t mean, float scale) {
  float g;
  if (pass == 1) {
    g = spare;
  } else {
    float u, v, w;
    do {
      const float r1 = static_cast<float>(std::rand());
      const float r2 = static_cast<float>(std::rand());
      u = r1 * 0x1p-31f * 2.0f - 1.0f;
      v = r2 * 0x1p-31f * 2.0f - 1.0f;
      w = u * u + v * v;
    } while (!(w > 0.0f && w < 1.0f));
    const double wd = w;
    const float f = static_cast<float>(std::sqrt(-2.0 * std::log(wd) / wd));
    spare = f * v;
    g = f * u;
  }
  pass = pass == 0 ? 1 : 0;
  return g * scale + static_cast<float>(mean);
}

// The LFO's tremolo on an amplitude value: the gain target, capped at 1.
inline void applyTremolo(float v, Boolean LFO_Tremolo, float LFO_Mod, float* tremAmp) {
  if (LFO_Tremolo) {
    const float moved = v * LFO_Mod;
    *tremAmp = moved > 1.0f ? 1.0f : moved;
  } else {
    *tremAmp = v;
  }
}

// The LFO's wah on a cutoff value: the cutoff target, capped at maxWahCut.
inline void applyWah(float v, Boolean LFO_Wah, float LFO_Mod, float maxWahCut, float* wahCut) {
  if (LFO_Wah) {
    const float moved = v * LFO_Mod;
    *wahCut = moved > maxWahCut ? maxWahCut : moved;
  } else {
    *wahCut = v;
  }
}

// The linear fade of a voice being stolen. Returns true while the fade runs
// (value in *v), false once it is over and the voice must restart.
inline bool softenStealFade(float t, float fadeTime, float releaseLev, float* v) {
  if (fadeTime >= t && releaseLev > 0.0f) {
    const float fading = (1.0f - t / fadeTime) * releaseLev;
    *v = fading < 0.0f ? 0.0f : fading;
    return true;
  }
  return false;
}

// Waveform selectors below zero name the computed sources.
constexpr int32_t kSourceSine = -1;
constexpr int32_t kSourceTriangle = -2;
constexpr int32_t kSourceSquare = -3;
constexpr int32_t kSourceNoise = -4;

constexpr double kCycle = 6.283185307179586;  // one cycle of a phase, 2 pi
constexpr double kCyclesPerRadian = 1.0 / kCycle;

// Sample index of a phase (already a 32-bit float) within a cycle of
// 2 * halfCycle + 1 samples, plus the base index of the cycle. The constants
// are the decimal values written, not the exact pi and 2 pi.
inline int32_t WaveSampleIndexFloat(float halfCycle, float phase, int32_t base) {
  const float x = static_cast<float>((static_cast<double>(phase) + 3.1415927) / 6.2831854);
  const double xd = x;
  const double y = xd - floorExact(xd + 0.5);
  const double offset = floorExact((2.0 * y + 1.0) * static_cast<double>(halfCycle));
  return static_cast<int32_t>(static_cast<double>(base) + offset);
}

// The phases of a sounding voice grow without bound. Rounded to 32 bits as
// they are, a table index would lose its resolution after a minute or so of
// a held note, so a phase is brought into one cycle, in 64-bit, before it is
// rounded for a lookup. Phases within [0, 2 pi) come back unchanged.
inline float phaseForLookup(double phase) {
  return static_cast<float>(phase - floorExact(phase * kCyclesPerRadian) * kCycle);
}

}  // namespace orvane

inline float Env_Attack(float SR, float lev1, float attack, float InitAttack, void* OscState,
                        uint64_t* EnvCount, float* amp2, Boolean LFO_Tremolo, float LFO_Mod,
                        float* tremAmp) {
  const float t = orvane::elapsedMs(*EnvCount, SR);
  float v;
  if (attack > t) {
    v = (t * lev1) / attack;
    ++*EnvCount;
  } else {
    orvane::storeStage(OscState, StageDecay);
    *EnvCount = 0;
    v = lev1;
  }
  // Early in the attack the output gain follows the envelope without lag,
  // so the note starts without a click.
  if (InitAttack >= t) *amp2 = v;
  orvane::applyTremolo(v, LFO_Tremolo, LFO_Mod, tremAmp);
  return v;
}

inline float Env_Decay(float SR, float lev1, float decay, float sustain, void* OscState,
                       uint64_t* EnvCount, Boolean LFO_Tremolo, float LFO_Mod, float* tremAmp) {
  const float t = orvane::elapsedMs(*EnvCount, SR);
  float v;
  if (decay > t) {
    v = ((sustain - 1.0f) * lev1 * t) / decay + lev1;
    ++*EnvCount;
  } else {
    orvane::storeStage(OscState, StageSustain);
    *EnvCount = 0;
    v = lev1 * sustain;
  }
  orvane::applyTremolo(v, LFO_Tremolo, LFO_Mod, tremAmp);
  return v;
}

inline float Env_Release(float SR, float release, float releaseLev, void* OscState,
                         uint64_t* EnvCount, int32_t* FStatus, uint64_t* FCounter, float* amp2,
                         Boolean LFO_Tremolo, float LFO_Mod, float* tremAmp) {
  const float t = orvane::elapsedMs(*EnvCount, SR);
  float v;
  if (release > t && releaseLev > 0.0f) {
    const float falling = (1.0f - t / release) * releaseLev;
    v = falling < 0.0f ? 0.0f : falling;
  } else {
    v = 0.0f;
    // The voice ends only once the smoothed gain has faded out too.
    if (static_cast<double>(*amp2) <= 0.001) {
      *amp2 = 0.0f;
      orvane::storeStage(OscState, StageIdle);
      *EnvCount = 0;
      *FStatus = 0;
      *FCounter = 0;
    }
  }
  ++*EnvCount;
  orvane::applyTremolo(v, LFO_Tremolo, LFO_Mod, tremAmp);
  return v;
}

inline float Filter_Env_Attack(float SR, Boolean inverse, float attack, float InitAttack, float c1,
                               float minCutoff, int32_t* State, uint64_t* EnvCount, float* cut2,
                               Boolean LFO_Wah, float LFO_Mod, float maxWahCut, float* wahCut) {
  const float t = orvane::elapsedMs(*EnvCount, SR);
  float v;
  if (attack > t) {
    v = inverse ? (minCutoff - c1) * t / attack + c1 : (c1 - minCutoff) * t / attack + minCutoff;
    ++*EnvCount;
  } else {
    v = inverse ? minCutoff : c1;
    *State = 2;
    *EnvCount = 0;
  }
  if (InitAttack >= t) *cut2 = v;
  orvane::applyWah(v, LFO_Wah, LFO_Mod, maxWahCut, wahCut);
  return v;
}

inline float Filter_Env_Decay(float SR, Boolean inverse, float decay, float sustain, float c1,
                              float minCutoff, int32_t* State, uint64_t* EnvCount, Boolean LFO_Wah,
                              float LFO_Mod, float maxWahCut, float* wahCut) {
  const float t = orvane::elapsedMs(*EnvCount, SR);
  float v;
  if (decay > t) {
    v = inverse ? (c1 * sustain - minCutoff) * t / decay + minCutoff
                : (sustain - 1.0f) * c1 * t / decay + c1;
    ++*EnvCount;
  } else {
    v = c1 * sustain;
    *State = 3;
    *EnvCount = 0;
  }
  orvane::applyWah(v, LFO_Wah, LFO_Mod, maxWahCut, wahCut);
  return v;
}

inline float Filter_Env_Release(float SR, Boolean inverse, float release, float releaseLev,
                                float c1, float minCutoff, float baseCutoff, uint64_t* EnvCount,
                                float* cut2, Boolean LFO_Wah, float LFO_Mod, float maxWahCut,
                                float* wahCut) {
  const float t = orvane::elapsedMs(*EnvCount, SR);
  float v;
  if (!inverse && release > t && releaseLev > minCutoff) {
    v = (minCutoff - releaseLev) * t / release + releaseLev + baseCutoff;
    if (v < baseCutoff) v = baseCutoff;
  } else if (inverse && release > t && c1 > releaseLev) {
    v = (c1 - releaseLev) * t / release + releaseLev;
    if (v > c1) v = c1;
  } else {
    // Past the ramp the smoothed cutoff snaps to its target once it is close.
    const float gap = *wahCut - *cut2;
    if (std::fabs(static_cast<double>(gap)) <= 0.001) *cut2 = *wahCut;
    v = inverse ? c1 : baseCutoff;
  }
  ++*EnvCount;
  orvane::applyWah(v, LFO_Wah, LFO_Mod, maxWahCut, wahCut);
  return v;
}

// Coefficients from the cutoff (a fraction of the sample rate) and the
// resonance. The resonance gain is scaled by e^((1 - p) * 1.386249), taken
// from its [2/2] Pade approximation.
inline void LP4_Calc(float cutf, float reso, float* p, float* k, float* r) {
  const float f = cutf + cutf;
  const double fd = f;
  *p = static_cast<float>(fd * (fd * -0.8 + 1.8));
  *k = *p + *p - 1.0f;
  const float t = static_cast<float>((1.0 - static_cast<double>(*p)) * 1.386249);
  const float t2 = t * t + 12.0f;
  const double six_t = 6.0 * static_cast<double>(t);
  *r = static_cast<float>(static_cast<double>(reso) * (six_t + t2) / (t2 - six_t));
}

// One sample through the ladder and the output stage. The state keeps the
// unsaturated output of the last section.
inline float LP4_Process(float sample, float p, float k, float r, float sat, float wshp, float* y1,
                         float* y2, float* y3, float* y4, float* oldx, float* oldy1, float* oldy2,
                         float* oldy3) {
  const float x = sample - r * *y4;
  *y1 = x * p + p * *oldx - k * *y1;
  *y2 = *y1 * p + p * *oldy1 - k * *y2;
  *y3 = *y2 * p + p * *oldy2 - k * *y3;
  const float w = *y3 * p + p * *oldy3 - k * *y4;
  const float cube = w * (w * w);
  *y4 = static_cast<float>(static_cast<double>(w) + static_cast<double>(cube) / -6.0);
  // The tiny offset on the remembered values keeps a silent voice's
  // recursion out of denormal numbers, which are slow.
  *oldx = x;
  *oldy1 = *y1 + 1e-24f;
  *oldy2 = *y2 + 1e-24f;
  *oldy3 = *y3 + 1e-24f;

  const float s = *y4;
  if (sat > 0.0f && wshp > 0.0f) {
    const float ceiling = (wshp + 1.0f) * 0.5f;
    float m = std::fabs(s) * (sat + 1.0f);
    if (m > 1.0f) {
      m = ceiling;
    } else if (m > wshp) {
      const float q = (m - wshp) / (1.0f - wshp);
      const double qd = q;
      m = static_cast<float>(static_cast<double>(wshp) +
                             static_cast<double>(m - wshp) / (qd * qd + 1.0));
    }
    const float out = (1.0f / ceiling) * m;
    return s < 0.0f ? -out : out;
  }
  if (s < -1.0f) return -1.0f;
  if (s > 1.0f) return 1.0f;
  return s;
}

// Inlined into the inner loop so that the index computations of the three
// oscillators, each a long chain of dependent steps, can overlap.
[[gnu::always_inline]] inline float WaveformGetSample(void* waveTrain, void* squareWave,
                                                      float halfCycle, double SigPhase,
                                                      int32_t SelectedWaveIndex, float SigLevel,
                                                      float SubOscLevel, int32_t SubOscOctave) {
  const float* const wave = static_cast<const float*>(waveTrain);
  const float* const square = static_cast<const float*>(squareWave);
  float s;
  if (SelectedWaveIndex >= 0) {
    s = wave[orvane::WaveSampleIndexFloat(halfCycle, orvane::phaseForLookup(SigPhase),
                                          SelectedWaveIndex)];
  } else if (SelectedWaveIndex == orvane::kSourceSine) {
    s = static_cast<float>(std::sin(SigPhase));
  } else if (SelectedWaveIndex == orvane::kSourceTriangle) {
    // In phase with the sine; its peaks are +-pi/2, not +-1.
    const float sine = static_cast<float>(std::sin(SigPhase + 3.14159265));
    s = static_cast<float>(static_cast<double>(std::acos(sine)) - 1.5707964);
  } else if (SelectedWaveIndex == orvane::kSourceSquare) {
    s = square[orvane::WaveSampleIndexFloat(halfCycle, orvane::phaseForLookup(SigPhase), 0)];
  } else if (SelectedWaveIndex == orvane::kSourceNoise) {
    s = orvane::ranfGauss(1, -0.7f);
  } else {
    return 0.0f;
  }

  if (SubOscLevel > 0.0f) {
    // Brought into one cycle only after the division, so the square still
    // changes sign on every cycle of the oscillator.
    // The divisors in use are powers of two, for which multiplying by the
    // reciprocal is exact and much faster than a division.
    const double subPhase = SubOscOctave == 2   ? SigPhase * 0.5
                            : SubOscOctave == 4 ? SigPhase * 0.25
                                                : SigPhase / static_cast<double>(SubOscOctave);
    s = s +
        SubOscLevel *
            square[orvane::WaveSampleIndexFloat(halfCycle, orvane::phaseForLookup(subPhase), 0)];
  }

  if (SelectedWaveIndex >= 0) return s * SigLevel;
  const double factor = SelectedWaveIndex == orvane::kSourceNoise ? 0.7 : 0.8;
  return static_cast<float>(static_cast<double>(s * SigLevel) * factor);
}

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

  // Factors that stay the same through the buffer; the results are those of
  // the full expressions.
  const int32_t wave[3] = {Wave1, Wave2, Wave3};
  const float level[3] = {Lev1, Lev2, Lev3};
  const float subLevel[3] = {SubLev1, SubLev2, SubLev3};
  const int32_t subOctave[3] = {SubOct1, SubOct2, SubOct3};
  const double panTarget = static_cast<double>(stereoPan) * 0.001;
  const double bendTarget[3] = {static_cast<double>(bendFreq1) * 0.001,
                                static_cast<double>(bendFreq2) * 0.001,
                                static_cast<double>(bendFreq3) * 0.001};
  const double glideTarget[3] = {static_cast<double>(glide1) * freq_OSC1,
                                 static_cast<double>(glide1) * freq_OSC2,
                                 static_cast<double>(glide1) * freq_OSC3};
  const double glideKeep = glide2;
  const double ringTarget = actualRfreq * 0.001;
  const bool ringOn = Rmode > 0 && Rdepth > 0.0;
  // The other voices' entries do not change while this voice renders.
  const float headroom = outputLimiter.headroom(osc);
  float* const out = static_cast<float*>(audioBuffer);
  float written = outputLimiter.sampleOsc[osc];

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

    // Filter, with coefficients from this sample's smoothed cutoff.
    LP4_Calc(cut2V, reso, &pV, &kV, &rV);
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

void resetState() {
  orvane::spare = 0.0f;
  orvane::pass = 0;
  outputLimiter = orvane::VoiceLimiter{};
}

}  // namespace frozen_orvane
