// The ALSA backend over ALSA's own "null" PCM, which needs no sound card:
// it opens with a real rate and period, runs its thread, hands the cycle
// interleaved stereo buffers, and stops.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "AudioTestLoop.h"
#include "platform/AlsaAudioBackend.h"

namespace {

using namespace std::chrono_literals;

class CountingCycle final : public platform::AudioBackend::Cycle {
 public:
  void Render(float* out, int frames) noexcept override {
    for (int i = 0; i < 2 * frames; ++i) {
      if (out[i] != 0.0f) dirty.store(true);
      out[i] = 0.5f;
    }
    lastFrames.store(frames);
    ++calls;
  }
  std::atomic<int> calls{0};
  std::atomic<int> lastFrames{0};
  std::atomic<bool> dirty{false};
};

TEST(AudioNullAlsa, RunsOverTheNullPcmAndStops) {
  auto backend = platform::AlsaAudioBackend::Open("null");
  if (!backend) GTEST_SKIP() << "ALSA's \"null\" PCM is not available here";
  EXPECT_EQ(backend->Kind(), platform::AudioBackendKind::Alsa);
  EXPECT_GT(backend->SampleRate(), 0.0);
  EXPECT_GT(backend->BufferFrames(), 0);
  EXPECT_LE(backend->BufferFrames(), platform::kMaxAudioCycleFrames);
  EXPECT_EQ(backend->Description().rfind("ALSA PCM null (", 0), 0u) << backend->Description();

  CountingCycle cycle;
  ASSERT_TRUE(backend->Start(cycle));
  EXPECT_TRUE(audio_test::runEventLoopUntil([&] { return cycle.calls.load() > 3; }));
  backend->Stop();
  const int atStop = cycle.calls.load();
  audio_test::runEventLoopFor(20ms);
  EXPECT_EQ(cycle.calls.load(), atStop);
  EXPECT_EQ(cycle.lastFrames.load(), backend->BufferFrames());
  EXPECT_FALSE(cycle.dirty.load()) << "each cycle starts from a zeroed buffer";
}

}  // namespace
