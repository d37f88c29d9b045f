/*
 * Renders one stereo buffer of a voice sample by sample, calling the plug-in's per-sample methods
 * in a fixed order and then updating the phase, glide, bend, ring, tremolo and wah state the next
 * sample reads. Per-buffer values come first, and the input check follows them, so a bad wave
 * index throws before any sample is written but after the bend fields are stored. All lasting
 * state lives in the voice, so each call continues where the last one stopped.
 */
#include "voice/QueueRender.h"

#include <cmath>
#include <string>

#include "platform/Exceptions.h"
#include "platform/MemoryBlock.h"
#include "voice/RenderCycle.h"
#include "voice/VoiceVariables.h"

namespace {

// Waveshaping amount given to every LP4_Process call on this path.
constexpr float kWaveShape = 0.95f;
// Floats one cycle needs from a non-negative wave index.
constexpr int kCycleSamples = 512;

// One smoothing step toward the target, in 64-bit.
inline double smooth(double x, double target) { return target * 0.001 + x * 0.999; }

void checkInputs(const VoiceVars& voice) {
  if (!voice.mWaveMemory) throw platform::NilObjectException("voice has no wave memory");
  if (!voice.SquareWave) throw platform::NilObjectException("voice has no square table");
  const int64_t samples = static_cast<int64_t>(voice.mWaveMemory->Size() / sizeof(float));
  for (const int32_t index : {voice.WaveIndex1, voice.WaveIndex2, voice.WaveIndex3}) {
    // Indices -4..-1 skip the memory check; with 2048 floats of memory, index 1536 passes (1536 +
    // 512 = 2048) and 1537 throws.
    if (index < -4 || (index >= 0 && static_cast<int64_t>(index) + kCycleSamples > samples)) {
      throw platform::OutOfBoundsException("oscillator source " + std::to_string(index));
    }
  }
}

}  // namespace

