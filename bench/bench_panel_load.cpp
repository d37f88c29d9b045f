// The whole synthesizer under a busy panel: the program's own application
// object, main window and four voices, on a JACK server with the dummy
// driver (48000 Hz, 256 frames; its own unless JACK_DEFAULT_SERVER names one
// that answers), with four notes held from a JACK MIDI keyboard, while the
// panel is driven hard (slider drags, display messages, program changes,
// pop-up menus answered through the seam) and the keyboard plays
// controllers at a high rate. Prints the buffers the audio device counted
// late, the device cycles, and the CPU seconds per second of the process
// and of its main thread.
//
//   bench_panel_load [seconds=60] [--idle | --notes | --flood]
//                    [--seed N] [--minutes M]
//
// --idle: no gestures, no controllers, no notes: the program as it sits.
// --notes: the four notes only.
// --flood: instead of the controllers, the seeded MIDI flood of the stress
// test (notes, controllers, program changes, pitch bend and the bend range
// at their ends, tuning dumps and octave messages the program accepts,
// other system-exclusive, garbage). Besides the timings it reports what a
// listener would notice: output samples that are not finite, the output
// silent for 100 ms or more while a voice sounded (the flood's own volume
// and level settings can make that right), and whether, after the flood,
// program 0 in equal temperament still plays A4 as it did before it (its
// level, and its strongest component near 440 Hz); and how long the main
// thread was held at most (keys and panel unanswered). The exit status is 3
// when the output went non-finite, A4 did not sound as before, or the main
// thread was held for more than 2 s.
// --seed N: the flood's seed (and the panel's), 20261214 by default, as in
// the stress test; take new ones to look further. Printed before the flood
// starts, with the command that repeats the run.
// --minutes M: run M minutes instead of the given seconds.
//
// The synthesizer runs in a child process that the bench watches, so that a
// crash is reported rather than only suffered: it prints the signal and a
// backtrace with the seed, and the bench exits with status 2, as it does
// when the child hangs (it is then stopped with SIGABRT for its backtrace).
// The same seed repeats the same messages, though not their timing against
// the audio cycles. To debug a crash in gdb: set follow-fork-mode child.
//
// A long search over new seeds (taskset -c N in front keeps two such loops
// on cores of their own):
//   for s in 101 102 103; do
//     bench_panel_load --flood --seed $s --minutes 10 > flood-$s.log 2>&1 || echo "$s: $?"
//   done
// Run it under xvfb-run (QT_QPA_PLATFORM=xcb) for the painting a desktop
// does; offscreen by default.
#include <execinfo.h>
#include <jack/jack.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QPaintEvent>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "InProcessProgram.h"
#include "JackDummyServer.h"
#include "MainThreadStack.h"
#include "app/App.h"
#include "app/FileTypes.h"
#include "app/ProgramEntry.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/AudioDevice.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/ShowUrl.h"
#include "skin/SkinPictures.h"
#include "tests/jack/JackMidiPeer.h"
#include "tests/jack/JackRecorder.h"
#include "tests/jack/MidiFlood.h"
#include "tests/jack/OutputWatch.h"
#include "tests/jack/PanelDriver.h"
#include "tests/jack/SignalAnalysis.h"
#include "tests/platform/AudioTestLoop.h"
#include "voice/CoreAudioModule.h"
#include "voice/Orvane.h"
#include "voice/VoiceObject.h"
#include "voice/VoiceVariables.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Controllers that move the panel's sliders, fields and LEDs or act on the
// engine, but leave the held notes sounding (no all notes off, no mode
// switch).
constexpr uint8_t kControllers[] = {1,  7,   10,  20,  21,  22,  25,  26,  27,  28,  29,  30, 33,
                                    34, 35,  40,  45,  50,  58,  77,  78,  79,  85,  86,  87, 88,
                                    89, 102, 103, 104, 111, 112, 113, 114, 115, 116, 117, 118};
constexpr uint8_t kHeld[] = {60, 64, 67, 71};

struct Options {
  double seconds = 60.0;
  bool idle = false;         // nothing played, nothing driven
  bool notes = false;        // the four notes only
  bool flood = false;        // the stress test's flood instead of the controllers
  uint64_t seed = 20261214;  // the flood's and the panel's, with --flood
  bool valid = true;
};

