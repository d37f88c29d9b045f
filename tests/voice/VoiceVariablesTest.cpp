// The four voice variable sets: creation values, one independent set per
// voice reached by name and by number, the stage word's atomic access, and
// the objects a voice's constructor and the window's set-up create.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/MemoryBlock.h"
#include "platform/Random.h"
#include "voice/CoreAudioModule.h"
#include "voice/VoicePitchSettings.h"
#include "voice/VoiceVariables.h"

namespace {

// clang-format off
#define FIELD(name) {#name, static_cast<double>(v.name)}

// Each FIELD entry pairs a member's name with its value cast to double, so one loop can check
// every numeric member and report the failing one by name. A member added to VoiceVars is only
// covered here once it is listed.
std::vector<std::pair<const char*, double>> NumericFields(const VoiceVars& v) {
  return {
      FIELD(VoiceNumber), FIELD(NumSamples), FIELD(SampleRate1000), FIELD(halfCycle),
      FIELD(Counter), FIELD(FilterStatus), FIELD(FilterCounter), FIELD(phase_OSC1),
      FIELD(phase_OSC2), FIELD(phase_OSC3), FIELD(freq_OSC1), FIELD(freq_OSC2), FIELD(freq_OSC3),
      FIELD(freq2_OSC1), FIELD(freq2_OSC2), FIELD(freq2_OSC3), FIELD(freq3_OSC1),
      FIELD(freq3_OSC2), FIELD(freq3_OSC3), FIELD(Level1), FIELD(Level2), FIELD(Level3),
      FIELD(WaveIndex1), FIELD(WaveIndex2), FIELD(WaveIndex3), FIELD(SubLev1), FIELD(SubLev2),
      FIELD(SubLev3), FIELD(SubOct1), FIELD(SubOct2), FIELD(SubOct3), FIELD(monoMode),
      FIELD(Glide1), FIELD(Glide2), FIELD(PitchBendValue), FIELD(PitchBendCentMin1),
      FIELD(PitchBendCentMin2), FIELD(PitchBendCentMin3), FIELD(PitchBendCentMax1),
      FIELD(PitchBendCentMax2), FIELD(PitchBendCentMax3), FIELD(PitchBendMod1),
      FIELD(PitchBendMod2), FIELD(PitchBendMod3), FIELD(PB_Release), FIELD(MasterAmp),
      FIELD(Attack), FIELD(Decay), FIELD(Release), FIELD(Sustain), FIELD(SoftClickAttack),
      FIELD(SoftClickRelease), FIELD(ReleaseLevel), FIELD(amp), FIELD(amp2), FIELD(MasterCutoff),
      FIELD(MinCutoff), FIELD(BaseCutoff), FIELD(maxWahCutoff), FIELD(Cutoff), FIELD(Reso),
      FIELD(sat), FIELD(FADSR_Inv), FIELD(FilterAttack), FIELD(FilterDecay), FIELD(FilterRelease),
      FIELD(FilterSustain), FIELD(FilterReleaseLevel), FIELD(cut), FIELD(WahCut), FIELD(cut2),
      FIELD(y1), FIELD(y2), FIELD(y3), FIELD(y4), FIELD(oldx), FIELD(oldy1), FIELD(oldy2),
      FIELD(oldy3), FIELD(filter_p), FIELD(filter_k), FIELD(filter_r), FIELD(LFO_Waveform),
      FIELD(LFO_Speed), FIELD(LFO_Depth), FIELD(LFO_Delay), FIELD(LFO_Vibrato), FIELD(LFO_Wah),
      FIELD(LFO_Tremolo), FIELD(LFO_AutoPan), FIELD(LFO_Status), FIELD(LFO_Counter),
      FIELD(LFO_Period), FIELD(LFO_Level), FIELD(LFO_Rnd_Level), FIELD(RING_mode),
      FIELD(RING_Depth), FIELD(RING_freq), FIELD(RING_freq2), FIELD(RING_Phase), FIELD(ModSW1),
      FIELD(ModSW2), FIELD(ModSW3), FIELD(ModSW4), FIELD(ModSW5), FIELD(ModSW6), FIELD(ModSW7),
      FIELD(ModSW8), FIELD(ModSW9), FIELD(ModSW10), FIELD(ModSW11), FIELD(ModSW12),
      FIELD(ModSW13), FIELD(ModSW14), FIELD(ModSW15), FIELD(ModSW16), FIELD(ModSW17),
      FIELD(ModSW18), FIELD(Velocity), FIELD(ModWheel), FIELD(Aftertouch), FIELD(pan),
      FIELD(pan2),
  };
}

#undef FIELD
// clang-format on

TEST(VoiceVariables, ASetStartsAllZeroIdleAndWithoutObjects) {
  const auto v = std::make_unique<VoiceVars>();
  // Zero converts to double exactly for every member type, so the equality holds even for the
  // 64-bit LFO_Counter; the streamed name identifies any member that is not zero.
  for (const auto& [name, value] : NumericFields(*v)) EXPECT_EQ(value, 0.0) << name;
  EXPECT_EQ(v->Stage(), StageIdle);
  EXPECT_EQ(v->WhiteNoise, nullptr);
  EXPECT_EQ(v->SquareWave, nullptr);
  EXPECT_EQ(v->mWaveMemory, nullptr);
}

TEST(VoiceVariables, PitchSettingsStartAtEightFootAndNoTuning) {
  const VoicePitchSettings s;
  EXPECT_EQ(s.MIDI_Note, 0);
  EXPECT_EQ(s.Range1, 1.0f);
  EXPECT_EQ(s.Range2, 1.0f);
  EXPECT_EQ(s.Range3, 1.0f);
  // The three detunes and the master tune are checked together as one sum, and the three
  // transposes as one bitwise OR.
  EXPECT_EQ(s.Detune1 + s.Detune2 + s.Detune3 + s.MasterTune, 0.0f);
  EXPECT_EQ(s.Transpose1 | s.Transpose2 | s.Transpose3, 0);
}

TEST(VoiceVariables, EachVoiceHasItsOwnSetByNameAndByNumber) {
  // V00 to V03 are the program-wide sets, and Voice(n) must return the same object for n from 0 to
  // 3 and throw outside that range.
  VoiceVars* const byName[] = {&V00, &V01, &V02, &V03};
  for (int n = 0; n < kVoiceCount; ++n) EXPECT_EQ(&Voice(n), byName[n]) << n;
  EXPECT_THROW(Voice(-1), platform::OutOfBoundsException);
  EXPECT_THROW(Voice(4), platform::OutOfBoundsException);

  // Write one voice's variables; the other three keep theirs.
  struct Saved {
    float cut2;
    uint64_t LFO_Counter;
    int32_t ModSW7;
    int32_t stage;
  };
  Saved saved[kVoiceCount];
  for (int n = 0; n < kVoiceCount; ++n) {
    saved[n] = {Voice(n).cut2, Voice(n).LFO_Counter, Voice(n).ModSW7, Voice(n).Stage()};
  }
  for (int n = 0; n < kVoiceCount; ++n) {
    // Each voice gets its own values: cut2 is 0.125, 0.25, 0.375 and 0.5, and the stages are 1 to
    // 4, so a shared member would show up as a mismatch.
    Voice(n).cut2 = 0.125f * static_cast<float>(n + 1);
    Voice(n).LFO_Counter = 1000u + static_cast<uint64_t>(n);
    Voice(n).ModSW7 = -10 * n;
    Voice(n).SetStage(n + 1);
  }
  // Only voice 2 is written again here; the loop below expects 0.75 there and the first values
  // everywhere else.
  V02.cut2 = 0.75f;
  for (int n = 0; n < kVoiceCount; ++n) {
    EXPECT_EQ(Voice(n).cut2, n == 2 ? 0.75f : 0.125f * static_cast<float>(n + 1)) << n;
    EXPECT_EQ(Voice(n).LFO_Counter, 1000u + static_cast<uint64_t>(n)) << n;
    EXPECT_EQ(Voice(n).ModSW7, -10 * n) << n;
    EXPECT_EQ(Voice(n).Stage(), n + 1) << n;
    // No two voices may share a stage word, so their stage pointers must be pairwise distinct.
    for (int m = 0; m < n; ++m) EXPECT_NE(Voice(n).StagePointer(), Voice(m).StagePointer());
  }
  // This restores the saved values in the same order they were taken, so tests run after this one
  // see the sets unchanged.
  for (int n = 0; n < kVoiceCount; ++n) {
    Voice(n).cut2 = saved[n].cut2;
    Voice(n).LFO_Counter = saved[n].LFO_Counter;
    Voice(n).ModSW7 = saved[n].ModSW7;
    Voice(n).SetStage(saved[n].stage);
  }
}

TEST(VoiceVariables, TheStageWordIsAnAlignedInt32SharedWithItsPointer) {
  auto local = std::make_unique<VoiceVars>();
  for (VoiceVars* v : {&V00, &V01, &V02, &V03, local.get()}) {
    // This is checked for the four global sets and for a heap-allocated one, since an atomic_ref
    // on a misaligned word is undefined.
    const auto address = reinterpret_cast<std::uintptr_t>(v->StagePointer());
    EXPECT_EQ(address % 4, 0u);
    EXPECT_EQ(address % std::atomic_ref<int32_t>::required_alignment, 0u);
  }
  // What the plug-in writes through the pointer, the voice reads, and back.
  VoiceVars& v = *local;
  // A relaxed store through the raw pointer must be what Stage() reads, and SetStage must be what
  // a load through the pointer reads, so both reach the same int32.
  std::atomic_ref<int32_t>(*v.StagePointer()).store(StageDecay, std::memory_order_relaxed);
  EXPECT_EQ(v.Stage(), StageDecay);
  v.SetStage(StageSoftenSteal);
  EXPECT_EQ(std::atomic_ref<int32_t>(*v.StagePointer()).load(std::memory_order_relaxed),
            StageSoftenSteal);
}

TEST(VoiceVariables, AnotherThreadSeesTheStageTheMainThreadSets) {
  auto v = std::make_unique<VoiceVars>();
  std::atomic<bool> seen{false};
  // The reader polls for up to five seconds and yields between tries, so a lost store makes the
  // test fail instead of hang; it may miss StageAttack and only needs StageRelease.
  std::thread reader([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      if (v->Stage() == StageRelease) {
        seen = true;
        return;
      }
      std::this_thread::yield();
    }
  });
  v->SetStage(StageAttack);
  v->SetStage(StageRelease);
  // The join comes before seen is read and before v is destroyed, because the thread holds v by
  // reference.
  reader.join();
  EXPECT_TRUE(seen);
}

