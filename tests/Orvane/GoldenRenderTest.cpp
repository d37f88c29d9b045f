// The built plug-in renders exactly what the frozen copy of its render path
// renders: every output sample and every variable it updates, bit for bit,
// for a ten-second scene of four voices and for a few short scenes aimed at
// the cases a faster loop could get wrong. Both renders run in this process,
// call for call, on the same maths library.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "OrvanePlugin.h"
#include "VoiceHarness.h"
#include "frozen/FrozenRender.h"
#include "voice/VoiceStage.h"
#include "voice/WaveMemoryTables.h"
#include "voice/WaveMemoryText.h"

namespace {

using orvane_test::binding;
using orvane_test::Voice;
using orvane_test::WaveTables;

constexpr double kSampleRate = 48000.0;

void renderFrozen(Voice& v, float* buffer, int32_t frames) {
  frozen_orvane::Inner_Audio_Loop(
      v.osc, frames, v.halfCycle, &v.amp, v.SR, v.Amplitude, v.attack, v.InitAttack, v.decay,
      v.sustain, v.softRelease, v.release, v.releaseLev, &v.stage, &v.EnvCount, &v.FStatus,
      &v.FCounter, &v.amp2, v.LFO_Tremolo, v.LFO_Mod, &v.tremAmp, &v.cut, v.inverse, v.Fattack,
      v.Fdecay, v.Fsustain, v.Frelease, v.FreleaseLev, v.c1, v.minCutoff, v.baseCutoff, &v.cut2,
      v.LFO_Wah, v.maxWahCut, &v.wahCut, v.waveTrain, v.squareWave, v.Rmode, v.Rdepth, &v.Rphase,
      &v.Rfreq, v.Wave[0], v.Lev[0], v.SubLev[0], v.SubOct[0], v.Wave[1], v.Lev[1], v.SubLev[1],
      v.SubOct[1], v.Wave[2], v.Lev[2], v.SubLev[2], v.SubOct[2], buffer, v.reso, &v.p, &v.k, &v.r,
      v.sat, v.wshp, &v.y1, &v.y2, &v.y3, &v.y4, &v.oldx, &v.oldy1, &v.oldy2, &v.oldy3, &v.pan,
      v.stereoPan, &v.phase[0], &v.phase[1], &v.phase[2], v.freq[0], v.freq[1], v.freq[2],
      &v.freq2[0], &v.freq2[1], &v.freq2[2], &v.freq3[0], &v.freq3[1], &v.freq3[2], v.bendFreq[0],
      v.bendFreq[1], v.bendFreq[2], v.glide1, v.glide2, v.MonoMode, v.actualRfreq);
}

// The plug-in's noise generator keeps a spare value between calls, and the
// tests of this program may have drawn from it before. One noise read tells
// whether a spare was waiting (it then draws nothing from rand()); a second
// read, when needed, uses the pair it drew, so both generators start alike.
void startPluginNoiseAfresh() {
  std::srand(1);
  const int first = std::rand();
  std::srand(1);
  WaveTables tables;
  const auto read = [&] {
    return binding().WaveformGetSample(tables.wave.data(), tables.square.data(), 255.5f, 0.0, -4,
                                       1.0f, 0.0f, 2);
  };
  read();
  if (std::rand() != first) read();
}

// Both renders start from the state the plug-in has right after loading.
void startBothAfresh() {
  for (int32_t osc = 0; osc < 4; ++osc) binding().ClearLimiterEntry(osc);
  startPluginNoiseAfresh();
  frozen_orvane::resetState();
}

template <typename T>
void describeField(std::ostringstream& out, const char* name, const T& a, const T& b) {
  if (std::memcmp(&a, &b, sizeof(T)) != 0) out << " " << name << " " << a << " vs " << b << ";";
}

std::string differences(const Voice& a, const Voice& b) {
  std::ostringstream out;
  out.precision(17);
  describeField(out, "stage", a.stage, b.stage);
  describeField(out, "amp", a.amp, b.amp);
  describeField(out, "EnvCount", a.EnvCount, b.EnvCount);
  describeField(out, "FStatus", a.FStatus, b.FStatus);
  describeField(out, "FCounter", a.FCounter, b.FCounter);
  describeField(out, "amp2", a.amp2, b.amp2);
  describeField(out, "tremAmp", a.tremAmp, b.tremAmp);
  describeField(out, "cut", a.cut, b.cut);
  describeField(out, "cut2", a.cut2, b.cut2);
  describeField(out, "wahCut", a.wahCut, b.wahCut);
  describeField(out, "Rphase", a.Rphase, b.Rphase);
  describeField(out, "Rfreq", a.Rfreq, b.Rfreq);
  describeField(out, "p", a.p, b.p);
  describeField(out, "k", a.k, b.k);
  describeField(out, "r", a.r, b.r);
  describeField(out, "y1", a.y1, b.y1);
  describeField(out, "y2", a.y2, b.y2);
  describeField(out, "y3", a.y3, b.y3);
  describeField(out, "y4", a.y4, b.y4);
  describeField(out, "oldx", a.oldx, b.oldx);
  describeField(out, "oldy1", a.oldy1, b.oldy1);
  describeField(out, "oldy2", a.oldy2, b.oldy2);
  describeField(out, "oldy3", a.oldy3, b.oldy3);
  describeField(out, "pan", a.pan, b.pan);
  for (int n = 0; n < 3; ++n) {
    describeField(out, "phase", a.phase[n], b.phase[n]);
    describeField(out, "freq2", a.freq2[n], b.freq2[n]);
    describeField(out, "freq3", a.freq3[n], b.freq3[n]);
  }
  return out.str();
}

// One voice rendered twice, by the plug-in and by the frozen copy, from the
// same state. The two copies of the voice are compared byte for byte (they
// start as byte copies, padding included).
struct TwinVoice {
  Voice plugin;
  Voice frozen;
  std::vector<float> pluginOut, frozenOut;

