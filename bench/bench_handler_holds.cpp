// How long the program's handlers keep the audio waiting: the program's own
// application object, main window and four voices in this process, on a
// JACK server with the dummy driver (48000 Hz, 256 frames; its own unless
// JACK_DEFAULT_SERVER names one that answers), in a real window on an X
// server (the one DISPLAY names, else an Xvfb of its own), with a four-note
// chord held from a JACK MIDI keyboard. In each round the window is driven
// the way a user meets it while notes sound:
//   focus     another window takes the front and gives it back;
//   pointer   the pointer crosses every control of the panel, then leaves;
//   paint     the whole window and the display repaint;
//   dialogs   Load Program, Save Program, Load Bank, Save Bank and Load
//             Tuning open from their shortcuts and are cancelled;
//   menus     the File menu and a waveform pop-up open and close;
//   store     Store Program twice opens the program-name window, cancelled;
//   MIDI set-up  another program's MIDI port appears and leaves;
//   knobs     a controller turns two knobs (filter cutoff, CC 77, and pan,
//             CC 10) at 50 messages a second each for five seconds;
//   rest      nothing for five seconds but the chord (the engine LED's
//             timer and what it repaints).
// Every hold of the engine lock by the main thread is timed, by the kind of
// handler that held it, from the moment the lock is taken to the moment it
// is let go (what a render can wait for). Prints per kind the number of
// holds, their median, 99th percentile and longest, and the longest after
// the first round (what is left once every window, dialog and picture has
// been made once), how many lasted a quarter period or more, and how many of
// those waited for a page read from disk (memory the system paged out while
// it was cold: the machine's doing, not the handler's work); how often a
// sleeping thread of its own woke a quarter period late or more (the
// machine's stalls over the same time); then, for each of the user's steps,
// the buffers the device counted late.
// For scale: a period is 5.33 ms; a render waits at most half of it.
//
//   bench_handler_holds [rounds=5] [--busy] [--stacks=MS] [--only=STEP,...]
//
// --busy: a busy loop on every core throughout.
// --stacks=MS: whenever a hold lasts MS milliseconds, the main thread's stack
// is printed (every further MS milliseconds of the same hold too, at most
// five times), to find what the hold spends its time on. Pipe through
// c++filt.
// --only: just the steps named (focus, pointer, paint, dialogs, menus, store,
// MIDI set-up, knobs, rest).
#include <jack/jack.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BusyLoops.h"
#include "InProcessProgram.h"
#include "JackDummyServer.h"
#include "MainThreadStack.h"
#include "app/App.h"
#include "app/FileTypes.h"
#include "app/ProgramEntry.h"
#include "main_window/RivurAvoruWindow.h"
#include "platform/AudioDevice.h"
#include "platform/EngineLock.h"
#include "platform/JackQuietErrors.h"
#include "platform/WorkKind.h"
#include "tests/jack/JackMidiPeer.h"
#include "tests/platform/AudioTestLoop.h"
#include "voice/CoreAudioModule.h"
#include "voice/Orvane.h"
#include "voice/VoiceObject.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using platform::WorkKind;

constexpr int kKinds = static_cast<int>(WorkKind::Count);
constexpr uint8_t kHeld[] = {60, 64, 67, 71};

struct Options {
  int rounds = 5;
  bool busy = false;
  double stacksMs = 0.0;
  std::string only;  // the steps to run, by name, separated by commas
  bool valid = true;
};

Options Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--busy") {
      options.busy = true;
    } else if (arg.rfind("--stacks=", 0) == 0) {
      options.stacksMs = std::atof(arg.c_str() + 9);
      options.valid = options.valid && options.stacksMs > 0.0;
    } else if (arg.rfind("--only=", 0) == 0) {
      options.only = "," + arg.substr(7) + ",";
    } else if (const int rounds = std::atoi(arg.c_str()); rounds > 0) {
      options.rounds = rounds;
    } else {
      options.valid = false;
    }
  }
  return options;
}

// ----- the holds

struct Hold {
  WorkKind kind;
  int round;
  double ms;
  bool paged;  // the main thread waited for a page read from disk during it
};

