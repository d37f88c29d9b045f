// The audio device over the null clock: its figures and format, its procs
// called in real time in registration order into their own zeroed buffers,
// start/stop/remove semantics, and a stop that cannot deadlock with a proc
// waiting for the main thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AudioTestLoop.h"
#include "platform/AlsaAudioBackend.h"
#include "platform/ApplicationBase.h"
#include "platform/AudioDevice.h"
#include "platform/NullAudioBackend.h"
#include "platform/SystemLog.h"

namespace {

using namespace std::chrono_literals;
using platform::AudioBackendKind;
using platform::AudioDevice;
using platform::AudioIOBuffer;
using platform::AudioIOProcID;

// Sets HALVO_AUDIO for one test and puts the old value back.
class ScopedAudioChoice {
 public:
  explicit ScopedAudioChoice(const char* value) {
    if (const char* old = std::getenv("HALVO_AUDIO")) old_ = old;
    setenv("HALVO_AUDIO", value, 1);
  }
  ~ScopedAudioChoice() {
    if (old_) {
      setenv("HALVO_AUDIO", old_->c_str(), 1);
    } else {
      unsetenv("HALVO_AUDIO");
    }
  }

 private:
  std::optional<std::string> old_;
};

bool allZero(const AudioIOBuffer& io) {
  return std::all_of(io.data, io.data + 2 * io.frames, [](float v) { return v == 0.0f; });
}

TEST(AudioNullDevice, NoneGivesTheNullClockWithValidFigures) {
  ScopedAudioChoice none("none");
  auto device = AudioDevice::Open();
  EXPECT_EQ(device->BackendKind(), AudioBackendKind::None);
  EXPECT_NE(device->ID(), 0u);
  EXPECT_EQ(device->NominalSampleRate(), 44100.0);
  EXPECT_EQ(device->BufferFrameSize(), 512);
  EXPECT_EQ(device->BufferSizeBytes(), 4096u);
  const platform::AudioStreamFormat format = device->StreamFormat();
  EXPECT_TRUE(format.IsFloatStereo());
  EXPECT_EQ(format, platform::AudioStreamFormat::FloatStereo(44100.0));
  EXPECT_EQ(format.mFormatID, 1819304813u);  // "lpcm"
  EXPECT_EQ(format.mFormatFlags, 9u);
  // The frame count the voices derive: bytes per buffer over bytes per packet.
  EXPECT_EQ(device->BufferSizeBytes() / format.mBytesPerPacket, 512u);
  EXPECT_TRUE(device->PortNames().empty());
}

// A device of the caller's choosing becomes the default one; the default it
// replaces is closed, and the next default after a close is a new one. All
// under an application object, as the voices open the default device: the
// main thread holds the engine lock, which opening lets go of and takes back.
TEST(AudioNullDevice, ADeviceOfOnesOwnCanBeTheDefault) {
  ScopedAudioChoice none("none");
  platform::ApplicationBase app;
  AudioDevice::CloseDefault();
  const auto before = AudioDevice::Default();
  const auto mine =
      AudioDevice::OpenWith(std::make_unique<platform::NullAudioBackend>(48000.0, 256));
  AudioDevice::SetDefault(mine);
  EXPECT_EQ(AudioDevice::Default(), mine);
  EXPECT_EQ(AudioDevice::Default()->NominalSampleRate(), 48000.0);
  platform::AudioDeviceIOProc proc = [](const AudioIOBuffer&) { return 0; };
  platform::AudioIOProcID id = 0;
  EXPECT_EQ(before->AddIOProc(proc, id), platform::kAudioBadDeviceError);  // closed
  AudioDevice::CloseDefault();
  const auto after = AudioDevice::Default();
  EXPECT_NE(after, mine);
  EXPECT_EQ(after->NominalSampleRate(), 44100.0);
  AudioDevice::CloseDefault();
}

TEST(AudioNullDevice, CallsItsProcsInRealTime) {
  ScopedAudioChoice none("none");
  auto device = AudioDevice::Open();
  std::atomic<int> calls{0};
  std::atomic<bool> wellFormed{true};
  AudioIOProcID id = 0;
  ASSERT_EQ(device->AddIOProc(
                [&](const AudioIOBuffer& io) {
                  if (io.frames != 512 || io.sampleRate != 44100.0 || !allZero(io)) {
                    wellFormed.store(false);
                  }
                  ++calls;
                  return 0;
                },
                id),
            platform::kAudioNoError);
  const auto begin = std::chrono::steady_clock::now();
  ASSERT_EQ(device->Start(id), platform::kAudioNoError);
  audio_test::runEventLoopFor(300ms);
  ASSERT_EQ(device->Stop(id), platform::kAudioNoError);
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

  // Clocked by real time: it runs, and never faster than one buffer period
  // per call (a few calls of slack for the first cycle and the stop).
  const double periods = elapsed / (512.0 / 44100.0);
  EXPECT_GE(calls.load(), 1);
  EXPECT_LE(calls.load(), periods + 3);
  EXPECT_TRUE(wellFormed.load());
  EXPECT_GE(device->Cycles(), static_cast<uint64_t>(calls.load()));
}

TEST(AudioNullDevice, ProcsRunInRegistrationOrderEachInItsOwnZeroedBuffer) {
  auto device = AudioDevice::OpenWith(std::make_unique<platform::NullAudioBackend>(48000.0, 64));
  std::mutex mutex;
  std::vector<char> calls;
  std::atomic<bool> dirtyBuffer{false};
  auto proc = [&](char name) {
    return [&, name](const AudioIOBuffer& io) {
      if (!allZero(io)) dirtyBuffer.store(true);
      std::fill(io.data, io.data + 2 * io.frames, 1.0f);
      std::lock_guard lock(mutex);
      calls.push_back(name);
      return 0;
    };
  };
  // Whole cycles seen since the last clear, as strings ("ABC").
  auto cycles = [&] {
    std::lock_guard lock(mutex);
    return std::string(calls.begin(), calls.end());
  };
  auto clear = [&] {
    std::lock_guard lock(mutex);
    calls.clear();
  };

  AudioIOProcID a = 0, b = 0, c = 0, d = 0;
  ASSERT_EQ(device->AddIOProc(proc('A'), a), platform::kAudioNoError);
  ASSERT_EQ(device->AddIOProc(proc('B'), b), platform::kAudioNoError);
  ASSERT_EQ(device->AddIOProc(proc('C'), c), platform::kAudioNoError);
  // Started in another order than registered.
  device->Start(c);
  device->Start(a);
  device->Start(b);
  device->Stop(a);
  device->Stop(b);
  device->Stop(c);
  clear();
  device->Start(c);
  device->Start(b);
  device->Start(a);
  // Remove the first and register a fourth: it comes last.
  audio_test::runEventLoopFor(30ms);
  device->RemoveIOProc(a);
  ASSERT_EQ(device->AddIOProc(proc('D'), d), platform::kAudioNoError);
  device->Start(d);
  audio_test::runEventLoopFor(30ms);
  device->Close();

  const std::string seen = cycles();
  // Each cycle after all three started is "ABC"; after the change, "BCD".
  const size_t firstFull = seen.find("ABC");
  ASSERT_NE(firstFull, std::string::npos) << seen;
  const size_t change = seen.find("BCD");
  ASSERT_NE(change, std::string::npos) << seen;
  for (size_t i = seen.find('A'); i != std::string::npos; i = seen.find('A', i + 1)) {
    EXPECT_EQ(seen.substr(i, 3), "ABC") << seen;
  }
  EXPECT_EQ(seen.find('A', change), std::string::npos) << "a removed proc was called: " << seen;
  EXPECT_FALSE(dirtyBuffer.load());
}

TEST(AudioNullDevice, AStoppedProcIsNeverCalledAgain) {
  auto device = AudioDevice::OpenWith(std::make_unique<platform::NullAudioBackend>(48000.0, 32));
  std::atomic<int> calls{0};
  AudioIOProcID id = 0;
  device->AddIOProc(
      [&](const AudioIOBuffer&) {
        ++calls;
        return 0;
      },
      id);
  device->Start(id);
  ASSERT_TRUE(audio_test::runEventLoopUntil([&] { return calls.load() > 3; }));
  ASSERT_EQ(device->Stop(id), platform::kAudioNoError);
  EXPECT_FALSE(device->IsStarted(id));
  const int atStop = calls.load();
  audio_test::runEventLoopFor(30ms);
  EXPECT_EQ(calls.load(), atStop);
  // Started again, it runs again; removed, its id is gone.
  device->Start(id);
  ASSERT_TRUE(audio_test::runEventLoopUntil([&] { return calls.load() > atStop; }));
  EXPECT_EQ(device->RemoveIOProc(id), platform::kAudioNoError);
  EXPECT_EQ(device->Start(id), platform::kAudioIllegalOperationError);
}

TEST(AudioNullDevice, CallsWithUnknownIdsOrOnAClosedDeviceFail) {
  auto device = AudioDevice::OpenWith(std::make_unique<platform::NullAudioBackend>());
  struct Case {
    AudioIOProcID id;
    int32_t expected;
  };
  for (const Case& c : {Case{0, platform::kAudioIllegalOperationError},
                        Case{12345, platform::kAudioIllegalOperationError}}) {
    EXPECT_EQ(device->Start(c.id), c.expected) << c.id;
    EXPECT_EQ(device->Stop(c.id), c.expected) << c.id;
    EXPECT_EQ(device->RemoveIOProc(c.id), c.expected) << c.id;
  }
  AudioIOProcID id = 0;
  EXPECT_EQ(device->AddIOProc(nullptr, id), platform::kAudioIllegalOperationError);
  ASSERT_EQ(device->AddIOProc([](const AudioIOBuffer&) { return 0; }, id), platform::kAudioNoError);
  device->Close();
  EXPECT_EQ(device->Start(id), platform::kAudioBadDeviceError);
  EXPECT_EQ(device->AddIOProc([](const AudioIOBuffer&) { return 0; }, id),
            platform::kAudioBadDeviceError);
  // The figures stay valid after closing.
  EXPECT_EQ(device->NominalSampleRate(), 44100.0);
  EXPECT_EQ(device->BufferFrameSize(), 512);
}

TEST(AudioNullDevice, StoppingWhileTheProcWaitsForTheMainThreadReturns) {
  // A clock so slow that one period (4096 frames at 1000 Hz, about 4 s)
  // outlasts the test: only the stop's cancel can end the wait.
  auto device = AudioDevice::OpenWith(std::make_unique<platform::NullAudioBackend>(1000.0, 4096));
  std::atomic<bool> waiting{false};
  std::atomic<int> renders{0};
  std::atomic<int> outcome{-1};
  AudioIOProcID id = 0;
  device->AddIOProc(
      [&](const AudioIOBuffer& io) {
        waiting.store(true);
        waiting.notify_all();
        const platform::RemoteCallResult r = io.RenderOnMainThread([&](float*, int) {
          ++renders;
          return 0;
        });
        outcome.store(static_cast<int>(r.outcome));
        return r.value;
      },
      id);
  device->Start(id);
  // The main thread does not serve its loop: it waits for the proc to be in
  // its remote call and then stops it.
  waiting.wait(false);
  EXPECT_EQ(device->Stop(id), platform::kAudioNoError);
  EXPECT_EQ(outcome.load(), static_cast<int>(platform::RemoteCallOutcome::Cancelled));
  EXPECT_EQ(device->LateBuffers(), 0u);
  // The render posted before the stop finds its waiter gone and does not run.
  audio_test::runEventLoopFor(30ms);
  EXPECT_EQ(renders.load(), 0);
  device->Close();
}

TEST(AudioNullDevice, StoppingWhileTheCyclesJointRenderWaitsReturns) {
  // As above, for a render left with the cycle: the proc itself has
  // returned, and the cycle waits on its behalf — for the main thread to
  // serve a posted call, or, with an application object, for the engine
  // lock that the main thread holds. The period (about 4 s) outlasts the
  // patience below, and half of it (the wait for the lock) too.
  for (const bool withApplication : {false, true}) {
    SCOPED_TRACE(withApplication ? "with an application object" : "without one");
    std::optional<platform::ApplicationBase> application;
    if (withApplication) {
      application.emplace();
      audio_test::runEventLoopFor(20ms);  // the main thread is seen parked
    }
    auto device = AudioDevice::OpenWith(std::make_unique<platform::NullAudioBackend>(1000.0, 4096));
    std::atomic<bool> called{false};
    std::atomic<int> renders{0};
    AudioIOProcID id = 0;
    device->AddIOProc(
        [&](const AudioIOBuffer& io) {
          io.RenderWithCycle([&](float*, int) {
            ++renders;
            return 0;
          });
          called.store(true);
          called.notify_all();
          return 0;
        },
        id);
    device->Start(id);
    called.wait(false);
    std::this_thread::sleep_for(20ms);  // the cycle is in its wait by now
    const auto begun = std::chrono::steady_clock::now();
    EXPECT_EQ(device->Stop(id), platform::kAudioNoError);
    EXPECT_LT(std::chrono::steady_clock::now() - begun, 1s);
    EXPECT_EQ(device->LateBuffers(), 0u);
    audio_test::runEventLoopFor(30ms);
    EXPECT_EQ(renders.load(), 0);
    device->Close();
  }

  // Started again, the same proc renders again: the stop's cancel lasted
  // only as long as the stop.
  auto fast = AudioDevice::OpenWith(std::make_unique<platform::NullAudioBackend>(48000.0, 64));
  AudioIOProcID first = 0, second = 0;
  std::atomic<int> firstRenders{0}, secondRenders{0};
  auto counting = [](std::atomic<int>& count) {
    return [&count](const AudioIOBuffer& io) {
      io.RenderWithCycle([&count](float*, int) {
        ++count;
        return 0;
      });
      return 0;
    };
  };
  fast->AddIOProc(counting(firstRenders), first);
  fast->AddIOProc(counting(secondRenders), second);
  fast->Start(first);
  fast->Start(second);
  ASSERT_TRUE(audio_test::runEventLoopUntil([&] { return secondRenders.load() > 3; }));
  fast->Stop(first);
  const int before = secondRenders.load();
  EXPECT_TRUE(audio_test::runEventLoopUntil([&] { return secondRenders.load() > before + 3; }));
  fast->Start(first);
  const int firstBefore = firstRenders.load();
  EXPECT_TRUE(audio_test::runEventLoopUntil([&] { return firstRenders.load() > firstBefore + 3; }));
  fast->Close();
}

TEST(AudioNullDevice, AProcThatThrowsIsDroppedAndLoggedOnce) {
  platform::LogCapture log;
  auto device = AudioDevice::OpenWith(std::make_unique<platform::NullAudioBackend>(48000.0, 32));
  std::atomic<int> calls{0};
  AudioIOProcID id = 0;
  device->AddIOProc(
      [&](const AudioIOBuffer&) -> int32_t {
        ++calls;
        throw std::runtime_error("proc fault");
      },
      id);
  device->Start(id);
  ASSERT_TRUE(audio_test::runEventLoopUntil([&] { return calls.load() > 3; }));
  device->Close();
  const auto lines = log.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "Audio device: an I/O proc raised an exception; its buffer is dropped"),
            1);
}

TEST(AudioNullDevice, AlsaFallsBackToTheNullClockWhenNoDeviceOpens) {
  if (platform::AlsaAudioBackend::Open()) {
    GTEST_SKIP() << "an ALSA \"default\" device opens here; no fallback to see";
  }
  ScopedAudioChoice alsa("alsa");
  platform::LogCapture log;
  auto device = AudioDevice::Open();
  EXPECT_EQ(device->BackendKind(), AudioBackendKind::None);
  EXPECT_EQ(device->NominalSampleRate(), 44100.0);
  EXPECT_EQ(device->BufferFrameSize(), 512);
  const auto lines = log.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "No JACK server answers and no ALSA PCM \"default\" can be opened: no sound"),
            lines.end());
}

}  // namespace