  // Byte copies, padding included, so that the two compare with memcmp.
  explicit TwinVoice(const Voice& start) : plugin(start), frozen(start) {
    std::memcpy(static_cast<void*>(&plugin), &start, sizeof(Voice));
    std::memcpy(static_cast<void*>(&frozen), &start, sizeof(Voice));
  }

  // Applies the same change to both copies.
  template <typename Change>
  void set(Change change) {
    change(plugin);
    change(frozen);
  }

  // Renders one buffer with both; false (and a message) at the first
  // difference in the output or in the voice's variables.
  ::testing::AssertionResult render(int32_t frames, unsigned seed) {
    pluginOut.assign(2 * frames, -7.0f);
    frozenOut.assign(2 * frames, -7.0f);
    std::srand(seed);
    orvane_test::render(plugin, pluginOut.data(), frames);
    std::srand(seed);
    renderFrozen(frozen, frozenOut.data(), frames);
    for (int32_t i = 0; i < 2 * frames; ++i) {
      if (std::bit_cast<uint32_t>(pluginOut[i]) != std::bit_cast<uint32_t>(frozenOut[i])) {
        return ::testing::AssertionFailure()
               << "frame " << i / 2 << (i % 2 == 0 ? " left: " : " right: ") << pluginOut[i]
               << " vs " << frozenOut[i];
      }
    }
    if (std::memcmp(&plugin, &frozen, sizeof(Voice)) != 0)
      return ::testing::AssertionFailure() << "variables differ:" << differences(plugin, frozen);
    return ::testing::AssertionSuccess();
  }
};

Voice byteCopy(const Voice& v) {
  Voice copy(v);
  std::memcpy(static_cast<void*>(&copy), &v, sizeof(Voice));
  return copy;
}

// The short scenes feed the limiter NaN and large values; the tests after
// these find the plug-in's limiter table cleared.
class GoldenRender : public ::testing::Test {
 protected:
  void TearDown() override {
    for (int32_t osc = 0; osc < 4; ++osc) binding().ClearLimiterEntry(osc);
  }
};

// ---------------------------------------------------------------------------
// The ten-second scene: four voices, each with its own sound, played by a
// small stand-in for the voice engine that sets the per-buffer values (held
// envelope levels, LFO, vibrato, a filter sweep) and starts, releases and
// steals notes.

struct WaveMemory {
  std::vector<float> samples = DecodeWaveMemory(BuiltInWaveText());
  std::vector<float> square = std::vector<float>(kWaveCycleLength);
  WaveMemory() {
    for (int i = 0; i < kWaveCycleLength; ++i) square[i] = i < 256 ? 0.95f : -0.95f;
  }
};

double increment(double hz) { return 2.0 * std::numbers::pi * hz / kSampleRate; }

Voice sceneVoice(int number, WaveMemory& memory) {
  WaveTables unused;
  Voice v(unused);
  v.waveTrain = memory.samples.data();
  v.squareWave = memory.square.data();
  v.osc = number;
  v.stage = StageIdle;
  v.SR = static_cast<float>(kSampleRate / 1000.0);
  v.Amplitude = 0.8f;
  v.attack = 40.0f;
  v.InitAttack = 2.0f;
  v.decay = 300.0f;
  v.sustain = 0.6f;
  v.softRelease = 5.0f;
  v.release = 250.0f;
  v.Fattack = 80.0f;
  v.Fdecay = 400.0f;
  v.Fsustain = 0.4f;
  v.Frelease = 300.0f;
  v.c1 = 0.3f;
  v.minCutoff = 0.01f;
  v.baseCutoff = static_cast<float>(20.0 / kSampleRate);
  v.maxWahCut = static_cast<float>(22000.0 / kSampleRate);
  v.cut = v.cut2 = v.wahCut = 0.01f;
  v.wshp = 0.95f;
  v.stereoPan = v.pan = 0.2f + 0.2f * static_cast<float>(number);
  v.glide1 = 1.0f;
  v.glide2 = 0.0f;
  for (int n = 0; n < 3; ++n) v.Lev[n] = 0.3f;
  switch (number) {
    case 0:  // stored cycles and a sine, sub-oscillators, ring, saturator
      v.Wave[0] = WaveIndexForEntry(43);
      v.Wave[1] = WaveIndexForEntry(10);
      v.Wave[2] = kWaveSourceSine;
      v.SubLev[0] = 0.4f;
      v.SubOct[0] = 2;
      v.SubLev[1] = 0.3f;
      v.SubOct[1] = 4;
      v.Rmode = 1;
      v.Rdepth = 0.5;
      v.Rfreq = v.actualRfreq = increment(150.0);
      v.reso = 0.6f;
      v.sat = 0.3f;
      break;
    case 1:  // triangle, square and noise, tremolo and wah, inverse filter, hard limit
      v.Wave[0] = kWaveSourceTriangle;
      v.Wave[1] = kWaveSourceSquare;
      v.Wave[2] = kWaveSourceNoise;
      v.Lev[2] = 0.1f;
      v.SubLev[0] = 0.5f;
      v.SubOct[0] = 2;
      v.SubLev[2] = 0.2f;
      v.SubOct[2] = 4;
      v.LFO_Tremolo = 1;
      v.LFO_Wah = 1;
      v.inverse = 1;
      v.c1 = 0.35f;
      v.minCutoff = 0.02f;
      v.reso = 0.9f;
      v.sat = 0.0f;
      break;
    case 2:  // noise, a stored cycle and a sine in mono mode with glide; full ring
      v.Wave[0] = kWaveSourceNoise;
      v.Wave[1] = WaveIndexForEntry(5);
      v.Wave[2] = kWaveSourceSine;
      v.Lev[0] = 0.05f;
      v.MonoMode = 1;
      v.glide1 = 0.002f;
      v.glide2 = 0.998f;
      v.Rmode = 2;
      v.Rdepth = 1.0;
      v.Rfreq = v.actualRfreq = increment(31.0);
      v.reso = 0.8f;
      v.sat = 0.6f;
      v.softRelease = 8.0f;
      break;
    default:  // square, triangle and a silent selector, all with sub-oscillators
      v.Wave[0] = kWaveSourceSquare;
      v.Wave[1] = kWaveSourceTriangle;
      v.Wave[2] = -5;
      v.SubLev[0] = 0.3f;
      v.SubOct[0] = 3;  // not a power of two: the divided sub-phase
      v.SubLev[1] = 0.3f;
      v.SubOct[1] = 4;
      v.SubLev[2] = 0.5f;
      v.SubOct[2] = 2;
      v.reso = 0.3f;
      v.sat = 0.8f;
      v.release = 900.0f;
      v.Frelease = 40.0f;
      break;
  }
  return byteCopy(v);
}

const double kDetune[3] = {1.0, 1.004, 0.5};

// A new key in mono mode: the oscillators glide to it.
void glideTo(Voice& v, double hz) {
  for (int n = 0; n < 3; ++n) v.freq[n] = increment(hz * kDetune[n]);
}

void noteOn(Voice& v, double hz) {
  for (int n = 0; n < 3; ++n) {
    v.freq[n] = increment(hz * kDetune[n]);
    if (!v.MonoMode || v.stage == StageIdle) v.freq2[n] = v.freq[n];
    if (v.stage == StageIdle) v.freq3[n] = v.freq2[n];
  }
  if (v.stage == StageIdle) {
    v.phase[0] = v.phase[1] = v.phase[2] = 0.0;
    v.stage = StageAttack;
    v.EnvCount = 0;
    v.FStatus = 1;
    v.FCounter = 0;
  } else {
    // A sounding voice is stolen: it fades, then restarts in the loop.
    v.releaseLev = v.amp2;
    v.stage = StageSoftenSteal;
    v.EnvCount = 0;
  }
}

void noteOff(Voice& v) {
  v.releaseLev = v.amp;
  v.FreleaseLev = v.cut;
  v.stage = StageRelease;
  v.EnvCount = 0;
  v.FStatus = 4;
  v.FCounter = 0;
}

// What the voice engine sets before each buffer: the LFO, vibrato through
// the bend targets, and the levels of the held stages. `seconds` is the
// buffer's start.
void perBuffer(Voice& v, int number, double seconds) {
  const double lfo = std::sin(2.0 * std::numbers::pi * (4.0 + number) * seconds);
  v.LFO_Mod = static_cast<float>(1.0 + 0.3 * lfo);
  const double vibrato = number == 2 ? 1.0 + 0.004 * lfo : 1.0;
  for (int n = 0; n < 3; ++n)
    v.bendFreq[n] = static_cast<float>((v.MonoMode ? v.freq2[n] : v.freq[n]) * vibrato);
  v.actualRfreq = increment(number == 0 ? 150.0 + 60.0 * lfo : 31.0);
  if (v.stage == StageSustain) {
    v.amp = v.Amplitude * v.sustain;
    const float moved = v.amp * v.LFO_Mod;
    v.tremAmp = v.LFO_Tremolo ? (moved > 1.0f ? 1.0f : moved) : v.amp;
  }
  if (v.FStatus == 3) {
    v.cut = v.c1 * v.Fsustain;
    if (number == 2) {
      // A slow sweep up and back, held still for its last seconds.
      const double t = seconds < 2.0 ? 0.0 : seconds > 6.0 ? 4.0 : seconds - 2.0;
      v.cut = static_cast<float>(0.02 + 0.4 * std::sin(std::numbers::pi * t / 4.0));
    }
    const float moved = v.cut * v.LFO_Mod;
    v.wahCut = v.LFO_Wah ? (moved > v.maxWahCut ? v.maxWahCut : moved) : v.cut;
  }
}

struct SceneEvent {
  double seconds;
  int voice;
  enum { On, Off, Glide } what;
  double hz;
};

const std::vector<SceneEvent> kSceneEvents = {
    {0.00, 0, SceneEvent::On, 220.0},
    {0.50, 1, SceneEvent::On, 277.18},
    {1.00, 2, SceneEvent::On, 110.0},
    {1.50, 3, SceneEvent::On, 329.63},
    {3.00, 0, SceneEvent::Off, 0.0},
    {4.00, 1, SceneEvent::On, 415.3},  // stolen
    {4.50, 2, SceneEvent::Glide, 146.83},
    {5.00, 0, SceneEvent::On, 246.94},
    {6.00, 3, SceneEvent::Off, 0.0},
    {6.50, 3, SceneEvent::On, 196.0},  // stolen while releasing
    {7.00, 2, SceneEvent::On, 98.0},   // stolen
    {8.00, 0, SceneEvent::Off, 0.0},
    {8.50, 1, SceneEvent::Off, 0.0},
    {9.00, 3, SceneEvent::On, 261.63},  // stolen
    {9.40, 2, SceneEvent::Off, 0.0},
};

// Buffer lengths in turn: the device's usual size, and odd ones, down to a
// single frame, so calls start and end anywhere in a stage.
const std::vector<int32_t> kBufferLengths = {256, 256, 256, 128, 1, 333, 256, 512, 7};

TEST_F(GoldenRender, TenSecondsOfFourVoicesAreBitForBitThoseOfTheFrozenRenderPath) {
  WaveMemory memory;
  std::vector<TwinVoice> voices;
  voices.reserve(4);
  for (int n = 0; n < 4; ++n) voices.emplace_back(sceneVoice(n, memory));
  startBothAfresh();

  const int64_t sceneFrames = static_cast<int64_t>(10.0 * kSampleRate);
  std::set<int32_t> stagesSeen, filterStagesSeen;
  int64_t loudFrames[4] = {0, 0, 0, 0};
  std::size_t nextEvent = 0;
  unsigned call = 0;
  for (int64_t start = 0, b = 0; start < sceneFrames; ++b) {
    const int32_t frames = kBufferLengths[b % kBufferLengths.size()];
    const double seconds = static_cast<double>(start) / kSampleRate;
    for (; nextEvent < kSceneEvents.size() && kSceneEvents[nextEvent].seconds <= seconds;
         ++nextEvent) {
      const SceneEvent& e = kSceneEvents[nextEvent];
      voices[e.voice].set([&](Voice& v) {
        if (e.what == SceneEvent::On)
          noteOn(v, e.hz);
        else if (e.what == SceneEvent::Glide)
          glideTo(v, e.hz);
        else
          noteOff(v);
      });
    }
    for (int n = 0; n < 4; ++n) {
      TwinVoice& voice = voices[n];
      voice.set([&](Voice& v) { perBuffer(v, n, seconds); });
      stagesSeen.insert(voice.plugin.stage);
      filterStagesSeen.insert(voice.plugin.FStatus);
      ASSERT_TRUE(voice.render(frames, 1000 + call++))
          << "voice " << n << ", buffer " << b << " at " << seconds << " s";
      for (int32_t i = 0; i < frames; ++i)
        if (std::fabs(voice.pluginOut[2 * i] + voice.pluginOut[2 * i + 1]) > 0.01f) ++loudFrames[n];
    }
    start += frames;
  }

  // The scene did what it is meant to: every stage, and every voice sounding.
  EXPECT_EQ(stagesSeen, (std::set<int32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(filterStagesSeen, (std::set<int32_t>{0, 1, 2, 3, 4}));
  for (int n = 0; n < 4; ++n)
    EXPECT_GT(loudFrames[n], static_cast<int64_t>(2.0 * kSampleRate)) << "voice " << n;
}

// ---------------------------------------------------------------------------
// Short scenes for the filter coefficients, which the loop may keep from the
// previous sample only while the smoothed cutoff's bits are the same.

Voice shortSceneVoice(WaveTables& tables) {
  Voice v(tables);
  v.osc = 1;
  v.stage = StageSustain;
  v.amp = v.amp2 = v.tremAmp = 0.5f;
  v.FStatus = 3;
  v.Wave[0] = 0;
  v.Wave[1] = kWaveSourceSine;
  for (int n = 0; n < 3; ++n) v.freq[n] = v.freq2[n] = v.freq3[n] = 0.03 + 0.01 * n;
  for (int n = 0; n < 3; ++n) v.bendFreq[n] = static_cast<float>(v.freq[n]);
  v.reso = 0.7f;
  v.sat = 0.4f;
  return byteCopy(v);
}

TEST_F(GoldenRender, CoefficientsFollowTheCutoffsBitsAndTheResonanceOfEachCall) {
  struct Case {
    const char* name;
    float cut2, wahCut;  // at the start of the first call
    float resoSecondCall;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"held cutoff", 0.125f, 0.125f, 0.7f},
      {"held cutoff, resonance changed between calls", 0.125f, 0.125f, 0.2f},
      {"cutoff still gliding", 0.1f, 0.3f, 0.7f},
      {"cutoff stuck one step from its target", 0.125f, std::nextafter(0.125f, 1.0f), 0.7f},
      {"cutoff at +0 toward -0", 0.0f, -0.0f, 0.7f},
      {"cutoff at -0 toward +0", -0.0f, 0.0f, 0.7f},
      {"cutoff NaN", nan, 0.1f, 0.7f},
      {"cutoff infinite", inf, inf, 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WaveTables tables;
    Voice start = shortSceneVoice(tables);
    start.cut2 = c.cut2;
    start.wahCut = c.wahCut;
    // Coefficients left from elsewhere, which the first sample must replace.
    start.p = 0.9f;
    start.k = 0.8f;
    start.r = 3.0f;
    TwinVoice voice(start);
    // The plug-in starts a buffer from 0 in place of a cutoff that is not
    // finite; from there on it renders what the frozen copy renders from 0.
    const auto finiteOrZero = [](float x) { return std::isfinite(x) ? x : 0.0f; };
    voice.frozen.cut2 = finiteOrZero(c.cut2);
    voice.frozen.wahCut = finiteOrZero(c.wahCut);
    startBothAfresh();
    ASSERT_TRUE(voice.render(300, 1));
    voice.set([&](Voice& v) { v.reso = c.resoSecondCall; });
    ASSERT_TRUE(voice.render(1, 2));
    ASSERT_TRUE(voice.render(200, 3));
  }
}

// The smoothed cutoff can turn from +0 to -0 inside a call: a stolen voice
// restarts from the held cutoff, and a filter attack of no length sets the
// peak cutoff at once. The two zeros are equal as values, but the pole
// coefficient keeps the sign.
TEST_F(GoldenRender, ACutoffTurningFromPlusToMinusZeroInsideACallIsRecomputed) {
  WaveTables tables;
  Voice start = shortSceneVoice(tables);
  start.stage = StageSoftenSteal;
  start.releaseLev = 0.5f;
  start.softRelease = 1.0f;  // 48 samples of fade, then the restart
  start.EnvCount = 0;
  start.FStatus = 3;
  start.cut = start.cut2 = start.wahCut = 0.0f;
  start.c1 = -0.0f;
  start.Fattack = 0.0f;
  TwinVoice voice(start);
  startBothAfresh();
  ASSERT_TRUE(voice.render(256, 5));
  EXPECT_EQ(std::bit_cast<uint32_t>(voice.plugin.cut2), std::bit_cast<uint32_t>(-0.0f));
  EXPECT_EQ(std::bit_cast<uint32_t>(voice.plugin.p), std::bit_cast<uint32_t>(-0.0f));
}

}  // namespace
