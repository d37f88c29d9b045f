// The application object's operations on the voices' signal state: clearing
// the filter state of existing voices, the wave lookups with and without the
// ring, the noise source, and the two limiters of the envelope values.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "VoiceTestSupport.h"
#include "platform/Exceptions.h"
#include "platform/MemoryBlock.h"
#include "platform/Random.h"
#include "voice/VoiceObject.h"
#include "voice/VoiceVariables.h"

namespace {

using voice_test::VoiceObjectEnvironment;

void dirtyLadder(VoiceVars& v, float x) {
  v.y1 = v.y2 = v.y3 = v.y4 = x;
  v.oldx = v.oldy1 = v.oldy2 = v.oldy3 = x;
}

bool ladderIs(const VoiceVars& v, float x) {
  return v.y1 == x && v.y2 == x && v.y3 == x && v.y4 == x && v.oldx == x && v.oldy1 == x &&
         v.oldy2 == x && v.oldy3 == x;
}

class AppVoiceOps : public testing::Test {
 protected:
  // The queue path: voices exist without touching a device.
  VoiceObjectEnvironment env_{false};
  App& app_ = env_.app();
};

TEST_F(AppVoiceOps, FilterStateIsClearedForExistingVoicesOnly) {
  CoreAudioModule.Voice0 = std::make_shared<VoiceObject>(0);
  CoreAudioModule.Voice1 = std::make_shared<VoiceObject>(1);
  for (int n = 0; n < 4; ++n) dirtyLadder(Voice(n), 0.25f);
  app_.InitMoogFilter();
  EXPECT_TRUE(ladderIs(V00, 0.0f));
  EXPECT_TRUE(ladderIs(V01, 0.0f));
  EXPECT_TRUE(ladderIs(V02, 0.25f));
  EXPECT_TRUE(ladderIs(V03, 0.25f));

  CoreAudioModule.Voice2 = std::make_shared<VoiceObject>(2);
  dirtyLadder(V00, 0.5f);
  dirtyLadder(V01, 0.5f);
  app_.LoPass_ResetFilter(2);
  EXPECT_TRUE(ladderIs(V02, 0.0f));
  EXPECT_TRUE(ladderIs(V00, 0.5f));
  EXPECT_TRUE(ladderIs(V01, 0.5f));
  EXPECT_TRUE(ladderIs(V03, 0.25f));
  app_.LoPass_ResetFilter(3);  // does not exist
  app_.LoPass_ResetFilter(7);
  EXPECT_TRUE(ladderIs(V03, 0.25f));
}

TEST_F(AppVoiceOps, LookupsReadTheApplicationsWaveMemory) {
  EXPECT_THROW(app_.GetSample(0.0f, 512), platform::NilObjectException);
  app_.LoadWaveformFile();
  app_.Double_PI = 2.0 * std::numbers::pi;
  // Phase 0 reads the cycle's first sample; phase -pi its middle.
  EXPECT_EQ(app_.GetSample(0.0f, 512), app_.mWaveMemory->Single(4 * 512));
  EXPECT_EQ(app_.GetSample(-3.14159f, 0), app_.mWaveMemory->Single(4 * 255));
  app_.RING_Mode = 0;
  app_.RING_Depth = 0.5f;
  EXPECT_EQ(app_.GetSampleRing(1.0f, 1.0f, 512), app_.GetSample(1.0f, 512));
  app_.RING_Mode = 1;
  const float s = app_.GetSample(1.0f, 512);
  EXPECT_FLOAT_EQ(app_.GetSampleRing(1.0f, 0.0f, 512), 0.5f * s);
  EXPECT_FLOAT_EQ(app_.GetSampleRing(1.0f, std::numbers::pi_v<float> / 2, 512), s);
  // A base past the last cycle is refused, not read.
  EXPECT_THROW(app_.GetSample(0.0f, 90 * 512), platform::OutOfBoundsException);
}

TEST_F(AppVoiceOps, NoiseHasMeanZeroAndDeviationOneHalf) {
  EXPECT_THROW(app_.GetWhiteNoise(), platform::NilObjectException);
  app_.WhiteNoise = std::make_shared<platform::Random>(1234);
  double sum = 0.0, squares = 0.0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    const double x = app_.GetWhiteNoise();
    sum += x;
    squares += x * x;
  }
  EXPECT_NEAR(sum / n, 0.0, 0.02);
  EXPECT_NEAR(std::sqrt(squares / n), 0.5, 0.02);
  app_.RING_Mode = 1;
  app_.RING_Depth = 1.0f;
  EXPECT_EQ(app_.GetWhiteNoiseRing(0.0f), 0.0f);
}

TEST_F(AppVoiceOps, TheEnvelopeLimiters) {
  // Mk2: voice 1 against the headroom the others leave.
  struct Case {
    float others[3];
    float amp;
    float expected;
  };
  const Case cases[] = {
      {{0.2f, 0.3f, 0.1f}, 0.6f, 0.4f},
      {{0.2f, 0.3f, 0.1f}, 0.35f, 0.35f},
      {{0.5f, 0.3f, 0.2f}, 0.6f, 0.6f},  // no headroom: left alone
      {{0.6f, 0.3f, 0.2f}, 0.6f, 0.6f},
  };
  for (const Case& c : cases) {
    V00.amp = c.others[0];
    V02.amp = c.others[1];
    V03.amp = c.others[2];
    V01.amp = c.amp;
    app_.AntiClipping_Mk2(1);
    EXPECT_FLOAT_EQ(V01.amp, c.expected) << c.amp;
  }
  app_.AntiClipping_Mk2(4);

  // AntiClipping: a sum above 1 scales all four down to it.
  app_.Q_Factor = 0.0;
  for (int n = 0; n < 4; ++n) Voice(n).amp = 0.5f;
  app_.AntiClipping(0.3f, 0.3f);
  for (int n = 0; n < 4; ++n) EXPECT_EQ(Voice(n).amp, 0.25f) << n;
  for (int n = 0; n < 4; ++n) Voice(n).amp = 0.2f;
  app_.AntiClipping(0.3f, 0.3f);
  for (int n = 0; n < 4; ++n) EXPECT_EQ(Voice(n).amp, 0.2f) << n;
  // A spread factor above 1 (Q_Factor 4, a = b: g = 2) scales the sum first.
  app_.Q_Factor = 4.0;
  app_.AntiClipping(0.3f, 0.3f);
  for (int n = 0; n < 4; ++n) EXPECT_FLOAT_EQ(Voice(n).amp, 0.2f / 1.6f) << n;
}

}  // namespace
