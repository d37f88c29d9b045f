// What a main thread that holds the engine lock costs the JACK graph: the
// audio device of this process with one proc that renders through the
// engine lock as the voices do, on a JACK server with the dummy driver
// (48000 Hz, 256 frames; its own unless JACK_DEFAULT_SERVER names one that
// answers), under an application object. In turn, the main thread holds the
// lock for a second without letting go, then sits parked in its event loop
// for a second. While it holds the lock every buffer of the device is late
// and silent by design: the cycle stops waiting for the lock half-way through
// its period. What must not happen is that the cycle overruns its period: the
// server's xruns in a held second should stay what the machine costs anyway,
// as in the parked seconds. Target: at most 3 xruns in any held second (they
// are counted until 300 ms after it, as the server reports them a little
// late); the exit status is 3 when a held second exceeds it.
//
//   bench_lock_hold [rounds=10] [--busy]
//
// --busy runs a busy loop on every core throughout.
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "BusyLoops.h"
#include "JackDummyServer.h"
#include "platform/ApplicationBase.h"
#include "platform/AudioDevice.h"
#include "platform/EngineLock.h"
#include "tests/jack/ConstantProcOnJack.h"
#include "tests/jack/JackXrunCounter.h"

namespace {

using namespace std::chrono_literals;

constexpr int kTargetXrunsPerHeldSecond = 3;
constexpr auto kReportDelay = 300ms;  // the server reports an xrun a little late

struct Options {
  int rounds = 10;
  bool busy = false;
};

Options Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--busy") == 0) {
      options.busy = true;
    } else if (const int rounds = std::atoi(argv[i]); rounds > 0) {
      options.rounds = rounds;
    }
  }
  return options;
}

int Run(const Options& options) {
  bench::JackDummyServer server;
  if (!server.Ready()) {
    std::printf("no JACK server\n");
    return 1;
  }
  platform::ApplicationBase app;  // the main thread now holds the engine lock
  // Until the main thread has first parked, renders go to it as posted calls.
  if (!audio_test::runEventLoopUntil(
          [] { return platform::EngineLock::Instance().RendersOnCaller(); }, 5s)) {
    std::printf("the main thread was never seen parked (no glib?)\n");
    return 1;
  }
  audio_test::ConstantProcOnJack rig;
  audio_test::JackXrunCounter xruns;
  if (!rig.Sounds() || !xruns.Ready()) {
    std::printf("the device does not sound on the server\n");
    return 1;
  }
  platform::AudioDevice& device = *rig.device;
  std::optional<bench::BusyLoops> busy;
  if (options.busy) busy.emplace();

  std::printf("server %s (%s), 48000 Hz, 256 frames; busy loops: %zu\n", server.Name().c_str(),
              server.Own() ? "own" : "given", busy ? busy->Count() : std::size_t{0});
  std::printf("%5s  %10s %10s %6s  %13s\n", "round", "held: late", "of cycles", "xruns",
              "parked: xruns");
  // Clients joining the graph may cost xruns of their own, reported later.
  audio_test::runEventLoopFor(kReportDelay);
  int heldTotal = 0, heldMost = 0, parkedTotal = 0;
  for (int round = 1; round <= options.rounds; ++round) {
    const int parkedAt = xruns.Count();
    audio_test::runEventLoopFor(1s);
    const int parked = xruns.Count() - parkedAt;

    const int heldAt = xruns.Count();
    const uint64_t lateAt = device.LateBuffers();
    const uint64_t cyclesAt = device.Cycles();
    std::this_thread::sleep_for(1s);
    const uint64_t late = device.LateBuffers() - lateAt;
    const uint64_t cycles = device.Cycles() - cyclesAt;
    audio_test::runEventLoopFor(kReportDelay);
    const int held = xruns.Count() - heldAt;

    std::printf("%5d  %10llu %10llu %6d  %13d\n", round, static_cast<unsigned long long>(late),
                static_cast<unsigned long long>(cycles), held, parked);
    std::fflush(stdout);
    heldTotal += held;
    parkedTotal += parked;
    heldMost = std::max(heldMost, held);
  }
  device.Stop(rig.id);
  device.Close();

  const bool met = heldMost <= kTargetXrunsPerHeldSecond;
  std::printf("held seconds: %d, xruns %d (at most %d in one); parked seconds: %d, xruns %d\n",
              options.rounds, heldTotal, heldMost, options.rounds, parkedTotal);
  std::printf("target: at most %d xruns in a held second: %s\n", kTargetXrunsPerHeldSecond,
              met ? "met" : "MISSED");
  return met ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  QApplication qt(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  return Run(options);
}
