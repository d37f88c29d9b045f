// What the full voice path costs: four sounding voices rendered through the
// render cycle (bend, modulation matrix, LFO, held envelopes, ring values,
// then the plug-in's inner loop) for 60 seconds of audio at 48 kHz in
// buffers of 256 frames, as the device's callbacks would have them rendered
// on the main thread. The voices play stored cycles with sub-oscillators,
// the ring modulator, vibrato and tremolo from a running LFO, the modulation
// wheel on the cutoff, and a resonant filter.
//
// Prints the real-time factor (seconds of audio per second of CPU).
#include <benchmark/benchmark.h>
#include <time.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

#include "platform/MemoryBlock.h"
#include "voice/Orvane.h"
#include "voice/RenderCycle.h"
#include "voice/VoiceVariables.h"
#include "voice/WaveMemoryTables.h"
#include "voice/WaveMemoryText.h"

namespace {

constexpr double kSampleRate = 48000.0;
constexpr int kFrames = 256;
constexpr double kSecondsOfAudio = 60.0;

double cpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void prepare(VoiceVars& v, int number, const platform::MemoryBlock& waves, double hz) {
  v.CreateSharedObjects();
  v.CopyWaveMemory(waves);
  v.VoiceNumber = number;
  v.NumSamples = kFrames;
  v.SampleRate1000 = static_cast<float>(kSampleRate / 1000.0);
  v.halfCycle = 255.5f;
  v.PitchBendValue = 8192 + 100;
  v.PitchBendCentMax1 = v.PitchBendCentMax2 = v.PitchBendCentMax3 = 200.0;
  v.MasterAmp = 0.8f;
  v.Attack = 10;
  v.Decay = 300;
  v.Sustain = 0.6f;
  v.Release = 400;
  v.SoftClickAttack = 2.0f;
  v.SoftClickRelease = 5.0f;
  v.MasterCutoff = 0.125f;
  v.MinCutoff = 0.01f;
  v.BaseCutoff = static_cast<float>(20.0 / kSampleRate);
  v.maxWahCutoff = static_cast<float>(22000.0 / kSampleRate);
  v.FilterSustain = 0.5f;
  v.FilterAttack = 10;
  v.FilterDecay = 300;
  v.FilterRelease = 400;
  v.Reso = 0.6f;
  v.sat = 0.3f;
  v.LFO_Speed = 5.0f;
  v.LFO_Depth = 0.05;
  v.LFO_Vibrato = true;
  v.LFO_Tremolo = true;
  v.ModSW5 = 40;
  v.ModWheel = 64;
  v.Velocity = 100;
  v.RING_mode = 1;
  v.RING_Depth = 0.5;
  v.RING_freq = v.RING_freq2 = 2.0 * std::numbers::pi * 150.0 / kSampleRate;
  v.WaveIndex1 = 43 * 512;  // SAWTOOTH_1
  v.WaveIndex2 = 10 * 512;
  v.WaveIndex3 = -1;
  v.Level1 = v.Level2 = v.Level3 = 0.3f;
  v.SubLev1 = 0.4f;
  v.SubLev2 = 0.3f;
  v.SubLev3 = 0.2f;
  v.SubOct1 = 2;
  v.SubOct2 = 4;
  v.SubOct3 = 2;
  const double detune[3] = {1.0, 1.003, 0.5};
  double* freq[3] = {&v.freq_OSC1, &v.freq_OSC2, &v.freq_OSC3};
  double* freq2[3] = {&v.freq2_OSC1, &v.freq2_OSC2, &v.freq2_OSC3};
  double* freq3[3] = {&v.freq3_OSC1, &v.freq3_OSC2, &v.freq3_OSC3};
  for (int o = 0; o < 3; ++o) {
    *freq[o] = *freq2[o] = *freq3[o] = 2.0 * std::numbers::pi * hz * detune[o] / kSampleRate;
  }
  v.pan = v.pan2 = 0.2f + 0.2f * static_cast<float>(number);
  v.amp2 = 0.5f;
  v.cut2 = 0.125f;
  v.FilterStatus = 1;
  v.SetStage(StageAttack);
}

void BM_VoiceRender(benchmark::State& state) {
  const OrvaneBinding& orvane = Orvane();
  const std::vector<float> samples = DecodeWaveMemory(BuiltInWaveText());
  platform::MemoryBlock waves(samples.size() * sizeof(float));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    waves.SetSingle(static_cast<int64_t>(4 * i), samples[i]);
  }
  const double notes[kVoiceCount] = {220.0, 277.18, 329.63, 392.0};
  for (int n = 0; n < kVoiceCount; ++n) prepare(Voice(n), n, waves, notes[n]);

  const int64_t buffersPerVoice = static_cast<int64_t>(kSecondsOfAudio * kSampleRate / kFrames);
  std::vector<float> buffer(2 * kFrames);
  double cpu = 0.0;
  int64_t voiceBuffers = 0;
  for (auto _ : state) {
    const double start = cpuSeconds();
    for (int64_t b = 0; b < buffersPerVoice; ++b) {
      for (int n = 0; n < kVoiceCount; ++n) {
        MainThreadOscillator(Voice(n), orvane, buffer.data(), kFrames);
        benchmark::DoNotOptimize(buffer.data());
      }
    }
    cpu += cpuSeconds() - start;
    voiceBuffers += buffersPerVoice * kVoiceCount;
  }
  const double audioSeconds =
      static_cast<double>(voiceBuffers) * kFrames / kVoiceCount / kSampleRate;
  state.counters["realtime_x"] = audioSeconds / cpu;
  std::printf(
      "four voices through the render cycle: %.1f seconds of audio per second of CPU "
      "(real-time factor)\n",
      audioSeconds / cpu);
  for (int n = 0; n < kVoiceCount; ++n) {
    if (Voice(n).Stage() == StageIdle) std::printf("voice %d fell silent\n", n);
  }
}

BENCHMARK(BM_VoiceRender)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
