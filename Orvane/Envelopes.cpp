#include "Envelopes.h"

void Amp_ADSR_MkII(float* amp, float SR, float lev1, float attack, float InitAttack, float decay,
                   float sustain, float softRelease, float release, float releaseLev,
                   void* OscState, uint64_t* EnvCount, int32_t* FStatus, uint64_t* FCounter,
                   float* amp2, Boolean LFO_Tremolo, float LFO_Mod, float* tremAmp) {
  switch (orvane::loadStage(OscState)) {
    case StageIdle:
      *amp = 0.0f;
      ++*EnvCount;
      *tremAmp = 0.0f;
      break;
    case StageAttack:
      *amp = Env_Attack(SR, lev1, attack, InitAttack, OscState, EnvCount, amp2, LFO_Tremolo,
                        LFO_Mod, tremAmp);
      break;
    case StageDecay:
      *amp = Env_Decay(SR, lev1, decay, sustain, OscState, EnvCount, LFO_Tremolo, LFO_Mod, tremAmp);
      break;
    case StageRelease:
      *amp = Env_Release(SR, release, releaseLev, OscState, EnvCount, FStatus, FCounter, amp2,
                         LFO_Tremolo, LFO_Mod, tremAmp);
      break;
    case StageSoftenSteal: {
      // This declaration carries no oscillator phases: the fade and the
      // restart are the same as in Env_SoftenSteal, and the caller resets
      // its phases when it sees the stage word turn to attack.
      double unusedPhases[3] = {0.0, 0.0, 0.0};
      *amp = Env_SoftenSteal(SR, softRelease, releaseLev, OscState, EnvCount, FStatus, FCounter,
                             amp2, LFO_Tremolo, LFO_Mod, tremAmp, &unusedPhases[0],
                             &unusedPhases[1], &unusedPhases[2]);
      break;
    }
    default:  // sustain is held per buffer by the voice engine
      break;
  }
}

void Filter_ADSR(float* cut, float SR, Boolean inverse, float attack, float InitAttack, float decay,
                 float sustain, float release, float releaseLev, float c1, float minCutoff,
                 float baseCutoff, int32_t* State, uint64_t* EnvCount, float* cut2, Boolean LFO_Wah,
                 float LFO_Mod, float maxWahCut, float* wahCut) {
  switch (*State) {
    case 1:
      *cut = Filter_Env_Attack(SR, inverse, attack, InitAttack, c1, minCutoff, State, EnvCount,
                               cut2, LFO_Wah, LFO_Mod, maxWahCut, wahCut);
      break;
    case 2:
      *cut = Filter_Env_Decay(SR, inverse, decay, sustain, c1, minCutoff, State, EnvCount, LFO_Wah,
                              LFO_Mod, maxWahCut, wahCut);
      break;
    case 4:
      *cut = Filter_Env_Release(SR, inverse, release, releaseLev, c1, minCutoff, baseCutoff,
                                EnvCount, cut2, LFO_Wah, LFO_Mod, maxWahCut, wahCut);
      break;
    default:  // idle and sustain are held per buffer by the voice engine
      break;
  }
}