// out must hold 2*frames floats, interleaved left then right; frames of 0 or less runs no loop but
// still does the per-buffer updates and the check.
void RenderQueueBuffer(VoiceVars& v, const OrvaneBinding& orvane, float* out, int32_t frames) {
  if (out == nullptr) throw platform::NilObjectException("no output buffer");
  // Bend in every buffer: a releasing voice keeps following the wheel here.
  const int32_t bend = v.PitchBendValue;
  v.PitchBendMod1 = orvane.CleverBend(bend, v.PitchBendCentMin1, v.PitchBendCentMax1);
  v.PitchBendMod2 = orvane.CleverBend(bend, v.PitchBendCentMin2, v.PitchBendCentMax2);
  v.PitchBendMod3 = orvane.CleverBend(bend, v.PitchBendCentMin3, v.PitchBendCentMax3);

  // Supplies the per-buffer targets; the ring fields are then set here whatever it left in them.
  BufferControls c = ComputeBufferControls(v, orvane);
  // The ring's six cells, one by one.
  c.actualRdepth = orvane.Modulate(v.RING_Depth, v.Velocity, v.ModSW13);
  c.actualRdepth = orvane.Modulate(c.actualRdepth, v.ModWheel, v.ModSW14);
  c.actualRdepth = orvane.Modulate(c.actualRdepth, v.Aftertouch, v.ModSW15);
  c.actualRfreq = orvane.Modulate(v.RING_freq, v.Velocity, v.ModSW16);
  c.actualRfreq = orvane.Modulate(c.actualRfreq, v.ModWheel, v.ModSW17);
  c.actualRfreq = orvane.Modulate(c.actualRfreq, v.Aftertouch, v.ModSW18);
  checkInputs(v);

  void* const waves = v.mWaveMemory->Data();
  void* const square = v.SquareWave->Data();
  const float sr = v.SampleRate1000;
  const float amplitude = static_cast<float>(c.Amplitude);
  const float c1 = static_cast<float>(v.Cutoff);
  const double depth = c.actualRdepth;
  // The ring is skipped when its mode is 0 or less or its modulated depth is not positive; the
  // carrier phase still advances in step 12.
  const bool ringOn = v.RING_mode > 0 && depth > 0.0;
  // The envelope calls receive the stage word by address and may write it.
  int32_t* const stage = v.StagePointer();

  for (int32_t i = 0; i < frames; ++i) {
    // 1. Amplitude envelope.
    switch (v.Stage()) {
      case StageIdle:
        v.amp = 0.0f;
        ++v.Counter;
        c.tremAmp = 0.0f;
        break;
      case StageAttack:
        v.amp = orvane.Env_Attack(sr, amplitude, static_cast<float>(v.Attack), v.SoftClickAttack,
                                  stage, &v.Counter, &v.amp2, v.LFO_Tremolo, c.LFO_Mod, &c.tremAmp);
        break;
      case StageDecay:
        v.amp = orvane.Env_Decay(sr, amplitude, static_cast<float>(v.Decay), v.Sustain, stage,
                                 &v.Counter, v.LFO_Tremolo, c.LFO_Mod, &c.tremAmp);
        break;
      case StageRelease:
        v.amp = orvane.Env_Release(sr, static_cast<float>(v.Release), v.ReleaseLevel, stage,
                                   &v.Counter, &v.FilterStatus, &v.FilterCounter, &v.amp2,
                                   v.LFO_Tremolo, c.LFO_Mod, &c.tremAmp);
        break;
      case StageSoftenSteal:
        v.amp = orvane.Env_SoftenSteal(sr, v.SoftClickRelease, v.ReleaseLevel, stage, &v.Counter,
                                       &v.FilterStatus, &v.FilterCounter, &v.amp2, v.LFO_Tremolo,
                                       c.LFO_Mod, &c.tremAmp, &v.phase_OSC1, &v.phase_OSC2,
                                       &v.phase_OSC3);
        break;
      // StageSustain and any unlisted stage leave amp and tremAmp as they are.
      default:  // sustain holds the buffer's values
        break;
    }
    // 2. Filter envelope, by the filter stage that step 1 left.
    switch (v.FilterStatus) {
      case 1:
        v.cut = orvane.Filter_Env_Attack(sr, v.FADSR_Inv, static_cast<float>(v.FilterAttack),
                                         v.SoftClickAttack, c1, v.MinCutoff, &v.FilterStatus,
                                         &v.FilterCounter, &v.cut2, v.LFO_Wah, c.LFO_Mod,
                                         v.maxWahCutoff, &v.WahCut);
        break;
      case 2:
        v.cut = orvane.Filter_Env_Decay(
            sr, v.FADSR_Inv, static_cast<float>(v.FilterDecay), v.FilterSustain, c1, v.MinCutoff,
            &v.FilterStatus, &v.FilterCounter, v.LFO_Wah, c.LFO_Mod, v.maxWahCutoff, &v.WahCut);
        break;
      case 4:
        v.cut = orvane.Filter_Env_Release(sr, v.FADSR_Inv, static_cast<float>(v.FilterRelease),
                                          v.FilterReleaseLevel, c1, v.MinCutoff, v.BaseCutoff,
                                          &v.FilterCounter, &v.cut2, v.LFO_Wah, c.LFO_Mod,
                                          v.maxWahCutoff, &v.WahCut);
        break;
      default:
        break;
    }
    // 3. Oscillators.
    const float s1 = orvane.WaveformGetSample(waves, square, v.halfCycle, v.phase_OSC1,
                                              v.WaveIndex1, v.Level1, v.SubLev1, v.SubOct1);
    const float s2 = orvane.WaveformGetSample(waves, square, v.halfCycle, v.phase_OSC2,
                                              v.WaveIndex2, v.Level2, v.SubLev2, v.SubOct2);
    const float s3 = orvane.WaveformGetSample(waves, square, v.halfCycle, v.phase_OSC3,
                                              v.WaveIndex3, v.Level3, v.SubLev3, v.SubOct3);
    float s = (s1 + s2) + s3;
    // 4. Ring modulator with a sine carrier.
    if (ringOn) {
      const double ds = s;
      // Depth 0.25 keeps 75% of s and adds 25% of s times sin(RING_Phase), computed in double and
      // rounded once.
      s = static_cast<float>((1.0 - depth) * ds + (depth * ds) * std::sin(v.RING_Phase));
    }
    // 5. Filter.
    orvane.LP4_Calc(v.cut2, v.Reso, &v.filter_p, &v.filter_k, &v.filter_r);
    const float f =
        orvane.LP4_Process(s, v.filter_p, v.filter_k, v.filter_r, v.sat, kWaveShape, &v.y1, &v.y2,
                           &v.y3, &v.y4, &v.oldx, &v.oldy1, &v.oldy2, &v.oldy3);
    // 6, 7. Gain; no limiter on this path.
    const float sample = f * v.amp2;
    // 8. Frame.
    out[2 * i] = static_cast<float>(static_cast<double>(sample) * (1.0 - v.pan2));
    out[2 * i + 1] = sample * v.pan2;
    // Pan moves 0.1% of the remaining distance per sample, so a jump from 0 to 1 is about 63% done
    // after 1000 samples.
    v.pan2 = static_cast<float>(smooth(v.pan2, c.stereoPan));
    // 9. Phases.
    v.phase_OSC1 += v.freq3_OSC1;
    v.phase_OSC2 += v.freq3_OSC2;
    v.phase_OSC3 += v.freq3_OSC3;
    // 10. Glide.
    if (v.monoMode) {
      v.freq2_OSC1 = static_cast<double>(v.Glide2) * v.freq2_OSC1 +
                     static_cast<double>(v.Glide1) * v.freq_OSC1;
      v.freq2_OSC2 = static_cast<double>(v.Glide2) * v.freq2_OSC2 +
                     static_cast<double>(v.Glide1) * v.freq_OSC2;
      v.freq2_OSC3 = static_cast<double>(v.Glide2) * v.freq2_OSC3 +
                     static_cast<double>(v.Glide1) * v.freq_OSC3;
    }
    // 11. Bend and vibrato.
    v.freq3_OSC1 = smooth(v.freq3_OSC1, c.bendFreq1);
    v.freq3_OSC2 = smooth(v.freq3_OSC2, c.bendFreq2);
    v.freq3_OSC3 = smooth(v.freq3_OSC3, c.bendFreq3);
    // 12. Ring carrier.
    v.RING_Phase += v.RING_freq2;
    v.RING_freq2 = smooth(v.RING_freq2, c.actualRfreq);
    // 13, 14.
    if (v.amp2 != c.tremAmp) v.amp2 = static_cast<float>(smooth(v.amp2, c.tremAmp));
    if (v.cut2 != v.WahCut) v.cut2 = static_cast<float>(smooth(v.cut2, v.WahCut));
  }
}
