#include "voice/RenderCycle.h"

#include <algorithm>

#include "app/ErrorCodes.h"
#include "platform/AudioDevice.h"
#include "platform/Exceptions.h"
#include "platform/MemoryBlock.h"
#include "platform/SystemLog.h"
#include "voice/EnvelopeControl.h"
#include "voice/Lfo.h"
#include "voice/Orvane.h"
#include "voice/VoiceVariables.h"

namespace {

constexpr int kCycleSamples = 512;
// The waveshaper's fixed amount.
constexpr float kWaveShape = 0.95f;

bool oneOf(int32_t value, std::initializer_list<int32_t> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// The plug-in methods the control values are computed with.
bool controlsBound(const OrvaneBinding& orvane) {
  return orvane.Modulate != nullptr && orvane.ModulateRingDepthFreq != nullptr;
}

// The plug-in reads whole cycles from the voice's tables by the oscillator
// source values and writes the limiter entry of the voice number: refuse a
// value that would take it outside them, before it is called. Each refusal
// costs the buffer and is told by the cycle's one log line; nothing here
// throws or builds a text, as it runs on the audio thread under the engine
// lock.
bool renderInputsValid(const VoiceVars& voice) noexcept {
  if (!voice.mWaveMemory || !voice.SquareWave) return false;
  if (voice.SquareWave->Size() < VoiceVars::kSquareWaveSamples * sizeof(float)) return false;
  if (voice.VoiceNumber < 0 || voice.VoiceNumber >= kVoiceCount) return false;
  const int64_t samples = static_cast<int64_t>(voice.mWaveMemory->Size() / sizeof(float));
  for (const int32_t index : {voice.WaveIndex1, voice.WaveIndex2, voice.WaveIndex3}) {
    if (index < -4 || (index >= 0 && static_cast<int64_t>(index) + kCycleSamples > samples)) {
      return false;
    }
  }
  return true;
}

// Steps 2 to 11, with `lfo` advancing the LFO (step 3): false when the
// plug-in is not bound or the LFO cannot advance, with what was written
// before then left written.
template <class AdvanceLfo>
bool computeControls(VoiceVars& v, const OrvaneBinding& orvane, BufferControls& c,
                     AdvanceLfo&& lfo) {
  if (!controlsBound(orvane)) return false;
  c = BufferControls{};
  // 2. LFO depth after its matrix cells; only the top is limited.
  float d = static_cast<float>(orvane.Modulate(v.LFO_Depth, v.Velocity, v.ModSW7));
  d = static_cast<float>(orvane.Modulate(d, v.ModWheel, v.ModSW8));
  d = static_cast<float>(orvane.Modulate(d, v.Aftertouch, v.ModSW9));
  if (d > 1.0f) d = 1.0f;
  c.lfoDepth = d;
  // 3. The LFO, advanced by one buffer whether or not anything uses it.
  double level = 0.0;
  if (!lfo(level)) return false;
  v.LFO_Level = level;
  // 4.
  c.LFO_Mod = static_cast<float>(v.LFO_Level * static_cast<double>(d) + 1.0);
  // 5. Oscillator targets.
  const double vibrato = v.LFO_Vibrato ? static_cast<double>(c.LFO_Mod) : 1.0;
  if (v.LFO_Vibrato) {
    c.bendFreq1 = static_cast<float>(v.freq2_OSC1 * vibrato * v.PitchBendMod1);
    c.bendFreq2 = static_cast<float>(v.freq2_OSC2 * vibrato * v.PitchBendMod2);
    c.bendFreq3 = static_cast<float>(v.freq2_OSC3 * vibrato * v.PitchBendMod3);
  } else {
    c.bendFreq1 = static_cast<float>(v.freq2_OSC1 * v.PitchBendMod1);
    c.bendFreq2 = static_cast<float>(v.freq2_OSC2 * v.PitchBendMod2);
    c.bendFreq3 = static_cast<float>(v.freq2_OSC3 * v.PitchBendMod3);
  }
  // 6. Pan target.
  if (v.LFO_AutoPan) {
    c.stereoPan = static_cast<double>(v.pan) + (static_cast<double>(c.LFO_Mod) - 1.0) * 0.5;
    if (c.stereoPan > 1.0) {
      c.stereoPan = 1.0;
    } else if (c.stereoPan < 0.0) {
      c.stereoPan = 0.0;
    }
  } else {
    c.stereoPan = v.pan;
  }
  // 7. Amplitude target.
  c.Amplitude = orvane.Modulate(v.MasterAmp, v.Velocity, v.ModSW1);
  c.Amplitude = orvane.Modulate(c.Amplitude, v.ModWheel, v.ModSW2);
  c.Amplitude = orvane.Modulate(c.Amplitude, v.Aftertouch, v.ModSW3);
  if (c.Amplitude > 1.0) c.Amplitude = 1.0;
  // 8. The amplitude envelope where it holds for the buffer.
  if (!oneOf(v.Stage(), {StageAttack, StageDecay, StageRelease, StageSoftenSteal})) {
    v.amp = ADSR_Calc(v, static_cast<float>(c.Amplitude));
    if (v.LFO_Tremolo) {
      c.tremAmp = std::min(v.amp * c.LFO_Mod, 1.0f);
    } else {
      c.tremAmp = v.amp;
    }
  }
  // 9. Cutoff target, kept in the voice.
  v.Cutoff = orvane.Modulate(v.MasterCutoff, v.Velocity, v.ModSW4);
  v.Cutoff = orvane.Modulate(v.Cutoff, v.ModWheel, v.ModSW5);
  v.Cutoff = orvane.Modulate(v.Cutoff, v.Aftertouch, v.ModSW6);
  if (v.Cutoff > v.maxWahCutoff) v.Cutoff = v.maxWahCutoff;
  // 10. The filter envelope where it holds for the buffer.
  if (!oneOf(v.FilterStatus, {1, 2, 4})) {
    v.cut = FilterADSR_Calc(v, static_cast<float>(v.Cutoff), v.FADSR_Inv);
    if (v.LFO_Wah) {
      v.WahCut = std::min(v.cut * c.LFO_Mod, v.maxWahCutoff);
    } else {
      v.WahCut = v.cut;
    }
  }
  // 11. Ring modulator depth and rate.
  orvane.ModulateRingDepthFreq(&c.actualRdepth, &c.actualRfreq, v.RING_Depth, v.RING_freq,
                               v.Velocity, v.ModWheel, v.Aftertouch, v.ModSW13, v.ModSW14,
                               v.ModSW15, v.ModSW16, v.ModSW17, v.ModSW18);
  return true;
}

// The whole cycle; false when it stopped before the inner loop.
bool render(VoiceVars& v, const OrvaneBinding& orvane, float* out, int frames) {
  // 1. The bend ratios of this buffer.
  orvane.PitchBendModulation(v.StagePointer(), v.PB_Release, &v.PitchBendMod1, &v.PitchBendMod2,
                             &v.PitchBendMod3, static_cast<int32_t>(v.PitchBendValue),
                             v.PitchBendCentMin1, v.PitchBendCentMin2, v.PitchBendCentMin3,
                             v.PitchBendCentMax1, v.PitchBendCentMax2, v.PitchBendCentMax3);
  // 2 to 11.
  BufferControls c;
  if (!computeControls(v, orvane, c,
                       [&](double& level) { return LFO_TryCalc(v, orvane.Modulate, level); })) {
    return false;
  }
  if (!renderInputsValid(v)) return false;
  if (frames != v.NumSamples) v.NumSamples = frames;
  // 12, 13.
  orvane.Inner_Audio_Loop(
      v.VoiceNumber, v.NumSamples, v.halfCycle, &v.amp, v.SampleRate1000,
      static_cast<float>(c.Amplitude), static_cast<float>(v.Attack), v.SoftClickAttack,
      static_cast<float>(v.Decay), v.Sustain, v.SoftClickRelease, static_cast<float>(v.Release),
      v.ReleaseLevel, v.StagePointer(), &v.Counter, &v.FilterStatus, &v.FilterCounter, &v.amp2,
      v.LFO_Tremolo, c.LFO_Mod, &c.tremAmp,
      // filter envelope
      &v.cut, v.FADSR_Inv, static_cast<float>(v.FilterAttack), static_cast<float>(v.FilterDecay),
      v.FilterSustain, static_cast<float>(v.FilterRelease), v.FilterReleaseLevel,
      static_cast<float>(v.Cutoff), v.MinCutoff, v.BaseCutoff, &v.cut2, v.LFO_Wah, v.maxWahCutoff,
      &v.WahCut,
      // sources
      v.mWaveMemory->Data(), v.SquareWave->Data(), v.RING_mode, c.actualRdepth, &v.RING_Phase,
      &v.RING_freq2, v.WaveIndex1, v.Level1, v.SubLev1, static_cast<int32_t>(v.SubOct1),
      v.WaveIndex2, v.Level2, v.SubLev2, static_cast<int32_t>(v.SubOct2), v.WaveIndex3, v.Level3,
      v.SubLev3, static_cast<int32_t>(v.SubOct3),
      // filter and output
      out, v.Reso, &v.filter_p, &v.filter_k, &v.filter_r, v.sat, kWaveShape, &v.y1, &v.y2, &v.y3,
      &v.y4, &v.oldx, &v.oldy1, &v.oldy2, &v.oldy3, &v.pan2, static_cast<float>(c.stereoPan),
      // oscillators
      &v.phase_OSC1, &v.phase_OSC2, &v.phase_OSC3, v.freq_OSC1, v.freq_OSC2, v.freq_OSC3,
      &v.freq2_OSC1, &v.freq2_OSC2, &v.freq2_OSC3, &v.freq3_OSC1, &v.freq3_OSC2, &v.freq3_OSC3,
      c.bendFreq1, c.bendFreq2, c.bendFreq3, v.Glide1, v.Glide2, v.monoMode, c.actualRfreq);
  return true;
}

}  // namespace

BufferControls ComputeBufferControls(VoiceVars& v, const OrvaneBinding& orvane) {
  if (!controlsBound(orvane)) throw platform::NilObjectException("plug-in not bound");
  BufferControls c;
  computeControls(v, orvane, c, [&](double& level) {
    level = LFO_Calc(v, orvane.Modulate);
    return true;
  });
  return c;
}

int32_t MainThreadOscillator(VoiceVars& voice, const OrvaneBinding& orvane, float* out,
                             int frames) {
  // Mostly on the audio thread under the engine lock: a fault is told by the
  // fixed line alone, which reaches the log through the audio thread's mail,
  // so the cycle builds no exception and no text on its way out.
  try {
    if (out == nullptr || (frames > 0 && !render(voice, orvane, out, frames))) {
      platform::systemLog(ErrorCodes::kVoiceMainThreadOscillator);
    }
  } catch (...) {
    platform::systemLog(ErrorCodes::kVoiceMainThreadOscillator);
  }
  return 0;
}

int32_t MainThreadOscillator(VoiceVars& voice, float* out, int frames) {
  try {
    return MainThreadOscillator(voice, Orvane(), out, frames);
  } catch (...) {
    platform::systemLog(ErrorCodes::kVoiceMainThreadOscillator);
    return 0;
  }
}

int32_t CallbackWrapper(VoiceVars& voice, const platform::AudioIOBuffer& io) {
  try {
    if (voice.Stage() <= StageIdle) return 0;
    VoiceVars* const target = &voice;
    // Rendered as the main thread's work, together with the cycle's other
    // voices (see the header).
    io.RenderWithCycle(
        [target](float* out, int frames) { return MainThreadOscillator(*target, out, frames); });
    return 0;
  } catch (...) {
    platform::systemLog(ErrorCodes::kVoiceCallbackWrapper);
    return 0;
  }
}
