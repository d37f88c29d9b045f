/*
 * Holds the signature texts of ten plug-in methods and builds three shared objects on first use:
 * the loaded library, the OrvaneBinding bound from it, and a table of typed pointers looked up by
 * those texts. Each accessor keeps its object in a function-local static, so the load and every
 * bind happen once per test program and later calls return the same instance. binding() and
 * unbound() both start from host(), so whichever runs first triggers the load and the other reuses
 * it. The texts are the keys handed to bindAs, paired one to one with the function types declared
 * in UnboundMethods.
 */
#include "OrvanePlugin.h"

namespace orvane_test {

// Each text reads as name(parameters) as result, and its parameters line up with the C++ alias of
// the same name: ByRef becomes a pointer, single becomes float, integer becomes int32_t, Uint64
// becomes uint64_t, boolean becomes OrvaneBoolean and ptr becomes void*.
const char* const kFilterEnvSoftenStealText =
    "Filter_Env_SoftenSteal(SR as single, inverse as boolean, release as single, releaseLev as "
    "single, c1 as single, minCutoff as single, baseCutoff as single, ByRef EnvCount as Uint64, "
    "ByRef cut2 as single, LFO_Wah as boolean, LFO_Mod as single, maxWahCut as single, ByRef "
    "wahCut as single) as single";
const char* const kWaveSampleIndexText =
    "WaveSampleIndex(phase as single, index as integer) as integer";
const char* const kConvergeDoubleText =
    "ConvergeDouble(target as double, source as double) as double";
const char* const kLP4FilterMk1Text =
    "LP4_Filter_Mk1(osc as integer, sample as single, amp as single, cutf as single, reso as "
    "single, ByRef p as single, ByRef k as single, ByRef r as single, sat as single, wshp as "
    "single, ByRef y1 as single, ByRef y2 as single, ByRef y3 as single, ByRef y4 as single, ByRef "
    "oldx as single, ByRef oldy1 as single, ByRef oldy2 as single, ByRef oldy3 as single) as "
    "single";
const char* const kWaveformBuildText =
    "WaveformBuild(waveTrain as ptr, squareWave as ptr, halfCycle as single, Rmode as integer, "
    "Rdepth as double, Rphase as double, Phase1 as double, Wave1 as integer, Lev1 as single, "
    "SubLev1 as single, SubOct1 as integer, Phase2 as double, Wave2 as integer, Lev2 as single, "
    "SubLev2 as single, SubOct2 as integer, Phase3 as double, Wave3 as integer, Lev3 as single, "
    "SubLev3 as single, SubOct3 as integer) as single";
// Unlike the others, the two OSC_Update texts have a space before the parenthesis and no result
// type; the texts are passed exactly as written, space included.
const char* const kOSCUpdateText =
    "OSC_Update (ByRef phase as double, freq as double, ByRef freq2 as double, ByRef freq3 as "
    "double, bendFreq as single, glide1 as single, glide2 as single, MonoMode as boolean)";
const char* const kOSCUpdateAllText =
    "OSC_Update_All (ByRef phase1 as double, ByRef phase2 as double, ByRef phase3 as double, "
    "freq_OSC1 as double, freq_OSC2 as double, freq_OSC3 as double, ByRef freq2_OSC1 as double, "
    "ByRef freq2_OSC2 as double, ByRef freq2_OSC3 as double, ByRef freq3_OSC1 as double, ByRef "
    "freq3_OSC2 as double, ByRef freq3_OSC3 as double, bendFreq1 as single, bendFreq2 as single, "
    "bendFreq3 as single, glide1 as single, glide2 as single, MonoMode as boolean)";
const char* const kAmpADSRMkIIText =
    "Amp_ADSR_MkII(ByRef amp as single, SR as single, lev1 as single, attack as single, "
    "InitAttack as single, decay as single, sustain as single, softRelease as single, release as "
    "single, releaseLev as single, OscState as ptr, ByRef EnvCount as Uint64, ByRef FStatus as "
    "integer, ByRef FCounter as Uint64, ByRef amp2 as single, LFO_Tremolo as boolean, LFO_Mod as "
    "single, ByRef tremAmp as single)";
const char* const kFilterADSRText =
    "Filter_ADSR(ByRef cut as single, SR as single, inverse as boolean, attack as single, "
    "InitAttack as single, decay as single, sustain as single, release as single, releaseLev as "
    "single, c1 as single, minCutoff as single, baseCutoff as single, ByRef State as integer, "
    "ByRef EnvCount as Uint64, ByRef cut2 as single, LFO_Wah as boolean, LFO_Mod as single, "
    "maxWahCut as single, ByRef wahCut as single)";
const char* const kPopulateAudioBufferText =
    "PopulateAudioBuffer(audioBuffer as ptr, ByRef dataStart as integer, sample as single, ByRef "
    "pan as single, stereoPan as single)";

const platform::PluginHost& host() {
  // Constructed on the first call; C++ guarantees a single initialisation even if several threads
  // call this at once.
  static const platform::PluginHost loaded(kLibraryPath);
  return loaded;
}

const OrvaneBinding& binding() {
  // Binds against host(), so asking for the binding first also loads the library.
  static const OrvaneBinding bound = OrvaneBinding::bind(host());
  return bound;
}

const UnboundMethods& unbound() {
  // An immediately invoked lambda fills the table once, inside the static's initialisation.
  static const UnboundMethods methods = [] {
    const platform::PluginHost& h = host();
    // Value-initialised, so each pointer is null until its bindAs assignment.
    UnboundMethods m{};
    m.Filter_Env_SoftenSteal =
        h.bindAs<UnboundMethods::Filter_Env_SoftenStealFunction>(kFilterEnvSoftenStealText);
    m.WaveSampleIndex = h.bindAs<UnboundMethods::WaveSampleIndexFunction>(kWaveSampleIndexText);
    m.ConvergeDouble = h.bindAs<UnboundMethods::ConvergeDoubleFunction>(kConvergeDoubleText);
    m.LP4_Filter_Mk1 = h.bindAs<UnboundMethods::LP4_Filter_Mk1Function>(kLP4FilterMk1Text);
    m.WaveformBuild = h.bindAs<UnboundMethods::WaveformBuildFunction>(kWaveformBuildText);
    m.OSC_Update = h.bindAs<UnboundMethods::OSC_UpdateFunction>(kOSCUpdateText);
    m.OSC_Update_All = h.bindAs<UnboundMethods::OSC_Update_AllFunction>(kOSCUpdateAllText);
    m.Amp_ADSR_MkII = h.bindAs<UnboundMethods::Amp_ADSR_MkIIFunction>(kAmpADSRMkIIText);
    m.Filter_ADSR = h.bindAs<UnboundMethods::Filter_ADSRFunction>(kFilterADSRText);
    m.PopulateAudioBuffer =
        h.bindAs<UnboundMethods::PopulateAudioBufferFunction>(kPopulateAudioBufferText);
    return m;
  }();
  return methods;
}

}  // namespace orvane_test
