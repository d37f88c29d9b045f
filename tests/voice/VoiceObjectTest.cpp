// A voice object on the device path (over the null clock) and on the queue
// path: what construction prepares and logs, the log lines and state of
// Start and Stop, a start that fails, and the queue's stream and buffers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "../platform/AudioTestLoop.h"
#include "VoiceTestSupport.h"
#include "platform/AudioBackend.h"
#include "platform/AudioDevice.h"
#include "platform/AudioResult.h"
#include "platform/MemoryBlock.h"
#include "platform/SystemLog.h"
#include "voice/CoreAudioNames.h"
#include "voice/Orvane.h"
#include "voice/QueueRender.h"
#include "voice/RenderCycle.h"
#include "voice/VoiceObject.h"
#include "voice/VoiceVariables.h"

namespace {

using namespace std::chrono_literals;
using voice_test::VoiceObjectEnvironment;

std::string Code(int32_t code) { return std::to_string(code); }

// A backend that answers with figures but refuses to run.
class RefusingBackend final : public platform::AudioBackend {
 public:
  platform::AudioBackendKind Kind() const override { return platform::AudioBackendKind::None; }
  std::string Description() const override { return "refusing"; }
  double SampleRate() const override { return 48000.0; }
  int BufferFrames() const override { return 256; }
  bool Start(Cycle&) override { return false; }
  void Stop() override {}
};

TEST(VoiceObjectDevice, ConstructionReadsTheDeviceAndLogsItsFigures) {
  VoiceObjectEnvironment env(true);
  platform::LogCapture log;
  V02.NumSamples = 0;
  VoiceObject voice(2);

  ASSERT_NE(voice.device, nullptr);
  EXPECT_EQ(voice.device, platform::AudioDevice::Default());
  EXPECT_EQ(voice.VoiceNumber(), 2);
  EXPECT_EQ(&voice.Vars(), &V02);
  EXPECT_EQ(V02.VoiceNumber, 2);
  EXPECT_EQ(V02.Stage(), StageIdle);
  ASSERT_NE(V02.SquareWave, nullptr);
  EXPECT_EQ(V02.SquareWave->Single(4 * 255), 0.95f);
  EXPECT_EQ(V02.SquareWave->Single(4 * 256), -0.95f);
  ASSERT_NE(V02.WhiteNoise, nullptr);
  // The null clock's figures: 44100 Hz, 512 frames of 8 bytes.
  EXPECT_EQ(voice.deviceBufferSize, 4096u);
  EXPECT_EQ(voice.deviceNominalSamplerate, 44100.0);
  EXPECT_EQ(voice.SampleRate(), 44100.0);
  EXPECT_EQ(V02.NumSamples, 512);
  EXPECT_FALSE(voice.soundPlaying);

  const std::vector<std::string> expected = {
      "Device ID=" + std::to_string(voice.device->ID()),
      "SampleRate=44100",
      "BuffeSize=4096",
      "FormatID=1819304813 :: AudioFormatLinearPCM",
      "FormatFlags=9 :: unknown PCM flag",
      "BytesPerPacket=8",
      "FramesPerPacket=1",
      "BytesPerFrame=8",
      "ChannelsPerFrame=2",
      "BitsPerChannel=32",
      "Reserved=0",
  };
  EXPECT_EQ(log.lines(), expected);
  EXPECT_THROW(VoiceObject(4), platform::OutOfBoundsException);
}

TEST(VoiceObjectDevice, StartAndStopRegisterTheCallbackAndLogTheResults) {
  VoiceObjectEnvironment env(true);
  VoiceObject voice(1);
  V01.freq_OSC1 = 0.1;
  V01.MasterAmp = 0.7f;
  V01.pan = 0.3f;
  V01.BaseCutoff = 0.002f;
  V01.RING_freq = 0.05;
  V01.y3 = 0.5f;
  V01.phase_OSC2 = 9.0;
  V01.RING_Phase = 3.0;

  platform::LogCapture log;
  voice.Start();
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"AudioDeviceAddIOProc err=0", "AudioDeviceStart err=0"}));
  EXPECT_TRUE(voice.soundPlaying);
  ASSERT_NE(voice.IOProcID(), 0u);
  EXPECT_TRUE(voice.device->IsStarted(voice.IOProcID()));
  // The rendering state starts afresh.
  EXPECT_EQ(V01.y3, 0.0f);
  EXPECT_EQ(V01.phase_OSC2, 0.0);
  EXPECT_EQ(V01.freq2_OSC1, 0.1);
  EXPECT_EQ(V01.freq3_OSC1, 0.1);
  EXPECT_EQ(V01.amp2, 0.7f);
  EXPECT_EQ(V01.pan2, 0.3f);
  EXPECT_EQ(V01.cut2, 0.002f);
  EXPECT_EQ(V01.RING_Phase, 0.0);
  EXPECT_EQ(V01.RING_freq2, 0.05);

  // A second start keeps the one registration.
  log.clear();
  const auto id = voice.IOProcID();
  voice.Start();
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"AudioDeviceAddIOProc err=" +
                                                       Code(platform::kAudioIllegalOperationError),
                                                   "AudioDeviceStart err=0"}));
  EXPECT_EQ(voice.IOProcID(), id);
  EXPECT_TRUE(voice.soundPlaying);

  log.clear();
  voice.Stop();
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(voice.soundPlaying);
  EXPECT_EQ(voice.IOProcID(), 0u);
  EXPECT_FALSE(voice.device->IsStarted(id));

  // An unnecessary stop is only logged.
  voice.Stop();
  const std::string nope = "err = " + Code(platform::kAudioIllegalOperationError);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{nope, nope}));
  EXPECT_FALSE(voice.soundPlaying);

  // Stopped, it starts again.
  voice.Start();
  EXPECT_TRUE(voice.soundPlaying);
  voice.Stop();
}

