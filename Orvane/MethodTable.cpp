/*
 * Builds a fixed table of the plug-in's native functions, each paired with the text declaration
 * the host uses to call it, and hands every record to the host. For each load, setResolver must
 * run before PluginEntry: it stores the host's resolver and drops any cached registration
 * function. PluginEntry then walks the table in order, and REALRegisterMethod looks up
 * "PluginRegisterMethod" when it first needs it, caches it and forwards each record. The resolver
 * and the cache are plain globals with no locking, so the calls for one load are expected in
 * sequence.
 */
#include "MethodTable.h"

#include "Envelopes.h"
#include "Filter.h"
#include "InnerLoop.h"
#include "Modulation.h"
#include "Oscillators.h"

namespace orvane {
namespace {

// The resolver from the latest setResolver call. It is null until then, or if the host passed
// null, and only REALRegisterMethod reads it.
PluginResolver storedResolver = nullptr;
// The cached result of resolving "PluginRegisterMethod". Null means either not looked up yet for
// this load or the resolver had none; either way the next registration tries the lookup again.
PluginRegisterMethodFunction registerMethod = nullptr;

// Accepts any function type, so a record can be made for every signature in the table. The
// reinterpret_cast drops the parameter types, so nothing checks the declaration text against the
// C++ signature. A parameter added, removed or retyped on one side only still compiles, but the
// host then calls with the wrong arguments.
template <typename Function>
REALmethodDefinition record(Function* function, const char* declaration) {
  // Only the function and its declaration are filled in; the second field is left null and the
  // last zero. Taking the address of an inline function such as WaveformGetSample makes the
  // compiler emit an out-of-line copy for this pointer. Every declaration is a string literal or
  // the constexpr array below, so it lives as long as the library.
  return {reinterpret_cast<PluginFunction>(function), nullptr, declaration, 0};
}

// The declaration of the inner loop is made of seven segments, each joint a
// comma, a blank and two tab characters.
#define JOINT ", \t\t"
// Longer than any other declaration in the table, it repeats the parameters of the envelope,
// filter, waveform, output and oscillator-update calls in one list. A change to Inner_Audio_Loop's
// C++ signature must be mirrored here by hand, segment by segment, for the reason given at record.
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

// Registered in this order; the texts are what the program binds by.
const REALmethodDefinition pluginMethodArray[kMethodCount] = {
    record(&Env_Attack,
           "Env_Attack(SR as single, lev1 as single, attack as single, InitAttack as single, "
           "OscState as ptr, ByRef EnvCount as Uint64, ByRef amp2 as single, LFO_Tremolo as "
           "boolean, LFO_Mod as single, ByRef tremAmp as single) as single"),
    record(&Env_SoftenSteal,
           "Env_SoftenSteal(SR as single, release as single, releaseLev as single, OscState as "
           "ptr, ByRef EnvCount as Uint64, ByRef FStatus as integer, ByRef FCounter as Uint64, "
           "ByRef amp2 as single, LFO_Tremolo as boolean, LFO_Mod as single, ByRef tremAmp as "
           "single, ByRef phase_OSC1 as double, ByRef phase_OSC2 as double, ByRef phase_OSC3 as "
           "double) as single"),
    record(&Env_Decay,
           "Env_Decay(SR as single, lev1 as single, decay as single, sustain as single, OscState "
           "as ptr, ByRef EnvCount as Uint64, LFO_Tremolo as boolean, LFO_Mod as single, ByRef "
           "tremAmp as single) as single"),
    record(&Env_Release,
           "Env_Release(SR as single, release as single, releaseLev as single, OscState as ptr, "
           "ByRef EnvCount as Uint64, ByRef FStatus as integer, ByRef FCounter as Uint64, ByRef "
           "amp2 as single, LFO_Tremolo as boolean, LFO_Mod as single, ByRef tremAmp as single) "
           "as single"),
    record(&Filter_Env_Attack,
           "Filter_Env_Attack(SR as single, inverse as boolean, attack as single, InitAttack as "
           "single, c1 as single, minCutoff as single, ByRef State as integer, ByRef EnvCount as "
           "Uint64, ByRef cut2 as single, LFO_Wah as boolean, LFO_Mod as single, maxWahCut as "
           "single, ByRef wahCut as single) as single"),
    record(&Filter_Env_SoftenSteal,
           "Filter_Env_SoftenSteal(SR as single, inverse as boolean, release as single, "
           "releaseLev as single, c1 as single, minCutoff as single, baseCutoff as single, ByRef "
           "EnvCount as Uint64, ByRef cut2 as single, LFO_Wah as boolean, LFO_Mod as single, "
           "maxWahCut as single, ByRef wahCut as single) as single"),
    record(&Filter_Env_Decay,
           "Filter_Env_Decay(SR as single, inverse as boolean, decay as single, sustain as "
           "single, c1 as single, minCutoff as single, ByRef State as integer, ByRef EnvCount as "
           "Uint64, LFO_Wah as boolean, LFO_Mod as single, maxWahCut as single, ByRef wahCut as "
           "single) as single"),
    record(&Filter_Env_Release,
           "Filter_Env_Release(SR as single, inverse as boolean, release as single, releaseLev as "
           "single, c1 as single, minCutoff as single, baseCutoff as single, ByRef EnvCount as "
           "Uint64, ByRef cut2 as single, LFO_Wah as boolean, LFO_Mod as single, maxWahCut as "
           "single, ByRef wahCut as single) as single"),
    record(&WaveSampleIndex, "WaveSampleIndex(phase as single, index as integer) as integer"),
    record(&ConvergeDouble, "ConvergeDouble(target as double, source as double) as double"),
    record(&LP4_Calc,
           "LP4_Calc(cutf as single, reso as single, ByRef p as single, ByRef k as single, ByRef r "
           "as single)"),
    record(&LP4_Process,
           "LP4_Process(sample as single, p as single, k as single, r as single, sat as single, "
           "wshp as single, ByRef y1 as single, ByRef y2 as single, ByRef y3 as single, ByRef y4 "
           "as single, ByRef oldx as single, ByRef oldy1 as single, ByRef oldy2 as single, ByRef "
           "oldy3 as single) as single"),
    record(&LP4_Filter_Mk1,
           "LP4_Filter_Mk1(osc as integer, sample as single, amp as single, cutf as single, reso "
           "as single, ByRef p as single, ByRef k as single, ByRef r as single, sat as single, "
           "wshp as single, ByRef y1 as single, ByRef y2 as single, ByRef y3 as single, ByRef y4 "
           "as single, ByRef oldx as single, ByRef oldy1 as single, ByRef oldy2 as single, ByRef "
           "oldy3 as single) as single"),
    record(&Modulate, "Modulate(param as double, control as integer, amount as integer) as double"),
    record(&ModulateRingDepthFreq,
           "ModulateRingDepthFreq(ByRef actualRdepth as double, ByRef actualRfreq as double, "
           "Rdepth as double, Rfreq as double, vel as integer, wheel as integer, after as "
           "integer, SW13 as integer, SW14 as integer, SW15 as integer, SW16 as integer, SW17 as "
           "integer, SW18 as integer)"),
    record(&CleverBend,
           "CleverBend(BendValue as integer, BendCentMin as double, BendCentMax as double) as "
           "double"),
    record(&PitchBendModulation,
           "PitchBendModulation(OscState as Ptr, PB_Release as integer, ByRef Result1 as double, "
           "ByRef Result2 as double, ByRef Result3 as double, BendValue as integer, Min1 as "
           "double, Min2 as double, Min3 as double, Max1 as double, Max2 as double, Max3 as "
           "double)"),
    record(&WaveformGetSample,
           "WaveformGetSample(waveTrain as ptr, squareWave as ptr, halfCycle as single, SigPhase "
           "as double, SelectedWaveIndex as integer, SigLevel as single, SubOscLevel as single, "
           "SubOscOctave as integer) as single"),
    record(&WaveformBuild,
           "WaveformBuild(waveTrain as ptr, squareWave as ptr, halfCycle as single, Rmode as "
           "integer, Rdepth as double, Rphase as double, Phase1 as double, Wave1 as integer, Lev1 "
           "as single, SubLev1 as single, SubOct1 as integer, Phase2 as double, Wave2 as integer, "
           "Lev2 as single, SubLev2 as single, SubOct2 as integer, Phase3 as double, Wave3 as "
           "integer, Lev3 as single, SubLev3 as single, SubOct3 as integer) as single"),
    record(&OSC_Update,
           "OSC_Update (ByRef phase as double, freq as double, ByRef freq2 as double, ByRef freq3 "
           "as double, bendFreq as single, glide1 as single, glide2 as single, MonoMode as "
           "boolean)"),
    record(&OSC_Update_All,
           "OSC_Update_All (ByRef phase1 as double, ByRef phase2 as double, ByRef phase3 as "
           "double, freq_OSC1 as double, freq_OSC2 as double, freq_OSC3 as double, ByRef "
           "freq2_OSC1 as double, ByRef freq2_OSC2 as double, ByRef freq2_OSC3 as double, ByRef "
           "freq3_OSC1 as double, ByRef freq3_OSC2 as double, ByRef freq3_OSC3 as double, "
           "bendFreq1 as single, bendFreq2 as single, bendFreq3 as single, glide1 as single, "
           "glide2 as single, MonoMode as boolean)"),
    record(&Amp_ADSR_MkII,
           "Amp_ADSR_MkII(ByRef amp as single, SR as single, lev1 as single, attack as single, "
           "InitAttack as single, decay as single, sustain as single, softRelease as single, "
           "release as single, releaseLev as single, OscState as ptr, ByRef EnvCount as Uint64, "
           "ByRef FStatus as integer, ByRef FCounter as Uint64, ByRef amp2 as single, LFO_Tremolo "
           "as boolean, LFO_Mod as single, ByRef tremAmp as single)"),
    record(&Filter_ADSR,
           "Filter_ADSR(ByRef cut as single, SR as single, inverse as boolean, attack as single, "
           "InitAttack as single, decay as single, sustain as single, release as single, "
           "releaseLev as single, c1 as single, minCutoff as single, baseCutoff as single, ByRef "
           "State as integer, ByRef EnvCount as Uint64, ByRef cut2 as single, LFO_Wah as boolean, "
           "LFO_Mod as single, maxWahCut as single, ByRef wahCut as single)"),
    record(&PopulateAudioBuffer,
           "PopulateAudioBuffer(audioBuffer as ptr, ByRef dataStart as integer, sample as single, "
           "ByRef pan as single, stereoPan as single)"),
    record(&Inner_Audio_Loop, kInnerAudioLoop),
    record(&ClearLimiterEntry, "ClearLimiterEntry(osc as integer)"),
};

}  // namespace

// REALPluginMain calls this first, before any registration. A null resolver is accepted; every
// later REALRegisterMethod then returns without registering anything.
void setResolver(PluginResolver resolver) {
  // Overwrites any earlier resolver, so records registered after this go only to the newest host.
  storedResolver = resolver;
  // A new load answers to its own host.
  registerMethod = nullptr;
}

// Takes a pointer to a record in the static table; the host may keep that pointer, because the
// record outlives the call.
void REALRegisterMethod(const REALmethodDefinition* record) {
  // The lookup runs only while the cache is empty and a resolver exists. A successful lookup
  // serves every later record of the load without asking the resolver again.
  if (registerMethod == nullptr && storedResolver != nullptr)
    registerMethod =
        reinterpret_cast<PluginRegisterMethodFunction>(storedResolver("PluginRegisterMethod"));
  // With no registration function, the record is dropped silently: nothing is reported, and the
  // caller cannot tell it was skipped.
  if (registerMethod == nullptr) return;
  // Records reach the host one at a time, in the order the callers pass them.
  registerMethod(record);
}

// Called by REALPluginMain after the resolver is stored and the interface version is registered.
void PluginEntry() {
  // Walks all kMethodCount slots in declaration order. Too many initialisers in the table would
  // fail to compile, but too few would leave zeroed slots that still get registered, so the count
  // must match the entries (26 now).
  for (const REALmethodDefinition& method : pluginMethodArray) REALRegisterMethod(&method);
}

}  // namespace orvane
