// The program's JACK clients when the server does not run a client just
// opened (libjack's stale wake-up slot, made here on purpose): nothing
// outside the program can connect to a client before the server has run
// it, so what another program connects as soon as the ports appear holds;
// and a client the server never runs is not kept, so the server's other
// clients run on.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "JackClientOpeningHooks.h"
#include "JackMidiPeer.h"
#include "JackRecorder.h"
#include "MidiJackFixture.h"
#include "PrivateJackServer.h"
#include "platform/JackAudioBackend.h"
#include "platform/JackCycleCount.h"
#include "platform/JackMidiBackend.h"

namespace {

using namespace std::chrono_literals;
using audio_test::EnvironmentValue;
using audio_test::JackRecorder;
using audio_test::PrivateJackServer;
using audio_test::StarveClientOpenings;

constexpr float kLevel = 0.25f;

// What the audio client plays: a constant level on both channels.
class ConstantLevel final : public platform::AudioBackend::Cycle {
 public:
  void Render(float* out, int frames) noexcept override {
    for (int i = 0; i < 2 * frames; ++i) out[i] = kLevel;
  }
};

class NoMidiReceiver final : public platform::MidiBackend::Receiver {
 public:
  void ListArrived(int32_t, const std::optional<platform::MidiEndpointInfo>&,
                   platform::MidiPacketList) override {}
  void SetupChanged(platform::MidiSetupNotice) override {}
};

template <class Condition>
bool waitUntil(Condition condition, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// A JACK server of the test's own: on the old code a client never run
// stalls it for good.
class JackClientOpening : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server_.Answers()); }
  void TearDown() override {
    server_.Stop();
    std::remove(log_.c_str());
  }

  const std::string name_ = "halvo-opening-" + std::to_string(getpid());
  // What the server prints of the stalled cycles goes here, not into the
  // test's output.
  const std::string log_ = testing::TempDir() + name_ + ".log";
  EnvironmentValue noReservation_{"JACK_NO_AUDIO_RESERVATION", "1"};
  PrivateJackServer server_{name_, log_};
  EnvironmentValue onIt_{"JACK_DEFAULT_SERVER", name_.c_str()};
};

TEST_F(JackClientOpening, AConnectionMadeAsSoonAsTheOutputAppearsHoldsWhenTheClientIsOpenedAgain) {
  // The first audio client is never run, as with libjack's stale slot.
  StarveClientOpenings starve("HalvoCorvent", 1);
  // A patchbay that connects a recorder to the program's left output the
  // moment the server lets it.
  JackRecorder recorder("HalvoCorvent:out_1", 48000);
  std::atomic<bool> stop{false};
  std::thread patchbay([&] {
    while (!stop.load() && !recorder.Connect()) std::this_thread::sleep_for(1ms);
  });
  std::unique_ptr<platform::JackAudioBackend> backend = platform::JackAudioBackend::Open();
  ConstantLevel level;
  const bool started = backend != nullptr && backend->Start(level);
  EXPECT_TRUE(waitUntil([&] { return recorder.Ready(); }, 5s));
  stop.store(true);
  patchbay.join();
  ASSERT_TRUE(started);
  EXPECT_EQ(starve.Starved(), 1) << "the client was not opened again";

  // The connection holds, and the sound comes through it.
  recorder.Arm(4800);
  ASSERT_TRUE(waitUntil([&] { return recorder.Full(); }, 5s));
  const std::vector<float> heard = recorder.Samples();
  int atLevel = 0;
  for (float sample : heard) atLevel += sample == kLevel;
  EXPECT_EQ(atLevel, static_cast<int>(heard.size()));
  backend->Stop();
}

// Other programs that follow the program's client, connected to its
// output where it has one: true when one runs half a second of the server's
// cycles in about that time. A server waiting for a client that never
// finishes runs what follows that client only now and then, when its
// time-out passes.
bool recorderRuns(const std::string& source) {
  JackRecorder other(source, 24000);
  other.Arm(24000);
  return waitUntil([&] { return other.Full(); }, 1500ms);
}

bool midiPeerRuns(const std::string& source) {
  audio_test::JackMidiPeer other("halvo-test-follower");
  other.Connect(source, other.In());
  const auto until = std::chrono::steady_clock::now() + 1500ms;
  for (int cycle = 0; cycle < 94; ++cycle) {
    while (!other.Sent()) {
      if (std::chrono::steady_clock::now() >= until) return false;
      std::this_thread::sleep_for(1ms);
    }
    other.Send({});  // an empty batch, written at the next cycle
  }
  return true;
}

TEST_F(JackClientOpening, AClientNeverRunIsNotKeptAndTheServersOtherClientsRunOn) {
  struct Row {
    const char* client;
    std::function<bool()> open;  // true when the program's client was kept
    std::function<bool()> othersRun;
  };
  std::unique_ptr<platform::JackAudioBackend> audio;
  ConstantLevel level;
  std::shared_ptr<platform::JackMidiBackend> midi;
  NoMidiReceiver receiver;
  const std::vector<Row> rows = {
      {"HalvoCorvent",
       [&] {
         audio = platform::JackAudioBackend::Open();
         return audio != nullptr && audio->Start(level);
       },
       [] { return recorderRuns("HalvoCorvent:out_1"); }},
      {"HalvoCorvent MIDI client",
       [&] {
         midi = std::make_shared<platform::JackMidiBackend>();
         if (midi->Open("HalvoCorvent MIDI client", receiver) != 0) return false;
         // As the program does once its client is open.
         int32_t port = 0;
         midi->CreatePort(platform::MidiPortRole::VirtualSource, "thru", port);
         return true;
       },
       [] { return midiPeerRuns("HalvoCorvent MIDI client:thru"); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.client);
    StarveClientOpenings starve(row.client, platform::kJackClientOpenAttempts);
    EXPECT_FALSE(row.open());
    EXPECT_EQ(starve.Starved(), platform::kJackClientOpenAttempts);
    EXPECT_TRUE(row.othersRun()) << "the server stalls";
    if (audio) audio->Stop();
    audio.reset();
    midi.reset();
  }
}

}  // namespace