// What the run ends with, for whoever runs it in a loop.
constexpr int kExitFailedToStart = 1;
constexpr int kExitCrashed = 2;
constexpr int kExitBadOutput = 3;
// A main thread held longer than this leaves keys and panel unanswered long
// enough for anyone to notice; a busy machine never holds it that long.
constexpr double kLongestAnswerable = 2.0;

// Qt's application, timing every event it delivers at the top level (an
// event delivered inside another one counts towards that one): what holds
// the main thread, by event type.
class TimingApplication : public QApplication {
 public:
  using QApplication::QApplication;
  struct Stats {
    uint64_t count = 0;
    double total = 0.0, longest = 0.0;
    uint64_t overPeriod = 0;
  };
  bool notify(QObject* receiver, QEvent* event) override {
    if (measuring && event->type() == QEvent::Paint) {
      // Timed by itself: the main thread answers the audio between two
      // widgets' paint events, so the longest single one is what counts.
      if (firstPaintBegun_ < updateBegun_) firstPaintBegun_ = std::chrono::steady_clock::now();
      Paints& paints = paintsByClass[typeid(*receiver).name()];
      ++paints.count;
      paints.rows += static_cast<const QPaintEvent*>(event)->region().boundingRect().height();
      const auto begun = std::chrono::steady_clock::now();
      ++depth_;
      const bool result = QApplication::notify(receiver, event);
      --depth_;
      const double took =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
      paints.total += took;
      paints.longest = std::max(paints.longest, took);
      lastPaintEnd_ = std::chrono::steady_clock::now();
      return result;
    }
    if (!measuring || depth_ > 0) {
      ++depth_;
      const bool result = QApplication::notify(receiver, event);
      --depth_;
      return result;
    }
    const int type = event->type();
    const auto begun = std::chrono::steady_clock::now();
    updateBegun_ = begun;
    ++depth_;
    const bool result = QApplication::notify(receiver, event);
    --depth_;
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    if (type == QEvent::UpdateRequest && firstPaintBegun_ > begun) {
      const double head = std::chrono::duration<double>(firstPaintBegun_ - begun).count();
      heads.longest = std::max(heads.longest, head);
      heads.total += head;
      ++heads.count;
      heads.overPeriod += head > period / 2;
    }
    if (type == QEvent::UpdateRequest && lastPaintEnd_ > begun) {
      // What follows the last widget's paint: putting the picture on the
      // screen, which no render can interrupt.
      const double tail =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - lastPaintEnd_).count();
      flushes.longest = std::max(flushes.longest, tail);
      flushes.total += tail;
      ++flushes.count;
      flushes.overPeriod += tail > period / 2;
    }
    Stats& stats = byType[type];
    ++stats.count;
    stats.total += took;
    stats.longest = std::max(stats.longest, took);
    stats.overPeriod += took > period;
    return result;
  }
  bool measuring = false;
  double period = 0.0;
  std::map<int, Stats> byType;
  Stats flushes, heads;
  struct Paints {
    uint64_t count = 0, rows = 0;
    double total = 0.0, longest = 0.0;
  };
  std::map<std::string, Paints> paintsByClass;

 private:
  int depth_ = 0;
  std::chrono::steady_clock::time_point lastPaintEnd_, updateBegun_, firstPaintBegun_;
};

// A number that is all there is of its text.
template <typename T>
bool ParseNumber(const char* text, T& value) {
  char* end = nullptr;
  errno = 0;
  if constexpr (std::is_floating_point_v<T>) {
    value = static_cast<T>(std::strtod(text, &end));
  } else {
    value = static_cast<T>(std::strtoull(text, &end, 10));
  }
  return errno == 0 && end != text && *end == '\0';
}

Options Parse(int argc, char** argv) {
  Options options;
  double minutes = 0.0;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--idle") == 0) {
      options.idle = true;
    } else if (std::strcmp(argv[i], "--notes") == 0) {
      options.notes = true;
    } else if (std::strcmp(argv[i], "--flood") == 0) {
      options.flood = true;
    } else if (std::strcmp(argv[i], "--seed") == 0) {
      options.valid = options.valid && hasValue && argv[i + 1][0] != '-' &&
                      ParseNumber(argv[i + 1], options.seed);
      ++i;
    } else if (std::strcmp(argv[i], "--minutes") == 0) {
      options.valid =
          options.valid && hasValue && ParseNumber(argv[i + 1], minutes) && minutes > 0.0;
      ++i;
    } else if (!ParseNumber(argv[i], options.seconds)) {
      options.valid = false;
    }
  }
  if (minutes > 0.0) options.seconds = 60.0 * minutes;
  if (options.seconds <= 0.0) options.seconds = 60.0;
  return options;
}

