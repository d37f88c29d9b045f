// Per-sample steps of the amplitude and filter envelopes. Each step works
// only on what it is given: times in milliseconds, the sample counter of the
// current stage, and the voice's variables by address. The amplitude steps
// move the voice's stage word; the filter steps move the filter stage.
//
// They are defined here, inline, because the inner loop runs them for every
// sample; the same functions are registered as methods.
#pragma once

#include <cstdint>

#include "Common.h"

namespace orvane {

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

inline float Env_SoftenSteal(float SR, float release, float releaseLev, void* OscState,
                             uint64_t* EnvCount, int32_t* FStatus, uint64_t* FCounter, float* amp2,
                             Boolean LFO_Tremolo, float LFO_Mod, float* tremAmp, double* phase_OSC1,
                             double* phase_OSC2, double* phase_OSC3) {
  const float t = orvane::elapsedMs(*EnvCount, SR);
  float v;
  if (orvane::softenStealFade(t, release, releaseLev, &v)) {
    *amp2 = v;
  } else {
    // The fade is over: the new note starts from phase 0 with both envelopes
    // in their attack.
    orvane::storeStage(OscState, StageAttack);
    *phase_OSC1 = 0.0;
    *phase_OSC2 = 0.0;
    *phase_OSC3 = 0.0;
    *EnvCount = 0;
    *FStatus = 1;
    *FCounter = 0;
    v = 0.0f;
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

inline float Filter_Env_SoftenSteal(float SR, Boolean inverse, float release, float releaseLev,
                                    float c1, float minCutoff, float baseCutoff, uint64_t* EnvCount,
                                    float* cut2, Boolean LFO_Wah, float LFO_Mod, float maxWahCut,
                                    float* wahCut) {
  const float t = orvane::elapsedMs(*EnvCount, SR);
  float v;
  if (!inverse) {
    if (release >= t && releaseLev > minCutoff) {
      const float falling = (minCutoff - releaseLev) * t / release + releaseLev + baseCutoff;
      v = falling > baseCutoff ? falling : baseCutoff;
      *cut2 = v;
    } else {
      v = baseCutoff;
    }
  } else {
    if (release >= t && c1 > releaseLev) {
      const float rising = (c1 - releaseLev) * t / release + releaseLev;
      v = rising < c1 ? rising : c1;
      *cut2 = v;
    } else {
      v = c1;
    }
  }
  ++*EnvCount;
  orvane::applyWah(v, LFO_Wah, LFO_Mod, maxWahCut, wahCut);
  return v;
}

// Dispatchers: one step of the amplitude or filter envelope by stage.
void Amp_ADSR_MkII(float* amp, float SR, float lev1, float attack, float InitAttack, float decay,
                   float sustain, float softRelease, float release, float releaseLev,
                   void* OscState, uint64_t* EnvCount, int32_t* FStatus, uint64_t* FCounter,
                   float* amp2, Boolean LFO_Tremolo, float LFO_Mod, float* tremAmp);

void Filter_ADSR(float* cut, float SR, Boolean inverse, float attack, float InitAttack, float decay,
                 float sustain, float release, float releaseLev, float c1, float minCutoff,
                 float baseCutoff, int32_t* State, uint64_t* EnvCount, float* cut2, Boolean LFO_Wah,
                 float LFO_Mod, float maxWahCut, float* wahCut);
