// The audio device against the fixture's JACK server (dummy driver, 48000 Hz,
// 256 frames): the default choice finds JACK with the server's figures, the
// procs are summed into the two output ports, and a proc that renders on the
// main thread sounds while the main loop runs, counts its late buffers while
// the main thread is blocked, recovers, and stops; with an application
// object, a main thread that does not let go of the engine lock costs silent
// buffers while the device keeps cycling (whether those cycles still end in
// time is measured by bench_lock_hold), and none at all while the server
// freewheels (an export), where the render waits for the lock as long as it
// takes, yet a stop still ends that wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "../platform/AudioTestLoop.h"
#include "ConstantProcOnJack.h"
#include "JackReader.h"
#include "platform/ApplicationBase.h"
#include "platform/AudioDevice.h"
#include "platform/EngineLock.h"

namespace {

using namespace std::chrono_literals;
using audio_test::ConstantProcOnJack;
using audio_test::JackReader;
using audio_test::runEventLoopUntil;
using platform::AudioBackendKind;
using platform::AudioDevice;
using platform::AudioIOBuffer;
using platform::AudioIOProcID;

// Leaves the backend choice to the device for one test.
class NoForcedBackend {
 public:
  NoForcedBackend() {
    if (const char* old = std::getenv("HALVO_AUDIO")) old_ = old;
    unsetenv("HALVO_AUDIO");
  }
  ~NoForcedBackend() {
    if (old_) setenv("HALVO_AUDIO", old_->c_str(), 1);
  }

 private:
  std::optional<std::string> old_;
};

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Puts the server into freewheel (as an export does) for its lifetime, and
// out of it again whatever happens to the test. Both switches are requests to
// the server that wait for the graph's cycle in progress, which may be
// waiting for the engine lock: the main thread lets go of it meanwhile.
class Freewheel {
 public:
  Freewheel() {
    client_ = jack_client_open("halvo-test-freewheel", JackNoStartServer, nullptr);
    if (client_ == nullptr) return;
    const platform::EngineLock::Release released;
    on_ = jack_set_freewheel(client_, 1) == 0;
  }
  ~Freewheel() {
    if (client_ == nullptr) return;
    {
      const platform::EngineLock::Release released;
      if (on_) jack_set_freewheel(client_, 0);
    }
    jack_client_close(client_);
  }
  Freewheel(const Freewheel&) = delete;
  Freewheel& operator=(const Freewheel&) = delete;
  // The server has answered every client's freewheel callback.
  bool On() const { return on_; }