// The line that repeats a flood run.
std::string RepeatCommand(const Options& options) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", options.seconds);
  return "bench_panel_load --flood --seed " + std::to_string(options.seed) + " " + seconds;
}

int Sounding() {
  int n = 0;
  for (int v = 0; v < kVoiceCount; ++v) n += Voice(v).Stage() != StageIdle;
  return n;
}

// While the main thread is held (no beat for 5 s), where it stands, to
// standard error every 5 s, without stopping it: what a run that stalls
// is busy with.
class MainThreadSampler {
 public:
  MainThreadSampler() {
    Beat();
    thread_ = std::jthread([this](const std::stop_token& stop) { Watch(stop); });
  }
  MainThreadSampler(const MainThreadSampler&) = delete;
  MainThreadSampler& operator=(const MainThreadSampler&) = delete;

  void Beat() { lastBeat_.store(Now(), std::memory_order_relaxed); }

 private:
  static constexpr double kHeld = 5.0;
  static constexpr int kMostSamples = 24;

  static double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  void Watch(const std::stop_token& stop) {
    double lastSample = 0.0;
    int samples = 0;
    while (!stop.stop_requested() && samples < kMostSamples) {
      std::this_thread::sleep_for(200ms);
      const double now = Now(), held = now - lastBeat_.load(std::memory_order_relaxed);
      if (held < kHeld || now - lastSample < kHeld) continue;
      lastSample = now;
      ++samples;
      std::fprintf(stderr, "main thread held for %.0f s; it stands at:\n", held);
      std::fflush(stderr);
      stack_.Request();
    }
  }

  bench::MainThreadStack stack_;
  std::atomic<double> lastBeat_{0.0};
  std::jthread thread_;
};

// What a listener of a flood would notice, looked at every 100 ms: stretches
// in which the output was all silence while a voice sounded at both ends and
// no buffer was late (a late buffer is silent by design); the moment the
// output first went non-finite; and the main thread held so long that the
// look came late (the keys and the panel go unanswered meanwhile).
class FloodWatch {
 public:
  FloodWatch(const audio_test::OutputWatch& output, const platform::AudioDevice& device)
      : output_(output), device_(device) {}

  void Tick(double elapsed) {
    if (elapsed - lastTick_ > kHeld) {
      ++helds;
      longestHeld = std::max(longestHeld, elapsed - lastTick_);
      if (helds <= 10) {
        std::printf("main thread held %.1f s, until %.1f s; %llu late buffers so far\n",
                    elapsed - lastTick_, elapsed,
                    static_cast<unsigned long long>(device_.LateBuffers()));
        std::fflush(stdout);
      }
    }
    lastTick_ = elapsed;
    const uint64_t cycles = output_.Cycles(), silent = output_.SilentCycles();
    const uint64_t late = device_.LateBuffers();
    const bool sounding = Sounding() > 0;
    const bool allSilent = cycles > cycles_ && silent - silent_ == cycles - cycles_;
    if (sounded_ && sounding && allSilent && late == late_) {
      ++windows;
      run_ += kWindow;
      longest = std::max(longest, run_);
    } else {
      run_ = 0.0;
    }
    if (firstNonFinite < 0.0 && output_.NonFiniteSamples() > 0) {
      firstNonFinite = elapsed;
      std::printf("output not finite at %.1f s\n", elapsed);
      std::fflush(stdout);
    }
    cycles_ = cycles;
    silent_ = silent;
    late_ = late;
    sounded_ = sounding;
  }

  static constexpr double kWindow = 0.1;
  static constexpr double kHeld = 1.0;
  uint64_t windows = 0;
  double longest = 0.0;
  double firstNonFinite = -1.0;
  uint64_t helds = 0;
  double longestHeld = 0.0;