// The calling thread's page faults that had to read from disk. Such a wait
// is the machine's (memory paged out while it was cold), not the handler's
// work; the report counts the long holds that had one.
long MajorFaultsOfThisThread() {
  rusage usage{};
  if (::getrusage(RUSAGE_THREAD, &usage) != 0) return 0;
  return usage.ru_majflt;
}

class HoldTimer final : public platform::EngineLock::HoldObserver {
 public:
  explicit HoldTimer(double stacksMs) : stacksMs_(stacksMs) {
    holds_.reserve(1 << 20);
    if (stacksMs_ > 0.0) watcher_ = std::thread([this] { Watch(); });
  }
  ~HoldTimer() override {
    stop_.store(true);
    if (watcher_.joinable()) watcher_.join();
  }
  HoldTimer(const HoldTimer&) = delete;
  HoldTimer& operator=(const HoldTimer&) = delete;

  void SetRound(int round) { round_.store(round, std::memory_order_relaxed); }
  void SetRecording(bool on) { recording_ = on; }
  const std::vector<Hold>& Holds() const { return holds_; }

  void HoldBegan(Clock::time_point when) noexcept override {
    faultsBefore_ = MajorFaultsOfThisThread();
    began_.store(when.time_since_epoch().count(), std::memory_order_release);
  }
  void HoldEnded(WorkKind kind, Clock::time_point began,
                 Clock::time_point ended) noexcept override {
    began_.store(0, std::memory_order_release);
    if (!recording_ || holds_.size() == holds_.capacity()) return;
    holds_.push_back({kind, round_.load(std::memory_order_relaxed),
                      std::chrono::duration<double, std::milli>(ended - began).count(),
                      MajorFaultsOfThisThread() != faultsBefore_});
  }

 private:
  // Polls the hold under way; at every stacksMs of it, the main thread
  // prints its stack.
  void Watch() {
    int64_t sampledHold = 0;
    int samples = 0;
    while (!stop_.load()) {
      std::this_thread::sleep_for(200us);
      const int64_t began = began_.load(std::memory_order_acquire);
      if (began == 0) continue;
      if (began != sampledHold) {
        sampledHold = began;
        samples = 0;
      }
      const double ms = std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch() -
                                                                  Clock::duration(began))
                            .count();
      if (samples >= 5 || ms < stacksMs_ * (samples + 1)) continue;
      ++samples;
      std::fprintf(stderr, "--- a hold at %.1f ms (round %d):\n", ms,
                   round_.load(std::memory_order_relaxed));
      stack_.Request();
    }
  }

  double stacksMs_;
  std::vector<Hold> holds_;
  bool recording_ = false;
  std::atomic<int> round_{0};
  std::atomic<int64_t> began_{0};
  long faultsBefore_ = 0;
  std::atomic<bool> stop_{false};
  bench::MainThreadStack stack_;
  std::thread watcher_;
};

// The machine's own stalls: a thread that asks to sleep half a millisecond
// at a time and counts how much later than that it wakes. It holds no lock
// and does no work, so what it sees is the machine (other load, or a
// virtual machine's host taking the processor away), the same for any
// program; a hold of the main thread can be as long for the same reason.
class StallWatch {
 public:
  explicit StallWatch(double thresholdMs)
      : thresholdMs_(thresholdMs), thread_([this] { Watch(); }) {}
  ~StallWatch() {
    stop_.store(true);
    thread_.join();
  }
  StallWatch(const StallWatch&) = delete;
  StallWatch& operator=(const StallWatch&) = delete;

  void Print() const {
    std::printf(
        "\nthe machine: a sleeping thread woke %.2f ms or more late %d times, at worst "
        "%.2f ms late\n",
        thresholdMs_, stalls_.load(), worstMs_.load());
  }

 private:
  void Watch() {
    constexpr auto kNap = 500us;
    auto last = Clock::now();
    while (!stop_.load()) {
      std::this_thread::sleep_for(kNap);
      const auto now = Clock::now();
      const double lateMs = std::chrono::duration<double, std::milli>(now - last - kNap).count();
      last = now;
      if (lateMs >= thresholdMs_) stalls_.fetch_add(1);
      if (lateMs > worstMs_.load()) worstMs_.store(lateMs);
    }
  }