 private:
  jack_client_t* client_ = nullptr;
  bool on_ = false;
};

// Fills one channel of the cycle's buffer with a constant.
void fill(const AudioIOBuffer& io, int channel, float value) {
  for (int i = 0; i < io.frames; ++i) io.data[2 * i + channel] = value;
}

TEST(AudioDeviceJack, TheDefaultDeviceIsTheJackServerWithItsFigures) {
  NoForcedBackend unforced;
  AudioDevice::CloseDefault();
  auto device = AudioDevice::Default();
  EXPECT_EQ(AudioDevice::Default(), device);
  EXPECT_EQ(device->BackendKind(), AudioBackendKind::Jack);
  EXPECT_EQ(device->NominalSampleRate(), 48000.0);
  EXPECT_EQ(device->BufferFrameSize(), 256);
  EXPECT_EQ(device->BufferSizeBytes(), 2048u);
  EXPECT_EQ(device->StreamFormat(), platform::AudioStreamFormat::FloatStereo(48000.0));
  EXPECT_EQ(device->Name().rfind("JACK client ", 0), 0u) << device->Name();
  const auto ports = device->PortNames();
  ASSERT_EQ(ports.size(), 2u);
  EXPECT_TRUE(endsWith(ports[0], ":out_1")) << ports[0];
  EXPECT_TRUE(endsWith(ports[1], ":out_2")) << ports[1];
  AudioDevice::CloseDefault();
  EXPECT_NE(AudioDevice::Default(), device);
  AudioDevice::CloseDefault();
}

TEST(AudioDeviceJack, TwoProcsAreSummedIntoTheOutputPorts) {
  auto device = AudioDevice::Open(AudioBackendKind::Jack);
  ASSERT_EQ(device->BackendKind(), AudioBackendKind::Jack);
  AudioIOProcID quarter = 0, half = 0;
  device->AddIOProc(
      [](const AudioIOBuffer& io) {
        fill(io, 0, 0.25f);
        return 0;
      },
      quarter);
  device->AddIOProc(
      [](const AudioIOBuffer& io) {
        fill(io, 0, 0.5f);
        fill(io, 1, -0.125f);
        return 0;
      },
      half);
  ASSERT_EQ(device->Start(quarter), platform::kAudioNoError);
  ASSERT_EQ(device->Start(half), platform::kAudioNoError);

  const auto ports = device->PortNames();
  JackReader reader(ports);
  ASSERT_TRUE(reader.Ready());
  // Our ports also go to the server's playback ports.
  EXPECT_TRUE(reader.Connected(ports[0], "system:playback_1"));
  EXPECT_TRUE(reader.Connected(ports[1], "system:playback_2"));

  EXPECT_TRUE(runEventLoopUntil([&] { return reader.Left() == 0.75f; })) << reader.Left();
  EXPECT_EQ(reader.Right(), -0.125f);

  ASSERT_EQ(device->Stop(quarter), platform::kAudioNoError);
  EXPECT_TRUE(runEventLoopUntil([&] { return reader.Left() == 0.5f; })) << reader.Left();
  ASSERT_EQ(device->RemoveIOProc(half), platform::kAudioNoError);
  EXPECT_TRUE(runEventLoopUntil([&] { return reader.Left() == 0.0f && reader.Right() == 0.0f; }));
  device->Close();
}

TEST(AudioDeviceJack, ARenderOnTheMainThreadSoundsAndSurvivesABlockedMainThread) {
  auto device = AudioDevice::Open(AudioBackendKind::Jack);
  ASSERT_EQ(device->BackendKind(), AudioBackendKind::Jack);
  std::atomic<bool> renderedOnMain{true};
  AudioIOProcID id = 0;
  device->AddIOProc(
      [&](const AudioIOBuffer& io) {
        return io
            .RenderOnMainThread([&](float* out, int frames) {
              if (!platform::onMainThread()) renderedOnMain.store(false);
              for (int i = 0; i < frames; ++i) out[2 * i] = 0.3f;
              return 0;
            })
            .value;
      },
      id);
  ASSERT_EQ(device->Start(id), platform::kAudioNoError);
  JackReader reader(device->PortNames());
  ASSERT_TRUE(reader.Ready());

  // Sounds while the main loop serves the renders.
  ASSERT_TRUE(runEventLoopUntil([&] { return reader.Left() == 0.3f; })) << reader.Left();
  EXPECT_TRUE(renderedOnMain.load());

  // The main thread blocked for 100 ms: the device keeps cycling, the
  // buffers it could not have go out silent and are counted.
  const uint64_t cyclesBefore = device->Cycles();
  const uint64_t lateBefore = device->LateBuffers();
  const uint64_t silentBefore = reader.SilentLeftCycles();
  std::this_thread::sleep_for(100ms);
  EXPECT_GT(device->Cycles(), cyclesBefore + 5);
  EXPECT_GT(device->LateBuffers(), lateBefore);
  EXPECT_EQ(device->LateBuffers(id), device->LateBuffers());
  EXPECT_GT(reader.SilentLeftCycles(), silentBefore);

  // Served again, it sounds again.
  const uint64_t cyclesAfterBlock = reader.Cycles();
  EXPECT_TRUE(runEventLoopUntil(
      [&] { return reader.Cycles() > cyclesAfterBlock + 10 && reader.Left() == 0.3f; }));

  // Stopping returns, also while a render may be pending on this thread.
  EXPECT_EQ(device->Stop(id), platform::kAudioNoError);
  EXPECT_FALSE(device->IsStarted(id));
  EXPECT_TRUE(runEventLoopUntil([&] { return reader.Left() == 0.0f; }));
  device->Close();
}

TEST(AudioDeviceJack, RendersLeftWithTheCycleRunTogetherOnTheMainThreadAndAreSummed) {
  auto device = AudioDevice::Open(AudioBackendKind::Jack);
  ASSERT_EQ(device->BackendKind(), AudioBackendKind::Jack);
  std::mutex mutex;
  std::string order;  // which renders ran, in order (the first few hundred)
  std::atomic<bool> renderedOnMain{true};
  auto proc = [&](char name, float level) {
    return [&, name, level](const AudioIOBuffer& io) {
      io.RenderWithCycle([&, name, level](float* out, int frames) {
        if (!platform::onMainThread()) renderedOnMain.store(false);
        {
          std::lock_guard lock(mutex);
          if (order.size() < 400) order.push_back(name);
        }
        for (int i = 0; i < frames; ++i) out[2 * i] = level;
        return 0;
      });
      return 0;
    };
  };
  AudioIOProcID a = 0, b = 0;
  ASSERT_EQ(device->AddIOProc(proc('A', 0.25f), a), platform::kAudioNoError);
  ASSERT_EQ(device->AddIOProc(proc('B', 0.5f), b), platform::kAudioNoError);
  ASSERT_EQ(device->Start(a), platform::kAudioNoError);
  ASSERT_EQ(device->Start(b), platform::kAudioNoError);
  JackReader reader(device->PortNames());
  ASSERT_TRUE(reader.Ready());

  // Both renders reach the output, in registration order, on the main thread.
  ASSERT_TRUE(runEventLoopUntil([&] { return reader.Left() == 0.75f; })) << reader.Left();
  EXPECT_TRUE(renderedOnMain.load());
  {
    std::lock_guard lock(mutex);
    const size_t first = order.find('A');
    ASSERT_NE(first, std::string::npos) << order;
    for (size_t i = first; i + 1 < order.size(); i += 2) {
      ASSERT_EQ(order.substr(i, 2), "AB") << order;
    }
  }

  // A blocked main thread costs both procs the same buffers, counted for
  // each of them.
  const uint64_t lateA = device->LateBuffers(a);
  const uint64_t lateB = device->LateBuffers(b);
  const uint64_t late = device->LateBuffers();
  std::this_thread::sleep_for(100ms);
  const uint64_t missedA = device->LateBuffers(a) - lateA;
  EXPECT_GT(missedA, 5u);
  EXPECT_EQ(device->LateBuffers(b) - lateB, missedA);
  EXPECT_EQ(device->LateBuffers() - late, 2 * missedA);

  // Served again, it sounds again; a stop silences only its own proc.
  EXPECT_TRUE(runEventLoopUntil([&] { return reader.Left() == 0.75f; })) << reader.Left();
  EXPECT_EQ(device->Stop(a), platform::kAudioNoError);
  EXPECT_TRUE(runEventLoopUntil([&] { return reader.Left() == 0.5f; })) << reader.Left();
  device->Close();
}

TEST(AudioDeviceJack, AMainThreadThatHoldsTheEngineLockCostsSilentBuffersAndTheDeviceCyclesOn) {
  platform::ApplicationBase app;  // the main thread now holds the engine lock
  ConstantProcOnJack rig;
  ASSERT_TRUE(rig.Sounds()) << rig.reader.Left();
  AudioDevice* const device = rig.device.get();
  JackReader& reader = rig.reader;

  // A second (about 190 periods) without letting go: every one of those
  // buffers is late, and the device goes on cycling meanwhile.
  const uint64_t lateBefore = device->LateBuffers();
  std::this_thread::sleep_for(1s);
  EXPECT_GT(device->LateBuffers(), lateBefore + 100);
  const uint64_t cyclesAfterBlock = reader.Cycles();
  EXPECT_TRUE(runEventLoopUntil(
      [&] { return reader.Cycles() > cyclesAfterBlock + 10 && reader.Left() == 0.3f; }));
  EXPECT_EQ(device->Stop(rig.id), platform::kAudioNoError);
  device->Close();
}

TEST(AudioDeviceJack, WhileTheServerFreewheelsTheRenderWaitsForTheEngineLockAndLeavesNoHole) {
  platform::ApplicationBase app;  // the main thread now holds the engine lock
  ConstantProcOnJack rig;         // closed once the server runs in real time again (see below)
  ASSERT_TRUE(rig.Sounds()) << rig.reader.Left();
  AudioDevice* const device = rig.device.get();
  JackReader& reader = rig.reader;

  const Freewheel freewheel;
  ASSERT_TRUE(freewheel.On());
  // Cycles now follow one another as fast as the graph allows: the reader
  // counts them, whatever the time they take.
  const uint64_t cyclesAtSwitch = reader.Cycles();
  ASSERT_TRUE(runEventLoopUntil([&] { return reader.Cycles() > cyclesAtSwitch + 1000; }));
  const uint64_t silentBefore = reader.SilentLeftCycles();
  const uint64_t lateBefore = device->LateBuffers();

  // A second without letting go: the graph waits for the render, and then
  // goes on where it stopped.
  const uint64_t cyclesBeforeBlock = reader.Cycles();
  std::this_thread::sleep_for(1s);
  EXPECT_LE(reader.Cycles(), cyclesBeforeBlock + 1) << "the export ran on without the render";
  const uint64_t cyclesAfterBlock = reader.Cycles();
  ASSERT_TRUE(runEventLoopUntil([&] { return reader.Cycles() > cyclesAfterBlock + 2000; }));
  EXPECT_EQ(reader.SilentLeftCycles(), silentBefore) << "a hole in the export";
  EXPECT_EQ(device->LateBuffers(), lateBefore);

  // A render that waits without a deadline still gives up when its proc
  // stops, also from a thread that does not hold the lock. (The device is
  // closed once the server runs in real time again: a JACK client that
  // leaves the graph while it freewheels takes seconds to close.)
  std::this_thread::sleep_for(50ms);
  std::thread stopper([&] { EXPECT_EQ(device->Stop(rig.id), platform::kAudioNoError); });
  stopper.join();
  EXPECT_FALSE(device->IsStarted(rig.id));
  EXPECT_EQ(device->LateBuffers(), lateBefore);
}

}  // namespace
