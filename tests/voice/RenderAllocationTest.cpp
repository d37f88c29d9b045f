// The device path's render of a voice runs on the audio thread under the
// engine lock, where nothing may allocate: not a sounding buffer, and not a
// fault either, which ends the cycle with its fixed log line handed to the
// main thread through the audio thread's mail. The allocations are counted
// by this program's own operator new, on the rendering thread only; a
// sanitizer's run-time library brings its own, and the test is then skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "app/ErrorCodes.h"
#include "platform/AudioThreadMail.h"
#include "platform/MemoryBlock.h"
#include "platform/SystemLog.h"
#include "voice/Orvane.h"
#include "voice/RenderCycle.h"
#include "voice/VoiceVariables.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define HALVO_SANITIZER_OPERATOR_NEW 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define HALVO_SANITIZER_OPERATOR_NEW 1
#endif

namespace {
thread_local bool countingAllocations = false;
thread_local int allocations = 0;
}  // namespace

#ifndef HALVO_SANITIZER_OPERATOR_NEW
namespace {
void* allocate(std::size_t size) {
  if (countingAllocations) ++allocations;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
}  // namespace

// Every form, so that what is allocated here is freed here.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
#endif

namespace {

constexpr int kFrames = 64;

// A sustained voice with a sine on the first oscillator, able to render.
void makeSounding(VoiceVars& v) {
  v.CreateSharedObjects();
  v.CopyWaveMemory(platform::MemoryBlock(90 * 512 * sizeof(float)));
  v.NumSamples = kFrames;
  v.SampleRate1000 = 48.0f;
  v.halfCycle = 255.5f;
  v.MasterAmp = 0.8f;
  v.Sustain = 0.5f;
  v.MasterCutoff = 0.3f;
  v.MinCutoff = 0.01f;
  v.maxWahCutoff = 0.45f;
  v.FilterSustain = 0.5f;
  v.FilterStatus = 3;
  v.LFO_Speed = 2.0f;
  v.pan = 0.5f;
  v.WaveIndex1 = -1;
  v.Level1 = 1.0f;
  v.freq_OSC1 = v.freq2_OSC1 = v.freq3_OSC1 = 0.1;
  v.amp2 = 0.4f;
  v.pan2 = 0.5f;
  v.SetStage(StageSustain);
}

TEST(RenderAllocation, TheDevicePathAllocatesNothingOnTheAudioThreadFaultsIncluded) {
#ifdef HALVO_SANITIZER_OPERATOR_NEW
  GTEST_SKIP() << "the sanitizer's operator new cannot be counted";
#endif
  struct Case {
    const char* what;
    std::function<void(VoiceVars&, OrvaneBinding&, float*&)> spoil;
    bool fault;
  };
  const std::vector<Case> cases = {
      {"a sounding buffer", [](VoiceVars&, OrvaneBinding&, float*&) {}, false},
      {"no output buffer", [](VoiceVars&, OrvaneBinding&, float*& out) { out = nullptr; }, true},
      {"the plug-in not bound",
       [](VoiceVars&, OrvaneBinding& orvane, float*&) { orvane.Modulate = nullptr; }, true},
      {"a random LFO cycle that wraps without a generator",
       [](VoiceVars& v, OrvaneBinding&, float*&) {
         v.LFO_Waveform = 5;
         v.LFO_Status = 1;
         v.LFO_Period = 50.0f;
         v.LFO_Counter = 48 * 400;
         v.WhiteNoise.reset();
       },
       true},
      {"no wave memory", [](VoiceVars& v, OrvaneBinding&, float*&) { v.mWaveMemory.reset(); },
       true},
      {"a short square table",
       [](VoiceVars& v, OrvaneBinding&, float*&) {
         v.SquareWave = std::make_unique<platform::MemoryBlock>(16);
       },
       true},
      {"a voice number out of range",
       [](VoiceVars& v, OrvaneBinding&, float*&) { v.VoiceNumber = 7; }, true},
      {"an oscillator source past the wave memory",
       [](VoiceVars& v, OrvaneBinding&, float*&) { v.WaveIndex2 = 90 * 512; }, true},
  };
  platform::attachAudioThreadMail();
  for (const Case& c : cases) {
    VoiceVars voice;
    makeSounding(voice);
    OrvaneBinding orvane = Orvane();
    std::vector<float> buffer(2 * kFrames, 0.0f);
    float* out = buffer.data();
    c.spoil(voice, orvane, out);

    platform::LogCapture log;
    {
      const platform::AudioThreadScope audioThread;
      allocations = 0;
      countingAllocations = true;
      MainThreadOscillator(voice, orvane, out, kFrames);
      countingAllocations = false;
    }
    EXPECT_EQ(allocations, 0) << c.what;
    platform::drainAudioThreadMail();
    const std::vector<std::string> expected =
        c.fault ? std::vector<std::string>{ErrorCodes::kVoiceMainThreadOscillator}
                : std::vector<std::string>{};
    EXPECT_EQ(log.lines(), expected) << c.what;
  }
  platform::detachAudioThreadMail();
}

}  // namespace