TEST(VoiceObjectDevice, AStartThatFailsLeavesNothingRegisteredAndTheVoiceSilent) {
  VoiceObjectEnvironment env(true);
  VoiceObject voice(0);

  // The device runs no callback: registered, refused at the start, taken back.
  voice.device = platform::AudioDevice::OpenWith(std::make_unique<RefusingBackend>());
  platform::LogCapture log;
  voice.Start();
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "AudioDeviceAddIOProc err=0",
                             "AudioDeviceStart err=" + Code(platform::kAudioNotRunningError)}));
  EXPECT_FALSE(voice.soundPlaying);
  EXPECT_EQ(voice.IOProcID(), 0u);

  // A closed device refuses the registration itself.
  log.clear();
  voice.device->Close();
  voice.Start();
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{
                "AudioDeviceAddIOProc err=" + Code(platform::kAudioBadDeviceError),
                "AudioDeviceStart err=" + Code(platform::kAudioIllegalOperationError)}));
  EXPECT_FALSE(voice.soundPlaying);
  EXPECT_EQ(voice.IOProcID(), 0u);
}

TEST(VoiceObjectDevice, ASoundingVoiceRendersThroughTheDevice) {
  VoiceObjectEnvironment env(true);
  env.app().LoadWaveformFile();
  auto voice = std::make_shared<VoiceObject>(3);
  CoreAudioModule.Voice3 = voice;
  VoiceVars& v = V03;
  v.CopyWaveMemory(*env.app().mWaveMemory);
  v.halfCycle = 255.5f;
  v.SampleRate1000 = 44.1f;
  voice.get()->Start();
  ASSERT_TRUE(voice->soundPlaying);
  v.SetStage(StageSustain);
  v.LFO_Status = 1;
  v.LFO_Period = 100.0f;
  // The device's thread asks, the main loop renders: the LFO moves on.
  EXPECT_TRUE(audio_test::runEventLoopUntil([&] { return v.LFO_Counter >= 3 * 512; }));
  voice->Stop();
  const uint64_t stopped = v.LFO_Counter;
  audio_test::runEventLoopFor(50ms);
  EXPECT_EQ(v.LFO_Counter, stopped);
  v.SetStage(StageIdle);
}

TEST(VoiceObjectQueue, BelowTheThresholdTheQueueCarriesTheVoice) {
  VoiceObjectEnvironment env(false);
  platform::LogCapture log;
  V01.NumSamples = 77;
  VoiceObject voice(1);
  // No device query, no line, NumSamples untouched.
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(voice.device, nullptr);
  EXPECT_EQ(voice.SampleRate(), 0.0);
  EXPECT_EQ(V01.NumSamples, 77);

  voice.Start();
  EXPECT_TRUE(voice.soundPlaying);
  ASSERT_NE(voice.aqQueueRef, nullptr);
  EXPECT_TRUE(voice.aqQueueRef->IsRunning());
  EXPECT_EQ(voice.aqQueueRef->Volume(), 1.0f);
  EXPECT_EQ(V01.NumSamples, 512);
  EXPECT_EQ(voice.aqBufferFrames, 512u);
  const platform::AudioStreamFormat& f = voice.aqStreamFormat;
  EXPECT_EQ(f.mSampleRate, 44100.0);
  EXPECT_EQ(f.mFormatID, 1819304813u);
  EXPECT_EQ(f.mFormatFlags, 9u);
  EXPECT_EQ(f.mBytesPerPacket, 8u);
  EXPECT_EQ(f.mFramesPerPacket, 1u);
  EXPECT_EQ(f.mBytesPerFrame, 8u);
  EXPECT_EQ(f.mChannelsPerFrame, 2u);
  EXPECT_EQ(f.mBitsPerChannel, 32u);
  EXPECT_EQ(f.mReserved, 0u);
  for (platform::AudioQueueBuffer* buffer : voice.aqBufferRef) {
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->mAudioDataBytesCapacity, 4096u);
    // Primed while idle: silent, full length, queued.
    EXPECT_EQ(buffer->mAudioDataByteSize, 4096u);
  }
  EXPECT_TRUE(log.lines().empty());

  voice.Stop();
  EXPECT_FALSE(voice.soundPlaying);
  EXPECT_EQ(voice.aqQueueRef, nullptr);
}

