/*
 * Holds the exact declaration texts the plug-in host looks methods up by, and turns them into one
 * OrvaneBinding of typed entry points. The texts sit in one array whose order matches the members,
 * and bind reads it by index, so moving a text means moving its bindAs line too. The longest text
 * is built from adjacent string literals, so it stays a single compile-time constant.
 */
#include "voice/OrvaneBinding.h"

namespace {

// The separator becomes part of the text itself, a comma followed by a space and two tabs, so
// these exact characters are part of what the lookup must match.
#define JOINT ", \t\t"
// Inner_Audio_Loop's declaration in seven groups, split where its typedef's section comments fall;
// it has no "as" result, matching the void function type, and the macro is undefined right after
// so it reaches no other code.
constexpr const char kInnerAudioLoop[] =
    "Inner_Audio_Loop(osc as integer, NumSamples as integer, halfCycle as single" JOINT
    "ByRef amp as single, SR as single, Amplitude as single, attack as single, InitAttack as "
    "single, decay as single, sustain as single, softRelease as single, release as single, "
    "releaseLev as single, OscState as ptr, ByRef EnvCount as Uint64, ByRef FStatus as integer, "
    "ByRef FCounter as Uint64, ByRef amp2 as single, LFO_Tremolo as boolean, LFO_Mod as single, "
    "ByRef tremAmp as single" JOINT
    "ByRef cut as single, inverse as boolean, Fattack as single, Fdecay as single, Fsustain as "
    "single, Frelease as single, FreleaseLev as single, c1 as single, minCutoff as single, "
    "baseCutoff as single, ByRef cut2 as single, LFO_Wah as boolean, maxWahCut as single, ByRef "
    "wahCut as single" JOINT
    "waveTrain as ptr, squareWave as ptr, Rmode as integer, Rdepth as double, ByRef Rphase as "
    "double, ByRef Rfreq as double, Wave1 as integer, Lev1 as single, SubLev1 as single, SubOct1 "
    "as integer, Wave2 as integer, Lev2 as single, SubLev2 as single, SubOct2 as integer, Wave3 "
    "as integer, Lev3 as single, SubLev3 as single, SubOct3 as integer" JOINT
    "audioBuffer as ptr, reso as single, ByRef p as single, ByRef k as single, ByRef r as single, "
    "sat as single, wshp as single, ByRef y1 as single, ByRef y2 as single, ByRef y3 as single, "
    "ByRef y4 as single, ByRef oldx as single, ByRef oldy1 as single, ByRef oldy2 as single, "
    "ByRef oldy3 as single, ByRef pan as single, stereoPan as single" JOINT
    "ByRef phase1 as double, ByRef phase2 as double, ByRef phase3 as double, freq_OSC1 as "
    "double, freq_OSC2 as double, freq_OSC3 as double, ByRef freq2_OSC1 as double, ByRef "
    "freq2_OSC2 as double, ByRef freq2_OSC3 as double, ByRef freq3_OSC1 as double, ByRef "
    "freq3_OSC2 as double, ByRef freq3_OSC3 as double, bendFreq1 as single, bendFreq2 as "
    "single, bendFreq3 as single, glide1 as single, glide2 as single, MonoMode as boolean" JOINT
    "actualRfreq as double)";
#undef JOINT

}  // namespace