 private:
  const audio_test::OutputWatch& output_;
  const platform::AudioDevice& device_;
  uint64_t cycles_ = 0, silent_ = 0, late_ = 0;
  bool sounded_ = false;
  double run_ = 0.0;
  double lastTick_ = 0.0;
};

// A4 alone on the current program: whether its take was finite, its level
// and its fundamental.
struct A4Take {
  bool recorded = false;
  bool finite = true;
  double rms = 0.0;
  double pitch = 0.0;  // the strongest component within two semitones of 440 Hz
};

// The frequency of the strongest component within two semitones of 440 Hz,
// to half a hertz: a bank program's fundamental, whatever its harmonics,
// its detuned oscillators or its vibrato do to the zero crossings.
double StrongestNearA4(const std::vector<float>& samples, double rate) {
  double best = 0.0, bestAmplitude = -1.0;
  for (double hz = 392.0; hz <= 494.0; hz += 0.5) {
    const double amplitude = audio_test::Amplitude(samples, hz, rate);
    if (amplitude > bestAmplitude) {
      bestAmplitude = amplitude;
      best = hz;
    }
  }
  return best;
}

bool SendWhenFree(audio_test::JackMidiPeer& keyboard,
                  std::vector<audio_test::JackMidiPeer::Bytes> events) {
  return audio_test::runEventLoopUntil([&] { return keyboard.Sent(); }, 5s) &&
         keyboard.Send(std::move(events));
}

A4Take PlayA4(audio_test::JackMidiPeer& keyboard, audio_test::JackRecorder& recorder) {
  constexpr double kRate = 48000.0;
  A4Take take;
  SendWhenFree(keyboard, {{0x90, 69, 100}});
  audio_test::runEventLoopFor(200ms);
  std::vector<float> samples;
  // A take that a late cycle of the server spoilt is taken again.
  for (int attempt = 0; attempt < 3 && recorder.Ready(); ++attempt) {
    recorder.Arm(static_cast<std::size_t>(0.5 * kRate));
    if (!audio_test::runEventLoopUntil([&] { return recorder.Full(); }, 10s)) break;
    samples = recorder.Samples();
    take.recorded = true;
    take.finite =
        std::all_of(samples.begin(), samples.end(), [](float x) { return std::isfinite(x); });
    if (!take.finite || recorder.Clean()) break;
  }
  SendWhenFree(keyboard, {{0x80, 69, 0}});
  audio_test::runEventLoopUntil([] { return Sounding() == 0; }, 5s);
  if (take.recorded && take.finite) {
    take.rms = audio_test::Rms(samples);
    take.pitch = StrongestNearA4(samples, kRate);
  }
  return take;
}

// After a flood: its last message handled (program 0, which it never
// chooses, chosen after it), the performance controls at rest, equal
// temperament, then A4 alone, as it was played before the flood. Answers
// whether it still sounds, finite, at its pitch and level.
bool PlaysTrueAfterTheFlood(App& a, audio_test::PanelDriver& driver,
                            audio_test::JackMidiPeer& keyboard, audio_test::JackRecorder& recorder,
                            const A4Take& before) {
  if (a.CurrentProgram == 0) driver.Press("PROG_UP_Button");
  if (!SendWhenFree(keyboard, {{0xC0, 0}}) ||
      !audio_test::runEventLoopUntil([&a] { return a.CurrentProgram == 0; }, 30s)) {
    std::printf("after the flood: program 0 was not chosen within 30 s\n");
    return false;
  }
  // Bend centred, wheel and pressure at rest, no global transpose; all
  // notes off.
  SendWhenFree(keyboard,
               {{0xE0, 0x00, 0x40}, {0xB0, 1, 0}, {0xD0, 0}, {0xB0, 32, 64}, {0xB0, 123, 0}});
  if (!audio_test::runEventLoopUntil([] { return Sounding() == 0; }, 5s)) {
    std::printf("after the flood: all notes off left %d voices sounding\n", Sounding());
    return false;
  }
  if (a.CustomTuning) driver.Press("SwapTuning_Button");

  const A4Take after = PlayA4(keyboard, recorder);
  if (!after.recorded) {
    std::printf("after the flood: nothing recorded\n");
    return false;
  }
  // A bank program's level varies from note to note (drift, a free-running
  // LFO), by half at times; a factor of three is no such variation.
  const bool sounds = after.finite && after.rms > before.rms / 3.0 && after.rms > 0.0;
  const bool same = sounds && std::abs(after.pitch - before.pitch) <= 0.01 * before.pitch &&
                    after.rms < 3.0 * before.rms;
  std::printf(
      "A4 on program 0, equal temperament: before the flood RMS %.4f, %.1f Hz; after it %s, RMS "
      "%.4f, %.1f Hz%s\n",
      before.rms, before.pitch,
      !after.finite ? "NOT FINITE"
      : sounds      ? "sounds"
                    : "SILENT",
      after.rms, after.pitch, sounds && !same ? " (CHANGED)" : "");
  return same;
}