  const double thresholdMs_;
  std::atomic<int> stalls_{0};
  std::atomic<double> worstMs_{0.0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// ----- the X server

// An Xvfb of our own when no display is given; stopped with the object.
class OwnXServer {
 public:
  OwnXServer() {
    if (std::getenv("DISPLAY") != nullptr) return;
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    char number[16] = {};
    const ssize_t got = ::read(fds[0], number, sizeof number - 1);
    ::close(fds[0]);
    if (got <= 0) return;
    const std::string display = ":" + std::string(number, std::strcspn(number, "\n"));
    setenv("DISPLAY", display.c_str(), 1);
  }
  ~OwnXServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  OwnXServer(const OwnXServer&) = delete;
  OwnXServer& operator=(const OwnXServer&) = delete;

 private:
  pid_t pid_ = 0;
};

// ----- the user

// A window of the program's other than the panel (a dialog, a message box,
// the program-name window) or a pop-up menu, the one the user would answer.
QWidget* OpenExtra(const QWidget& panel, const QWidget& other) {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && widget != &panel && widget != &other && !widget->inherits("QMenu")) {
      return widget;
    }
  }
  return nullptr;
}

// Closes whatever OpenExtra finds, `after` from now, the way a user does:
// with Escape (where the window has the keyboard).
void EscapeAfter(std::chrono::milliseconds after, const QWidget& panel, const QWidget& other) {
  QTimer::singleShot(static_cast<int>(after.count()), [&panel, &other] {
    QWidget* open = OpenExtra(panel, other);
    if (open == nullptr) return;
    QWidget* focus = open->focusWidget();
    QTest::keyClick(focus != nullptr ? focus : open, Qt::Key_Escape);
  });
}

// Waits until OpenExtra finds nothing (EscapeAfter closes it), then a
// little more.
void AwaitClosed(const QWidget& panel, const QWidget& other) {
  audio_test::runEventLoopUntil([&] { return OpenExtra(panel, other) == nullptr; }, 5s);
  audio_test::runEventLoopFor(150ms);
}

class User {
 public:
  User(App& app, RivurAvoruWindow& window, audio_test::JackMidiPeer& keyboard)
      : app_(app), window_(window), keyboard_(keyboard) {
    other_.setWindowTitle("another program");
    other_.setGeometry(10, 900, 200, 100);
    other_.show();
  }

  void HoldChord() {
    std::vector<audio_test::JackMidiPeer::Bytes> events;
    for (const uint8_t key : kHeld) events.push_back({0x80, key, 0});
    for (const uint8_t key : kHeld) events.push_back({0x90, key, 100});
    keyboard_.Send(std::move(events));
    audio_test::runEventLoopUntil([this] { return keyboard_.Sent(); }, 2s);
  }

  void Focus() {
    for (int i = 0; i < 4; ++i) {
      other_.activateWindow();
      audio_test::runEventLoopFor(150ms);
      window_.Frame().activateWindow();
      audio_test::runEventLoopFor(150ms);
    }
  }

  void Pointer() {
    for (int i = 0; i < window_.ControlCount(); ++i) {
      const QWidget& widget = window_.ControlAt(i).Widget();
      if (!widget.isVisible()) continue;
      QCursor::setPos(widget.mapToGlobal(widget.rect().center()));
      audio_test::runEventLoopFor(25ms);
    }
    QCursor::setPos(other_.mapToGlobal(other_.rect().center()));
    audio_test::runEventLoopFor(100ms);
  }

  void Paint() {
    for (int i = 0; i < 5; ++i) {
      window_.Frame().repaint();
      audio_test::runEventLoopFor(60ms);
      window_.Refresh();
      audio_test::runEventLoopFor(60ms);
    }
  }

  void Dialogs() {
    const std::pair<Qt::Key, Qt::KeyboardModifiers> shortcuts[] = {
        {Qt::Key_O, Qt::ControlModifier},
        {Qt::Key_S, Qt::ControlModifier},
        {Qt::Key_O, Qt::ControlModifier | Qt::AltModifier},
        {Qt::Key_S, Qt::ControlModifier | Qt::AltModifier},
        {Qt::Key_T, Qt::ControlModifier | Qt::AltModifier}};
    for (const auto& [key, modifiers] : shortcuts) {
      window_.Frame().activateWindow();
      audio_test::runEventLoopFor(100ms);
      EscapeAfter(500ms, window_.Frame(), other_);
      QTest::keyClick(&window_.Frame(), key, modifiers);
      AwaitClosed(window_.Frame(), other_);
    }
  }