TEST(VoiceVariables, CreatingTheSharedObjectsGivesIdleStageGeneratorAndSquareTable) {
  auto v = std::make_unique<VoiceVars>();
  // The stage is set away from idle first, so the check below shows that CreateSharedObjects
  // resets it.
  v->SetStage(StageSustain);
  platform::Random::Shared().Seed(11);
  v->CreateSharedObjects();
  EXPECT_EQ(v->Stage(), StageIdle);
  ASSERT_NE(v->SquareWave, nullptr);
  // Single takes a byte offset, so 2048 bytes are 512 floats, read as i*4: the first 256 hold 0.95
  // and the last 256 hold -0.95.
  ASSERT_EQ(v->SquareWave->Size(), 2048u);
  for (int i = 0; i < 512; ++i) {
    ASSERT_EQ(v->SquareWave->Single(i * 4), i < 256 ? 0.95f : -0.95f) << i;
  }
  ASSERT_NE(v->WhiteNoise, nullptr);
  const double first = v->WhiteNoise->Number();

  // The generator comes from the program's shared source: seeding that
  // repeats it.
  auto again = std::make_unique<VoiceVars>();
  // The shared source is reseeded with the same value, so a second set's generator must produce
  // the same first number.
  platform::Random::Shared().Seed(11);
  again->CreateSharedObjects();
  EXPECT_EQ(again->WhiteNoise->Number(), first);
}