int Run(const Options& options, TimingApplication& qt) {
  std::vector<std::string> messages;
  platform::setMessageBoxHook([&messages](const std::string& text) { messages.push_back(text); });
  platform::setFileDialogHook([](platform::FileDialogKind, const platform::FileDialogRequest&) {
    return std::optional<fs::path>();
  });
  platform::setShowUrlHook([](const std::string&) {});

  std::unique_ptr<App> application = bench::LaunchInProcess();
  if (!application) return kExitFailedToStart;
  App& a = *application;
  RivurAvoruWindow& window = *a.RivurAvoru;
  const platform::AudioDevice& device = *CoreAudioModule.Voice0->device;
  std::printf("device: %s, %.0f Hz, %d frames\n", device.Name().c_str(), device.NominalSampleRate(),
              device.BufferFrameSize());

  audio_test::JackMidiPeer keyboard("halvo-bench-keys");
  if (!keyboard.Ready() || !keyboard.Connect(keyboard.Out(), "HalvoCorvent MIDI client:inport")) {
    std::fprintf(stderr, "no MIDI keyboard on the synthesizer's input\n");
    return kExitFailedToStart;
  }
  // A flood's output is listened to; the timings of the other runs are
  // left without an extra client in the server's cycle.
  std::optional<audio_test::OutputWatch> output;
  if (options.flood) output.emplace("HalvoCorvent:out_1", "HalvoCorvent:out_2");
  if (output && !output->Ready()) {
    std::fprintf(stderr, "no listener on the synthesizer's output\n");
    return kExitFailedToStart;
  }
  // The new port makes the synthesizer rebuild its source list (which
  // silences it); let that pass before the notes.
  audio_test::runEventLoopFor(1000ms);
  // What a flood is judged against afterwards: A4 on the program it starts
  // with, program 0, in equal temperament.
  std::optional<audio_test::JackRecorder> recorder;
  A4Take reference;
  if (options.flood) {
    recorder.emplace("HalvoCorvent:out_1", 48000);
    reference = PlayA4(keyboard, *recorder);
    if (!recorder->Ready() || a.CurrentProgram != 0 || a.CustomTuning || !reference.finite ||
        reference.rms <= 0.0) {
      std::fprintf(stderr, "A4 on program 0 could not be measured before the flood\n");
      return kExitFailedToStart;
    }
  }

  std::vector<audio_test::JackMidiPeer::Bytes> pending;
  bool replay = !options.idle;
  std::mt19937_64 random(18);
  uint64_t controllersSent = 0;
  audio_test::MidiFlood flood(options.seed);
  QTimer midi;
  midi.setTimerType(Qt::PreciseTimer);
  QObject::connect(&midi, &QTimer::timeout, [&] {
    if (!keyboard.Sent()) return;
    std::vector<audio_test::JackMidiPeer::Bytes> batch;
    if (replay) {
      for (uint8_t key : kHeld) batch.push_back({0x80, key, 0});
      for (uint8_t key : kHeld) batch.push_back({0x90, key, 100});
      replay = false;
    }
    if (options.flood) {
      for (auto& event : flood.Batch(8)) batch.push_back(std::move(event));
      controllersSent += 8;
    }
    for (int i = 0; i < 4 && !options.idle && !options.notes && !options.flood; ++i) {
      const uint8_t controller = kControllers[random() % std::size(kControllers)];
      batch.push_back({0xB0, controller, static_cast<uint8_t>(random() % 128)});
      ++controllersSent;
    }
    if (!batch.empty()) keyboard.Send(std::move(batch));
  });
  if (!options.idle) midi.start(2);

  audio_test::PanelDriver driver(a, window, options.flood ? options.seed : 2026);
  driver.ProgramChanged = [&replay] { replay = true; };
  QTimer gestures;
  // How long each kind of gesture holds the main thread.
  struct Stats {
    uint64_t count = 0;
    double total = 0.0, longest = 0.0;
    uint64_t overPeriod = 0;
  };
  std::map<std::string, Stats> held;
  bool measuring = false;
  const double period = device.BufferFrameSize() / device.NominalSampleRate();
  QObject::connect(&gestures, &QTimer::timeout, [&] {
    const auto begun = std::chrono::steady_clock::now();
    driver.Step();
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    if (!measuring) return;
    Stats& stats = held[driver.LastGesture()];
    ++stats.count;
    stats.total += took;
    stats.longest = std::max(stats.longest, took);
    stats.overPeriod += took > period;
  });
  if (!options.idle && !options.notes) gestures.start(8);

  // The notes are held; a program whose envelope dies out lets its voices
  // fall idle, and the keys are struck again then.
  QTimer restrike;
  QObject::connect(&restrike, &QTimer::timeout, [&replay] {
    for (int n = 0; n < kVoiceCount; ++n) {
      if (Voice(n).Stage() == StageIdle) replay = true;
    }
  });
  if (!options.idle) restrike.start(100);

  std::optional<FloodWatch> watch;
  if (output) watch.emplace(*output, device);
  std::optional<MainThreadSampler> sampler;
  if (options.flood) sampler.emplace();
  QTimer listen;
  const auto floodBegun = std::chrono::steady_clock::now();
  double reported = 0.0;
  QObject::connect(&listen, &QTimer::timeout, [&] {
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - floodBegun).count();
    sampler->Beat();
    watch->Tick(elapsed);
    // A line a minute, so that the log of a long run shows how far it got.
    if (elapsed - reported >= 60.0) {
      reported = elapsed;
      std::printf("%.0f s: %llu MIDI messages, %llu late buffers\n", elapsed,
                  static_cast<unsigned long long>(controllersSent),
                  static_cast<unsigned long long>(device.LateBuffers()));
      std::fflush(stdout);
    }
  });
  if (options.flood) listen.start(static_cast<int>(FloodWatch::kWindow * 1000.0));

  // Settle: the notes start, the first gestures run.
  audio_test::runEventLoopFor(1000ms);

  measuring = true;
  qt.period = period;
  qt.measuring = true;
  const uint64_t lateBefore = device.LateBuffers();
  const uint64_t cyclesBefore = device.Cycles();
  const double processBefore = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  const double mainBefore = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  const auto wallBefore = std::chrono::steady_clock::now();
  audio_test::runEventLoopFor(
      std::chrono::milliseconds(static_cast<int64_t>(options.seconds * 1000.0)));
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
  const double process = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processBefore;
  const double mainThread = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainBefore;
  const uint64_t late = device.LateBuffers() - lateBefore;
  const uint64_t cycles = device.Cycles() - cyclesBefore;
  qt.measuring = false;
  gestures.stop();
  midi.stop();
  restrike.stop();
  listen.stop();
  sampler.reset();
  const bool playsTrue =
      !options.flood || PlaysTrueAfterTheFlood(a, driver, keyboard, *recorder, reference);

  int sounding = 0;
  for (int n = 0; n < kVoiceCount; ++n) sounding += Voice(n).Stage() != StageIdle;
  const auto& done = driver.Done();
  std::printf("platform: %s, %s, %.1f s\n", qPrintable(QGuiApplication::platformName()),
              options.idle    ? "idle"
              : options.notes ? "four held notes"
              : options.flood ? "four held notes, panel driven, MIDI flood"
                              : "four held notes, panel and controllers driven",
              wall);
  std::printf(
      "gestures: %llu drags, %llu presses, %llu program changes, %llu pop-ups, "
      "%llu messages; %llu MIDI messages\n",
      static_cast<unsigned long long>(done.drags), static_cast<unsigned long long>(done.presses),
      static_cast<unsigned long long>(done.programChanges),
      static_cast<unsigned long long>(done.popUps), static_cast<unsigned long long>(done.messages),
      static_cast<unsigned long long>(controllersSent));
  std::printf("voices sounding at the end: %d\n", sounding);
  for (const auto& [kind, stats] : held) {
    std::printf("  %-13s %6llu, mean %.2f ms, longest %.2f ms, %llu longer than a period\n",
                kind.c_str(), static_cast<unsigned long long>(stats.count),
                stats.count ? 1000.0 * stats.total / static_cast<double>(stats.count) : 0.0,
                1000.0 * stats.longest, static_cast<unsigned long long>(stats.overPeriod));
  }
  std::printf("events (top level), by type:\n");
  for (const auto& [type, stats] : qt.byType) {
    if (stats.total < 0.01 && stats.overPeriod == 0) continue;
    std::printf(
        "  %4d %8llu, %.3f s in all, mean %.3f ms, longest %.2f ms, %llu longer than a "
        "period\n",
        type, static_cast<unsigned long long>(stats.count), stats.total,
        1000.0 * stats.total / static_cast<double>(stats.count), 1000.0 * stats.longest,
        static_cast<unsigned long long>(stats.overPeriod));
  }
  std::printf(
      "after the last paint of a repaint: %llu, %.3f s in all, longest %.2f ms, %llu longer than "
      "half a period\n",
      static_cast<unsigned long long>(qt.flushes.count), qt.flushes.total,
      1000.0 * qt.flushes.longest, static_cast<unsigned long long>(qt.flushes.overPeriod));
  std::printf(
      "before the first paint of a repaint: %llu, %.3f s in all, longest %.2f ms, %llu longer "
      "than half a period\n",
      static_cast<unsigned long long>(qt.heads.count), qt.heads.total, 1000.0 * qt.heads.longest,
      static_cast<unsigned long long>(qt.heads.overPeriod));
  std::printf("paint events, by widget:\n");
  for (const auto& [kind, paints] : qt.paintsByClass) {
    std::printf("  %8llu, %8llu rows, %.3f s in all, longest %.2f ms, %s\n",
                static_cast<unsigned long long>(paints.count),
                static_cast<unsigned long long>(paints.rows), paints.total, 1000.0 * paints.longest,
                kind.c_str());
  }
  // Counted per voice: a late cycle with four voices sounding counts four.
  std::printf("late buffers: %llu (voice buffers) in %llu cycles\n",
              static_cast<unsigned long long>(late), static_cast<unsigned long long>(cycles));
  std::printf("cpu: process %.4f s/s, main thread %.4f s/s\n", process / wall, mainThread / wall);
  for (const std::string& text : messages) std::printf("message box: %s\n", text.c_str());
  bool outputFinite = true;
  bool answered = true;
  if (options.flood) {
    const audio_test::MidiFlood::Counts& sent = flood.Sent();
    std::printf(
        "flood seed %llu: bends to the ends %llu down, %llu up; bend range at an end %llu; "
        "tuning dumps with a good checksum %llu whole, %llu split (%llu with keys left without a "
        "pitch); %llu octave messages for channel 1\n",
        static_cast<unsigned long long>(options.seed),
        static_cast<unsigned long long>(sent.bendsDown),
        static_cast<unsigned long long>(sent.bendsUp),
        static_cast<unsigned long long>(sent.bendRangeEnds),
        static_cast<unsigned long long>(sent.dumps),
        static_cast<unsigned long long>(sent.splitDumps),
        static_cast<unsigned long long>(sent.dumpsWithHoles),
        static_cast<unsigned long long>(sent.octaves));
    outputFinite = output->NonFiniteSamples() == 0;
    std::printf(
        "output: %llu samples not finite%s, peak %.3f; silent while a voice sounded: %llu times "
        "100 ms, longest %.1f s\n",
        static_cast<unsigned long long>(output->NonFiniteSamples()), outputFinite ? "" : " (FAULT)",
        static_cast<double>(output->Peak()), static_cast<unsigned long long>(watch->windows),
        watch->longest);
    answered = watch->longestHeld <= kLongestAnswerable;
    std::printf("main thread held past %.0f s: %llu times, longest %.1f s%s\n", FloodWatch::kHeld,
                static_cast<unsigned long long>(watch->helds), watch->longestHeld,
                answered ? "" : " (FAULT)");
    std::printf("flood %s: %s\n", playsTrue && outputFinite && answered ? "passed" : "FAILED",
                RepeatCommand(options).c_str());
  }

  a.Quit(0);
  CoreAudioModule.Release();
  platform::AudioDevice::CloseDefault();
  ReleaseFingerPointer();
  platform::setMessageBoxHook({});
  platform::setFileDialogHook({});
  platform::setShowUrlHook({});
  return playsTrue && outputFinite && answered ? 0 : kExitBadOutput;
}