  void Menus() {
    window_.Frame().activateWindow();
    audio_test::runEventLoopFor(100ms);
    if (QMenuBar* bar = window_.Frame().findChild<QMenuBar*>(); bar != nullptr) {
      const QList<QAction*> menus = bar->actions();
      if (!menus.isEmpty() && menus.front()->menu() != nullptr) {
        EscapeAfter(400ms, window_.Frame(), other_);
        bar->setActiveAction(menus.front());
        AwaitClosed(window_.Frame(), other_);
        // Whatever the bar kept of the focus goes back to the window.
        QTest::keyClick(&window_.Frame(), Qt::Key_Escape);
      }
    }
    if (window_.HasControl("OSC1_WaveName")) {
      QWidget& wave = window_.ControlByName("OSC1_WaveName").Widget();
      EscapeAfter(400ms, window_.Frame(), other_);
      QTest::mouseClick(&wave, Qt::LeftButton, {}, wave.rect().center());
      AwaitClosed(window_.Frame(), other_);
    }
  }

  void Store() {
    window_.Frame().activateWindow();
    audio_test::runEventLoopFor(100ms);
    // The first press chooses the destination, the second asks its name.
    QTest::keyClick(&window_.Frame(), Qt::Key_R, Qt::ControlModifier);
    audio_test::runEventLoopFor(150ms);
    EscapeAfter(500ms, window_.Frame(), other_);
    QTest::keyClick(&window_.Frame(), Qt::Key_R, Qt::ControlModifier);
    AwaitClosed(window_.Frame(), other_);
    // Cancelled: the store may still wait for its destination.
    if (app_.STORE_Status) {
      QTest::keyClick(&window_.Frame(), Qt::Key_R, Qt::ControlModifier);
      audio_test::runEventLoopFor(150ms);
    }
  }

  void Knobs() {
    for (int step = 0; step < 250; ++step) {
      const auto value =
          static_cast<uint8_t>(step % 128 < 64 ? 2 * (step % 64) : 127 - 2 * (step % 64));
      keyboard_.Send({{0xB0, 77, value}, {0xB0, 10, value}});
      audio_test::runEventLoopFor(20ms);
    }
  }

  void Rest() { audio_test::runEventLoopFor(5000ms); }