// The queue path's own render against plain expectations.
class QueueRender : public testing::Test {
 protected:
  void SetUp() override {
    v_.CreateSharedObjects();
    v_.CopyWaveMemory(platform::MemoryBlock(90 * 512 * sizeof(float)));
    v_.SampleRate1000 = 44.1f;
    v_.halfCycle = 255.5f;
    v_.NumSamples = 512;
    v_.SetStage(StageSustain);
    v_.FilterStatus = 3;
    v_.MasterAmp = 1.0f;
    v_.Sustain = 1.0f;
    v_.MasterCutoff = 0.45f;
    v_.maxWahCutoff = 0.45f;
    v_.FilterSustain = 1.0f;
    v_.cut2 = 0.45f;
    v_.amp2 = 1.0f;
    v_.pan = v_.pan2 = 0.5f;
    v_.PitchBendValue = 8192;
    v_.WaveIndex1 = -3;  // the square table: 0.95 at phase 0
    v_.Level1 = 1.0f;
  }
  VoiceVars v_;
};

TEST_F(QueueRender, RingWithASineCarrierAndNoLimiter) {
  const OrvaneBinding& orvane = Orvane();
  // Each case renders one frame from the same fresh state.
  auto firstFrame = [&](int32_t ringMode, double depth, double ringPhase) {
    v_.y1 = v_.y2 = v_.y3 = v_.y4 = v_.oldx = v_.oldy1 = v_.oldy2 = v_.oldy3 = 0.0f;
    v_.filter_p = v_.filter_k = v_.filter_r = 0.0f;
    v_.phase_OSC1 = 0.0;
    v_.amp2 = 1.0f;
    v_.pan2 = 0.5f;
    v_.RING_mode = ringMode;
    v_.RING_Depth = depth;
    v_.RING_Phase = ringPhase;
    std::vector<float> out(2);
    RenderQueueBuffer(v_, orvane, out.data(), 1);
    return out[0];
  };
  const float plain = firstFrame(0, 0.0, 0.0);
  ASSERT_NE(plain, 0.0f);
  // Full depth at ring phase 0: (1 - d) x s + d x s x sin(0) is silence (a
  // cosine carrier would pass the sample whole).
  EXPECT_EQ(firstFrame(1, 1.0, 0.0), 0.0f);
  // At a quarter turn the sine carrier is 1: the sample passes unchanged.
  EXPECT_EQ(firstFrame(1, 1.0, std::numbers::pi / 2), plain);
  // Ring off: the depth does nothing.
  EXPECT_EQ(firstFrame(0, 1.0, 0.0), plain);

  // No limiter: another voice whose last sample on the device path nearly
  // fills the range narrows nothing here.
  VoiceVars other;
  other.CreateSharedObjects();
  other.CopyWaveMemory(*v_.mWaveMemory);
  other.VoiceNumber = 1;
  other.SampleRate1000 = 44.1f;
  other.halfCycle = 255.5f;
  other.SetStage(StageSustain);
  other.FilterStatus = 3;
  other.MasterAmp = other.Sustain = other.FilterSustain = 1.0f;
  other.MasterCutoff = other.maxWahCutoff = other.cut2 = 0.45f;
  other.amp2 = 1.0f;
  other.pan = other.pan2 = 0.5f;
  other.WaveIndex1 = -3;
  other.Level1 = 1.0f;
  std::vector<float> otherOut(2 * 64);
  MainThreadOscillator(other, orvane, otherOut.data(), 64);
  const float otherLast = otherOut[126] + otherOut[127];
  ASSERT_GT(std::fabs(otherLast), 0.5f);
  const float headroom = 1.0f - std::fabs(otherLast);
  EXPECT_GT(std::fabs(2.0f * plain), headroom);
  EXPECT_EQ(firstFrame(0, 0.0, 0.0), plain);
}

TEST_F(QueueRender, TheBendFollowsTheWheelInTheRelease) {
  const OrvaneBinding& orvane = Orvane();
  std::vector<float> out(2 * 8);
  v_.SetStage(StageRelease);
  v_.Release = 1000;
  v_.ReleaseLevel = 1.0f;
  v_.FilterStatus = 0;
  v_.PB_Release = 1;
  v_.PitchBendCentMax1 = 1200.0;
  v_.PitchBendValue = 8192 + 4096;
  RenderQueueBuffer(v_, orvane, out.data(), 8);
  EXPECT_NEAR(v_.PitchBendMod1, std::pow(2.0, 0.5), 1e-9);
  v_.PitchBendValue = 8192;
  RenderQueueBuffer(v_, orvane, out.data(), 8);
  EXPECT_NEAR(v_.PitchBendMod1, 1.0, 1e-12);
}

}  // namespace