// Set before the synthesizer starts: what a crash prints, from the signal
// handler (which may only write what is ready).
char crashLine[160];

void ReportCrash(int signal) {
  const ssize_t ignored = ::write(STDERR_FILENO, crashLine, std::strlen(crashLine));
  (void)ignored;
  void* frames[64];
  ::backtrace_symbols_fd(frames, ::backtrace(frames, 64), STDERR_FILENO);
  // The default action now: the watching parent sees the signal.
  ::raise(signal);
}

void CatchCrashes(const Options& options) {
  std::snprintf(crashLine, sizeof crashLine, "crash in the run of seed %llu; backtrace:\n",
                static_cast<unsigned long long>(options.seed));
  void* frames[1];
  ::backtrace(frames, 1);  // loads what backtrace needs now, not in the handler
  struct sigaction action {};
  action.sa_handler = &ReportCrash;
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
    ::sigaction(signal, &action, nullptr);
}

// The synthesizer's run, in this process; the JACK server stays the
// parent's.
[[noreturn]] void RunChild(const Options& options, int argc, char** argv) {
  CatchCrashes(options);
  int result = 0;
  {
    TimingApplication qt(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    result = Run(options, qt);
  }
  std::fflush(nullptr);
  ::_exit(result);
}

// Waits for the run; a run that outlasts its length by far is taken for
// hung and stopped with SIGABRT, which prints where it stood.
int WatchChild(pid_t child, const Options& options) {
  const auto begun = std::chrono::steady_clock::now();
  const auto limit = std::chrono::duration<double>(options.seconds * 1.5 + 180.0);
  bool hung = false;
  int status = 0;
  pid_t ended = 0;
  while ((ended = ::waitpid(child, &status, WNOHANG)) == 0) {
    const auto now = std::chrono::steady_clock::now();
    if (!hung && now - begun > limit) {
      hung = true;
      std::printf("HUNG: no end after %.0f s; stopping it\n", limit.count());
      std::fflush(stdout);
      ::kill(child, SIGABRT);
    } else if (hung && now - begun > limit + 30s) {
      ::kill(child, SIGKILL);  // its backtrace did not come either
    }
    std::this_thread::sleep_for(200ms);
  }
  if (ended < 0) {
    std::perror("waitpid");
    return kExitFailedToStart;
  }
  const double lasted =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
  if (hung) {
    std::printf("HUNG: stopped after %.1f s, seed %llu; repeat: %s\n", lasted,
                static_cast<unsigned long long>(options.seed), RepeatCommand(options).c_str());
    return kExitCrashed;
  }
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    std::printf("CRASHED: signal %d (%s) after %.1f s, seed %llu; repeat: %s\n", signal,
                strsignal(signal), lasted, static_cast<unsigned long long>(options.seed),
                RepeatCommand(options).c_str());
    return kExitCrashed;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : kExitCrashed;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  if (!options.valid) {
    std::fprintf(stderr,
                 "usage: bench_panel_load [seconds=60] [--idle | --notes | --flood] [--seed N] "
                 "[--minutes M]\n");
    return kExitFailedToStart;
  }
  if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  bench::JackDummyServer server;
  if (!server.Ready()) {
    std::fprintf(stderr, "no JACK server\n");
    return kExitFailedToStart;
  }
  const fs::path root = bench::PrivateFolders("halvo-bench-");
  if (options.flood) {
    std::printf("flood seed %llu, %g s; repeat: %s\n",
                static_cast<unsigned long long>(options.seed), options.seconds,
                RepeatCommand(options).c_str());
  }
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) RunChild(options, argc, argv);
  const int result = child > 0 ? WatchChild(child, options) : kExitFailedToStart;
  std::error_code ignored;
  fs::remove_all(root, ignored);
  return result;
}
