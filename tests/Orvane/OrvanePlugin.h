// The built plug-in, loaded once per test program through the program's own
// host and binding, plus typed entries for the methods that the program
// itself does not bind. The plug-in keeps its limiter tables and its noise
// generator's spare value for the life of the process: tests that depend on
// them set them up first (ClearLimiterEntry, srand) instead of assuming zero.
#pragma once

#include <cstdint>
#include <string>

#include "platform/PluginHost.h"
#include "voice/OrvaneBinding.h"

namespace orvane_test {

// Inline, so every test file shares one definition; HALVO_TEST_BINARY_DIR must expand to a string
// literal for the adjacent literals to join.
inline const std::string kLibraryPath = HALVO_TEST_BINARY_DIR "/bin/libOrvane.so";

// Returns the library loaded in OrvanePlugin.cpp; every call returns the same object.
const platform::PluginHost& host();
// Bound from host() on the first call and shared after that; tests call Modulate, CleverBend,
// PitchBendModulation, WaveformGetSample and ClearLimiterEntry through it.
const OrvaneBinding& binding();

// Methods registered for other callers; the tests bind them by their texts.
struct UnboundMethods {
  using Filter_Env_SoftenStealFunction = float(float SR, OrvaneBoolean inverse, float release,
                                               float releaseLev, float c1, float minCutoff,
                                               float baseCutoff, uint64_t* EnvCount, float* cut2,
                                               OrvaneBoolean LFO_Wah, float LFO_Mod,
                                               float maxWahCut, float* wahCut);
  using WaveSampleIndexFunction = int32_t(float phase, int32_t index);
  using ConvergeDoubleFunction = double(double target, double source);
  using LP4_Filter_Mk1Function = float(int32_t osc, float sample, float amp, float cutf, float reso,
                                       float* p, float* k, float* r, float sat, float wshp,
                                       float* y1, float* y2, float* y3, float* y4, float* oldx,
                                       float* oldy1, float* oldy2, float* oldy3);
  using WaveformBuildFunction = float(void* waveTrain, void* squareWave, float halfCycle,
                                      int32_t Rmode, double Rdepth, double Rphase, double Phase1,
                                      int32_t Wave1, float Lev1, float SubLev1, int32_t SubOct1,
                                      double Phase2, int32_t Wave2, float Lev2, float SubLev2,
                                      int32_t SubOct2, double Phase3, int32_t Wave3, float Lev3,
                                      float SubLev3, int32_t SubOct3);
  using OSC_UpdateFunction = void(double* phase, double freq, double* freq2, double* freq3,
                                  float bendFreq, float glide1, float glide2,
                                  OrvaneBoolean MonoMode);
  using OSC_Update_AllFunction = void(double* phase1, double* phase2, double* phase3,
                                      double freq_OSC1, double freq_OSC2, double freq_OSC3,
                                      double* freq2_OSC1, double* freq2_OSC2, double* freq2_OSC3,
                                      double* freq3_OSC1, double* freq3_OSC2, double* freq3_OSC3,
                                      float bendFreq1, float bendFreq2, float bendFreq3,
                                      float glide1, float glide2, OrvaneBoolean MonoMode);
  using Amp_ADSR_MkIIFunction = void(float* amp, float SR, float lev1, float attack,
                                     float InitAttack, float decay, float sustain,
                                     float softRelease, float release, float releaseLev,
                                     void* OscState, uint64_t* EnvCount, int32_t* FStatus,
                                     uint64_t* FCounter, float* amp2, OrvaneBoolean LFO_Tremolo,
                                     float LFO_Mod, float* tremAmp);
  using Filter_ADSRFunction = void(float* cut, float SR, OrvaneBoolean inverse, float attack,
                                   float InitAttack, float decay, float sustain, float release,
                                   float releaseLev, float c1, float minCutoff, float baseCutoff,
                                   int32_t* State, uint64_t* EnvCount, float* cut2,
                                   OrvaneBoolean LFO_Wah, float LFO_Mod, float maxWahCut,
                                   float* wahCut);
  using PopulateAudioBufferFunction = void(void* audioBuffer, int32_t* dataStart, float sample,
                                           float* pan, float stereoPan);

  // Each pointer is filled by unbound() from the text of the same name; the matching alias gives
  // the C++ form of that text, with each ByRef parameter as a pointer the method writes through.
  Filter_Env_SoftenStealFunction* Filter_Env_SoftenSteal;
  // The tests expect a byte offset, four bytes per float, so index 512 at phase 0 gives 2048.
  WaveSampleIndexFunction* WaveSampleIndex;
  // The tests expect 0.001 * target + 0.999 * source, one step of a slow approach toward target.
  ConvergeDoubleFunction* ConvergeDouble;
  // osc names the voice whose limiter entry the call uses; the tests expect a NaN sample to come
  // back as 0.
  LP4_Filter_Mk1Function* LP4_Filter_Mk1;
  WaveformBuildFunction* WaveformBuild;
  // Advances phase by the current freq3, then moves freq3 toward bendFreq and, in mono mode only,
  // sets freq2 to glide1 * freq + glide2 * freq2, as the modulation tests check.
  OSC_UpdateFunction* OSC_Update;
  // Expected to give exactly the results of three OSC_Update calls, one per oscillator.
  OSC_Update_AllFunction* OSC_Update_All;
  Amp_ADSR_MkIIFunction* Amp_ADSR_MkII;
  Filter_ADSRFunction* Filter_ADSR;
  PopulateAudioBufferFunction* PopulateAudioBuffer;
};

// Texts of the ten methods above, in registration order of the plug-in.
extern const char* const kFilterEnvSoftenStealText;
// Defined in OrvanePlugin.cpp and passed to bindAs as written.
extern const char* const kWaveSampleIndexText;
extern const char* const kConvergeDoubleText;
extern const char* const kLP4FilterMk1Text;
extern const char* const kWaveformBuildText;
extern const char* const kOSCUpdateText;
extern const char* const kOSCUpdateAllText;
extern const char* const kAmpADSRMkIIText;
extern const char* const kFilterADSRText;
extern const char* const kPopulateAudioBufferText;

// Looked up once on the first call and shared; tests call its pointers directly, as in
// unbound().OSC_Update(...).
const UnboundMethods& unbound();

}  // namespace orvane_test
