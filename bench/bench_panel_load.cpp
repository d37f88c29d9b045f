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
//
// --idle: no gestures, no controllers, no notes: the program as it sits.
// --notes: the four notes only.
// --flood: instead of the controllers, the seeded MIDI flood of the stress
// test (notes, controllers, program changes, system-exclusive, garbage).
// Run it under xvfb-run (QT_QPA_PLATFORM=xcb) for the painting a desktop
// does; offscreen by default.
#include <jack/jack.h>
#include <time.h>

#include <QApplication>
#include <QPaintEvent>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include "JackDummyServer.h"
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
#include "tests/jack/MidiFlood.h"
#include "tests/jack/PanelDriver.h"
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
  bool idle = false;   // nothing played, nothing driven
  bool notes = false;  // the four notes only
  bool flood = false;  // the stress test's flood instead of the controllers
};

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

Options Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--idle") == 0) {
      options.idle = true;
    } else if (std::strcmp(argv[i], "--notes") == 0) {
      options.notes = true;
    } else if (std::strcmp(argv[i], "--flood") == 0) {
      options.flood = true;
    } else {
      options.seconds = std::atof(argv[i]);
    }
  }
  if (options.seconds <= 0.0) options.seconds = 60.0;
  return options;
}

// Private folders for the preferences and the runtime files.
fs::path PrivateFolders() {
  const fs::path root = fs::temp_directory_path() / ("halvo-bench-" + std::to_string(::getpid()));
  fs::remove_all(root);
  for (const char* folder : {"config", "home", "run"}) fs::create_directories(root / folder);
  fs::permissions(root / "run", fs::perms::owner_all);
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  setenv("HOME", (root / "home").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
  setenv("HALVO_AUDIO", "jack", 1);
  setenv("HALVO_MIDI", "jack", 1);
  return root;
}

int Run(const Options& options, TimingApplication& qt) {
  std::vector<std::string> messages;
  platform::setMessageBoxHook([&messages](const std::string& text) { messages.push_back(text); });
  platform::setFileDialogHook([](platform::FileDialogKind, const platform::FileDialogRequest&) {
    return std::optional<fs::path>();
  });
  platform::setShowUrlHook([](const std::string&) {});

  if (!BindPluginAtEntry([] { Orvane(); })) return 1;
  FileTypes::Register();
  std::unique_ptr<App> application = NewAppInstance();
  App& a = *application;
  a.Launch({});
  if (!a.RivurAvoru || !CoreAudioModule.Voice0 || !CoreAudioModule.Voice0->device) {
    std::fprintf(stderr, "the synthesizer did not start\n");
    return 1;
  }
  RivurAvoruWindow& window = *a.RivurAvoru;
  const platform::AudioDevice& device = *CoreAudioModule.Voice0->device;
  std::printf("device: %s, %.0f Hz, %d frames\n", device.Name().c_str(), device.NominalSampleRate(),
              device.BufferFrameSize());

  audio_test::JackMidiPeer keyboard("halvo-bench-keys");
  if (!keyboard.Ready() || !keyboard.Connect(keyboard.Out(), "HalvoCorvent MIDI client:inport")) {
    std::fprintf(stderr, "no MIDI keyboard on the synthesizer's input\n");
    return 1;
  }
  // The new port makes the synthesizer rebuild its source list (which
  // silences it); let that pass before the notes.
  audio_test::runEventLoopFor(1000ms);

  std::vector<audio_test::JackMidiPeer::Bytes> pending;
  bool replay = !options.idle;
  std::mt19937_64 random(18);
  uint64_t controllersSent = 0;
  audio_test::MidiFlood flood(20261214);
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

  audio_test::PanelDriver driver(a, window, 2026);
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

  a.Quit(0);
  CoreAudioModule.Release();
  platform::AudioDevice::CloseDefault();
  ReleaseFingerPointer();
  platform::setMessageBoxHook({});
  platform::setFileDialogHook({});
  platform::setShowUrlHook({});
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  bench::JackDummyServer server;
  if (!server.Ready()) {
    std::fprintf(stderr, "no JACK server\n");
    return 1;
  }
  const fs::path root = PrivateFolders();
  int result = 0;
  {
    TimingApplication qt(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    result = Run(options, qt);
  }
  std::error_code ignored;
  fs::remove_all(root, ignored);
  return result;
}
