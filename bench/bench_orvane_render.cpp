// What rendering costs: 60 seconds of audio at 48 kHz for four sounding
// voices, each with three oscillators on stored cycles, sub-oscillators and
// the ring modulator on, and the filter at a middle cutoff with resonance,
// in buffers of 256 frames. The plug-in is loaded as the program loads it:
// from beside the executable, bound by its declaration texts.
//
// Two cases: the cutoff held (a sustained note), and the cutoff swept by a
// wah, whose target moves every buffer so the filter's smoothed cutoff
// changes on every sample.
//
// Prints the real-time factor (seconds of audio per second of CPU) for the
// four voices and the cost of one voice-sample in nanoseconds.
#include <benchmark/benchmark.h>
#include <time.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

#include "platform/PluginHost.h"
#include "voice/OrvaneBinding.h"

namespace {

constexpr double kSampleRate = 48000.0;
constexpr int32_t kFrames = 256;
constexpr double kSecondsOfAudio = 60.0;
constexpr int kVoices = 4;
constexpr int kCycles = 4;
constexpr int kCycleLength = 512;

double cpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The rendering state of one voice, as the voice engine keeps it.
struct VoiceState {
  int32_t stage = 3;  // sustain: the voice sounds until stopped
  float amp = 0.5f, amp2 = 0.5f, tremAmp = 0.5f;
  uint64_t envCount = 0, fCounter = 0;
  int32_t fStatus = 3;
  float cut = 0.125f, cut2 = 0.125f, wahCut = 0.125f;
  double rPhase = 0.0, rFreq = 0.0, actualRfreq = 0.0;
  float p = 0, k = 0, r = 0;
  float y1 = 0, y2 = 0, y3 = 0, y4 = 0, oldx = 0, oldy1 = 0, oldy2 = 0, oldy3 = 0;
  float pan = 0.5f, stereoPan = 0.5f;
  std::array<double, 3> phase{}, freq{}, freq2{}, freq3{};
  std::array<float, 3> bendFreq{};
  std::vector<float> waveMemory;  // each voice renders from its own copy
  std::vector<float> square = std::vector<float>(kCycleLength);
};

std::vector<float> makeWaveMemory() {
  std::vector<float> memory(kCycles * kCycleLength);
  for (int i = 0; i < kCycleLength; ++i) {
    const double x = 2.0 * std::numbers::pi * i / kCycleLength;
    memory[i] = static_cast<float>(std::sin(x));
    memory[kCycleLength + i] = static_cast<float>(1.0 - 2.0 * i / kCycleLength);
    memory[2 * kCycleLength + i] = static_cast<float>(0.6 * std::sin(x) + 0.4 * std::sin(3 * x));
    memory[3 * kCycleLength + i] = static_cast<float>(std::sin(x + std::sin(2 * x)));
  }
  return memory;
}

void renderVoice(const OrvaneBinding& orvane, int32_t number, VoiceState& v, float* buffer) {
  orvane.Inner_Audio_Loop(
      number, kFrames, 255.5f, &v.amp, static_cast<float>(kSampleRate / 1000.0), 0.8f, 10.0f, 2.0f,
      300.0f, 0.6f, 5.0f, 400.0f, 0.0f, &v.stage, &v.envCount, &v.fStatus, &v.fCounter, &v.amp2, 0,
      1.0f, &v.tremAmp, &v.cut, 0, 10.0f, 300.0f, 0.5f, 400.0f, 0.0f, 0.125f, 0.01f, 0.001f,
      &v.cut2, 0, 0.45f, &v.wahCut, v.waveMemory.data(), v.square.data(), 1, 0.5, &v.rPhase,
      &v.rFreq, 0 * kCycleLength, 0.3f, 0.4f, 2, 2 * kCycleLength, 0.3f, 0.3f, 4, 3 * kCycleLength,
      0.3f, 0.2f, 2, buffer, 0.6f, &v.p, &v.k, &v.r, 0.3f, 0.95f, &v.y1, &v.y2, &v.y3, &v.y4,
      &v.oldx, &v.oldy1, &v.oldy2, &v.oldy3, &v.pan, v.stereoPan, &v.phase[0], &v.phase[1],
      &v.phase[2], v.freq[0], v.freq[1], v.freq[2], &v.freq2[0], &v.freq2[1], &v.freq2[2],
      &v.freq3[0], &v.freq3[1], &v.freq3[2], v.bendFreq[0], v.bendFreq[1], v.bendFreq[2], 1.0f,
      0.0f, 0, v.actualRfreq);
}

// The wah's cutoff target for a buffer: a 5 Hz sweep around 0.125.
float wahCutoff(int64_t buffer) {
  const double seconds = static_cast<double>(buffer) * kFrames / kSampleRate;
  return static_cast<float>(0.125 * (1.0 + 0.5 * std::sin(2.0 * std::numbers::pi * 5.0 * seconds)));
}

void BM_OrvaneRender(benchmark::State& state) {
  const bool sweep = state.range(0) != 0;
  const platform::PluginHost host(platform::PluginHost::besideExecutable("libOrvane.so"));
  const OrvaneBinding orvane = OrvaneBinding::bind(host);

  const std::vector<float> waveMemory = makeWaveMemory();
  std::array<VoiceState, kVoices> voices;
  const double notes[kVoices] = {220.0, 277.18, 329.63, 392.0};
  for (int n = 0; n < kVoices; ++n) {
    VoiceState& v = voices[n];
    v.waveMemory = waveMemory;
    for (int i = 0; i < kCycleLength; ++i) v.square[i] = i < 256 ? 0.95f : -0.95f;
    const double detune[3] = {1.0, 1.003, 0.5};
    for (int o = 0; o < 3; ++o) {
      const double increment = 2.0 * std::numbers::pi * notes[n] * detune[o] / kSampleRate;
      v.freq[o] = v.freq2[o] = v.freq3[o] = increment;
      v.bendFreq[o] = static_cast<float>(increment);
    }
    v.rFreq = v.actualRfreq = 2.0 * std::numbers::pi * 150.0 / kSampleRate;
    v.stereoPan = v.pan = 0.2f + 0.2f * n;
  }

  const int64_t buffersPerVoice = static_cast<int64_t>(kSecondsOfAudio * kSampleRate / kFrames);
  std::vector<float> buffer(2 * kFrames);
  double cpu = 0.0;
  int64_t voiceSamples = 0;
  for (auto _ : state) {
    const double start = cpuSeconds();
    for (int64_t b = 0; b < buffersPerVoice; ++b) {
      for (int32_t n = 0; n < kVoices; ++n) {
        if (sweep) voices[n].wahCut = wahCutoff(b);
        renderVoice(orvane, n, voices[n], buffer.data());
        benchmark::DoNotOptimize(buffer.data());
      }
    }
    cpu += cpuSeconds() - start;
    voiceSamples += buffersPerVoice * kFrames * kVoices;
  }
  const double audioSeconds = static_cast<double>(voiceSamples) / kVoices / kSampleRate;
  state.counters["realtime_x"] = audioSeconds / cpu;
  state.counters["ns_per_voice_sample"] = cpu * 1e9 / static_cast<double>(voiceSamples);
  const char* const cutoff = sweep ? "swept cutoff" : "held cutoff";
  std::printf("four voices, %s: %.1f seconds of audio per second of CPU (real-time factor)\n",
              cutoff, audioSeconds / cpu);
  std::printf("one voice-sample, %s: %.2f ns\n", cutoff,
              cpu * 1e9 / static_cast<double>(voiceSamples));
}

BENCHMARK(BM_OrvaneRender)
    ->ArgName("sweep")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