TEST(VoiceVariables, EachVoiceRendersFromItsOwnCopyOfTheWaveMemory) {
  // 90 cycles of 512 four-byte floats make 184320 bytes, and byte offset 4*700 is float 700.
  platform::MemoryBlock waveMemory(90 * 512 * 4);
  waveMemory.SetSingle(4 * 700, 0.5f);
  auto a = std::make_unique<VoiceVars>();
  auto b = std::make_unique<VoiceVars>();
  a->CopyWaveMemory(waveMemory);
  b->CopyWaveMemory(waveMemory);
  ASSERT_NE(a->mWaveMemory, nullptr);
  EXPECT_EQ(a->mWaveMemory->Size(), waveMemory.Size());
  EXPECT_EQ(a->mWaveMemory->Single(4 * 700), 0.5f);

  // A write to one copy must reach neither the other copy nor the source block.
  a->mWaveMemory->SetSingle(4 * 700, -1.0f);
  EXPECT_EQ(b->mWaveMemory->Single(4 * 700), 0.5f);
  EXPECT_EQ(waveMemory.Single(4 * 700), 0.5f);
  // A write to the source after copying must not reach b, which still reads the 0.0 it copied at
  // offset 0.
  waveMemory.SetSingle(0, 0.25f);
  EXPECT_EQ(b->mWaveMemory->Single(0), 0.0f);
}

TEST(VoiceVariables, TheVoiceObjectHoldersAreNilUntilSetAndReachedByNumber) {
  // Voice(n) hands back references to the holder members themselves, so a voice object can be
  // stored through either name.
  EXPECT_EQ(&CoreAudioModule.Voice(0), &CoreAudioModule.Voice0);
  EXPECT_EQ(&CoreAudioModule.Voice(1), &CoreAudioModule.Voice1);
  EXPECT_EQ(&CoreAudioModule.Voice(2), &CoreAudioModule.Voice2);
  EXPECT_EQ(&CoreAudioModule.Voice(3), &CoreAudioModule.Voice3);
  EXPECT_THROW(CoreAudioModule.Voice(4), platform::OutOfBoundsException);
  EXPECT_THROW(CoreAudioModule.Voice(-1), platform::OutOfBoundsException);
  // A freshly built state holds four null voice pointers.
  const CoreAudioModuleState fresh;
  EXPECT_EQ(fresh.Voice0, nullptr);
  EXPECT_EQ(fresh.Voice1, nullptr);
  EXPECT_EQ(fresh.Voice2, nullptr);
  EXPECT_EQ(fresh.Voice3, nullptr);
}

}  // namespace