// Entry i is the text bind uses for member i. Each parameter list matches the typedef of the same
// name in order: single to float, double to double, integer to int32_t, Uint64 to uint64_t, ptr to
// void*, boolean to OrvaneBoolean, and ByRef to a pointer. Adding a method means growing the size
// 16 here and in the header.
const std::array<const char*, 16> OrvaneBinding::kDeclarations = {
    "Env_Attack(SR as single, lev1 as single, attack as single, InitAttack as single, OscState as "
    "ptr, ByRef EnvCount as Uint64, ByRef amp2 as single, LFO_Tremolo as boolean, LFO_Mod as "
    "single, ByRef tremAmp as single) as single",
    "Env_SoftenSteal(SR as single, release as single, releaseLev as single, OscState as ptr, ByRef "
    "EnvCount as Uint64, ByRef FStatus as integer, ByRef FCounter as Uint64, ByRef amp2 as single, "
    "LFO_Tremolo as boolean, LFO_Mod as single, ByRef tremAmp as single, ByRef phase_OSC1 as "
    "double, ByRef phase_OSC2 as double, ByRef phase_OSC3 as double) as single",
    "Env_Decay(SR as single, lev1 as single, decay as single, sustain as single, OscState as ptr, "
    "ByRef EnvCount as Uint64, LFO_Tremolo as boolean, LFO_Mod as single, ByRef tremAmp as single) "
    "as single",
    "Env_Release(SR as single, release as single, releaseLev as single, OscState as ptr, ByRef "
    "EnvCount as Uint64, ByRef FStatus as integer, ByRef FCounter as Uint64, ByRef amp2 as single, "
    "LFO_Tremolo as boolean, LFO_Mod as single, ByRef tremAmp as single) as single",
    "Filter_Env_Attack(SR as single, inverse as boolean, attack as single, InitAttack as single, "
    "c1 as single, minCutoff as single, ByRef State as integer, ByRef EnvCount as Uint64, ByRef "
    "cut2 as single, LFO_Wah as boolean, LFO_Mod as single, maxWahCut as single, ByRef wahCut as "
    "single) as single",
    "Filter_Env_Decay(SR as single, inverse as boolean, decay as single, sustain as single, c1 as "
    "single, minCutoff as single, ByRef State as integer, ByRef EnvCount as Uint64, LFO_Wah as "
    "boolean, LFO_Mod as single, maxWahCut as single, ByRef wahCut as single) as single",
    "Filter_Env_Release(SR as single, inverse as boolean, release as single, releaseLev as single, "
    "c1 as single, minCutoff as single, baseCutoff as single, ByRef EnvCount as Uint64, ByRef cut2 "
    "as single, LFO_Wah as boolean, LFO_Mod as single, maxWahCut as single, ByRef wahCut as "
    "single) as single",
    "LP4_Calc(cutf as single, reso as single, ByRef p as single, ByRef k as single, ByRef r as "
    "single)",
    "LP4_Process(sample as single, p as single, k as single, r as single, sat as single, wshp as "
    "single, ByRef y1 as single, ByRef y2 as single, ByRef y3 as single, ByRef y4 as single, ByRef "
    "oldx as single, ByRef oldy1 as single, ByRef oldy2 as single, ByRef oldy3 as single) as "
    "single",
    "Modulate(param as double, control as integer, amount as integer) as double",
    "ModulateRingDepthFreq(ByRef actualRdepth as double, ByRef actualRfreq as double, Rdepth as "
    "double, Rfreq as double, vel as integer, wheel as integer, after as integer, SW13 as integer, "
    "SW14 as integer, SW15 as integer, SW16 as integer, SW17 as integer, SW18 as integer)",
    "CleverBend(BendValue as integer, BendCentMin as double, BendCentMax as double) as double",
    "PitchBendModulation(OscState as Ptr, PB_Release as integer, ByRef Result1 as double, ByRef "
    "Result2 as double, ByRef Result3 as double, BendValue as integer, Min1 as double, Min2 as "
    "double, Min3 as double, Max1 as double, Max2 as double, Max3 as double)",
    "WaveformGetSample(waveTrain as ptr, squareWave as ptr, halfCycle as single, SigPhase as "
    "double, SelectedWaveIndex as integer, SigLevel as single, SubOscLevel as single, SubOscOctave "
    "as integer) as single",
    kInnerAudioLoop,
    "ClearLimiterEntry(osc as integer)",
};

// Fills a fresh binding member by member; the first bindAs that throws ends the call and discards
// b with its earlier members, so a binding is returned whole or not at all.
OrvaneBinding OrvaneBinding::bind(const platform::PluginHost& host) {
  OrvaneBinding b;
  const auto& d = kDeclarations;
  // The template argument is the member's own function type, so the pointer comes back typed with
  // that signature; text and type must list the same parameters in the same order.
  b.Env_Attack = host.bindAs<Env_AttackFunction>(d[0]);
  b.Env_SoftenSteal = host.bindAs<Env_SoftenStealFunction>(d[1]);
  b.Env_Decay = host.bindAs<Env_DecayFunction>(d[2]);
  b.Env_Release = host.bindAs<Env_ReleaseFunction>(d[3]);
  b.Filter_Env_Attack = host.bindAs<Filter_Env_AttackFunction>(d[4]);
  b.Filter_Env_Decay = host.bindAs<Filter_Env_DecayFunction>(d[5]);
  b.Filter_Env_Release = host.bindAs<Filter_Env_ReleaseFunction>(d[6]);
  b.LP4_Calc = host.bindAs<LP4_CalcFunction>(d[7]);
  b.LP4_Process = host.bindAs<LP4_ProcessFunction>(d[8]);
  // Its signature equals the LFO's ModulateFunction, so this pointer can be handed to LFO_Calc.
  b.Modulate = host.bindAs<ModulateFunction>(d[9]);
  b.ModulateRingDepthFreq = host.bindAs<ModulateRingDepthFreqFunction>(d[10]);
  b.CleverBend = host.bindAs<CleverBendFunction>(d[11]);
  b.PitchBendModulation = host.bindAs<PitchBendModulationFunction>(d[12]);
  b.WaveformGetSample = host.bindAs<WaveformGetSampleFunction>(d[13]);
  // The only text not written inline in the array.
  b.Inner_Audio_Loop = host.bindAs<Inner_Audio_LoopFunction>(d[14]);
  b.ClearLimiterEntry = host.bindAs<ClearLimiterEntryFunction>(d[15]);
  // The pointers stay valid only while the host that bound them keeps the plug-in loaded; Orvane()
  // holds both in one static for that reason.
  return b;
}