  // Another program's MIDI port appears and leaves: each is a change of the
  // set-up, which cuts the notes; the chord is played again after it.
  void Midi() {
    const platform::QuietJackErrors quiet;
    jack_client_t* visitor = jack_client_open("halvo-bench-visitor", JackNoStartServer, nullptr);
    if (visitor == nullptr) return;
    jack_activate(visitor);
    for (int i = 0; i < 2; ++i) {
      jack_port_t* port =
          jack_port_register(visitor, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
      audio_test::runEventLoopFor(400ms);
      HoldChord();
      if (port != nullptr) jack_port_unregister(visitor, port);
      audio_test::runEventLoopFor(400ms);
      HoldChord();
    }
    jack_deactivate(visitor);
    jack_client_close(visitor);
    audio_test::runEventLoopFor(400ms);
    HoldChord();
  }

 private:
  App& app_;
  RivurAvoruWindow& window_;
  audio_test::JackMidiPeer& keyboard_;
  QWidget other_;
};

// ----- the report

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

// Per kind; "long" are the holds of a quarter period or more, "paged" those
// of them in which the main thread waited for a page read from disk.
void Report(const std::vector<Hold>& holds, double quarterPeriodMs) {
  std::printf("\n%-16s %7s %9s %9s %9s %15s %6s %6s\n", "handler", "holds", "median ms", "p99 ms",
              "max ms", "max after 1st", "long", "paged");
  for (int k = 0; k < kKinds; ++k) {
    std::vector<double> all;
    double later = 0.0;
    int longHolds = 0;
    int paged = 0;
    for (const Hold& hold : holds) {
      if (static_cast<int>(hold.kind) != k) continue;
      all.push_back(hold.ms);
      if (hold.round > 1) later = std::max(later, hold.ms);
      if (hold.ms >= quarterPeriodMs) {
        ++longHolds;
        if (hold.paged) ++paged;
      }
    }
    if (all.empty()) continue;
    std::printf("%-16s %7zu %9.3f %9.3f %9.3f %15.3f %6d %6d\n",
                platform::WorkKindName(WorkKind(k)), all.size(), Percentile(all, 0.5),
                Percentile(all, 0.99), *std::max_element(all.begin(), all.end()), later, longHolds,
                paged);
  }
}

int Run(const Options& options) {
  std::unique_ptr<App> application = bench::LaunchInProcess();
  if (!application) return 1;
  App& a = *application;
  RivurAvoruWindow& window = *a.RivurAvoru;
  const platform::AudioDevice& device = *CoreAudioModule.Voice0->device;
  std::printf("device: %s, %.0f Hz, %d frames; display %s\n", device.Name().c_str(),
              device.NominalSampleRate(), device.BufferFrameSize(), std::getenv("DISPLAY"));

  // From here on the main thread works as in the program's own loop: the
  // lock is held only while a handler runs.
  const platform::EngineLock::MainLoop loop;
  audio_test::JackMidiPeer keyboard("halvo-bench-keys");
  if (!keyboard.Ready() || !keyboard.Connect(keyboard.Out(), "HalvoCorvent MIDI client:inport")) {
    std::fprintf(stderr, "no MIDI keyboard on the synthesizer's input\n");
    return 1;
  }
  // The keyboard's port is a set-up change, which silences the sound: let
  // it pass before the chord.
  audio_test::runEventLoopFor(1000ms);
  User user(a, window, keyboard);
  user.HoldChord();
  audio_test::runEventLoopFor(500ms);

  const double quarterPeriodMs = 250.0 * device.BufferFrameSize() / device.NominalSampleRate();
  HoldTimer timer(options.stacksMs);
  const StallWatch machine(quarterPeriodMs);
  platform::EngineLock::Instance().SetHoldObserver(&timer);
  timer.SetRecording(true);

  struct Step {
    const char* name;
    void (User::*run)();
    uint64_t late = 0;
  };
  Step steps[] = {
      {"focus", &User::Focus},      {"pointer", &User::Pointer}, {"paint", &User::Paint},
      {"dialogs", &User::Dialogs},  {"menus", &User::Menus},     {"store", &User::Store},
      {"MIDI set-up", &User::Midi}, {"knobs", &User::Knobs},     {"rest", &User::Rest}};
  for (int round = 1; round <= options.rounds; ++round) {
    timer.SetRound(round);
    for (Step& step : steps) {
      if (!options.only.empty() &&
          options.only.find("," + std::string(step.name) + ",") == std::string::npos) {
        continue;
      }
      const uint64_t before = device.LateBuffers();
      (user.*step.run)();
      step.late += device.LateBuffers() - before;
    }
  }
  timer.SetRecording(false);
  platform::EngineLock::Instance().SetHoldObserver(nullptr);

  Report(timer.Holds(), quarterPeriodMs);
  machine.Print();
  std::printf("\nlate buffers by what the user did (%d rounds%s):", options.rounds,
              options.busy ? ", busy loops on every core" : "");
  for (const Step& step : steps) {
    std::printf(" %s %llu;", step.name, static_cast<unsigned long long>(step.late));
  }
  std::printf("\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  if (!options.valid) {
    std::fprintf(
        stderr, "usage: bench_handler_holds [rounds=5] [--busy] [--stacks=MS] [--only=STEP,...]\n");
    return 1;
  }
  OwnXServer x;
  if (std::getenv("DISPLAY") == nullptr) {
    std::fprintf(stderr, "no X server (DISPLAY unset, and Xvfb did not start)\n");
    return 1;
  }
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  bench::JackDummyServer server;
  if (!server.Ready()) {
    std::fprintf(stderr, "no JACK server\n");
    return 1;
  }
  const fs::path root = bench::PrivateFolders("halvo-holds-");
  // Forked while the process is small: forked later, the children would
  // share the program's memory copy-on-write, and the program would pay a
  // page fault for its first write to every page while it is measured.
  std::optional<bench::BusyLoops> busy;
  if (options.busy) busy.emplace();
  int result = 1;
  {
    QApplication qt(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    result = Run(options);
  }
  std::error_code ignored;
  fs::remove_all(root, ignored);
  return result;
}
