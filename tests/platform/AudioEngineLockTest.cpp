// The device's renders under the engine lock, with an application object:
// the audio keeps coming while the main thread handles input, runs long
// handlers, repaints and sits in modal loops; in the application's own loop
// it also keeps coming while Qt's own work between the program's handlers
// waits, and inside the nested loops of dialogs and menus; the renders run
// on the audio thread and never while the main thread does the program's
// work; what a render logs or throws reaches the main thread. (A stop that
// ends a wait for the lock is in AudioNullDeviceTest.cpp.)
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "AudioTestLoop.h"
#include "platform/ApplicationBase.h"
#include "platform/AudioDevice.h"
#include "platform/EngineLock.h"
#include "platform/FileDialogs.h"
#include "platform/MenuItem.h"
#include "platform/MessageBox.h"
#include "platform/NullAudioBackend.h"
#include "platform/SystemLog.h"
#include "platform/Timer.h"
#include "platform/Window.h"

namespace {

using namespace std::chrono_literals;
using platform::AudioDevice;
using platform::AudioIOBuffer;
using platform::AudioIOProcID;

class FaultRecordingApp : public platform::ApplicationBase {
 public:
  bool Event_UnhandledException(const platform::RuntimeException& error) override {
    faults.push_back(error.what());
    nilFaults += dynamic_cast<const platform::NilObjectException*>(&error) != nullptr;
    return true;
  }
  std::vector<std::string> faults;
  int nilFaults = 0;
};

// What the program's work and the renders share: plain fields, as the
// voices' variables are, so that a render concurrent with the main thread's
// work is a data race the thread sanitizer sees, besides the flag.
struct EngineState {
  bool mainWorking = false;
  int notes = 0;
  std::array<float, 64> table{};
};

// The main thread's work on the shared state, taking `duration`.
void mainThreadWork(EngineState& state, std::chrono::microseconds duration, int notes = 0) {
  state.mainWorking = true;
  state.notes += notes;
  const auto until = std::chrono::steady_clock::now() + duration;
  int i = 0;
  while (std::chrono::steady_clock::now() < until) {
    state.table[static_cast<size_t>(i++ % 64)] += 1.0f;
    if (duration > 1ms) std::this_thread::sleep_for(200us);
  }
  state.mainWorking = false;
}

// A widget whose paint is the program's work, like the panel's canvases.
class WorkingWidget : public QWidget {
 public:
  WorkingWidget(QWidget* parent, EngineState& state) : QWidget(parent), state_(state) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    mainThreadWork(state_, 1500us);
    QPainter(this).fillRect(rect(), Qt::darkGray);
  }

 private:
  EngineState& state_;
};

struct RenderLog {
  std::atomic<int> renders{0};
  std::atomic<int> concurrent{0};
  std::atomic<int> onMainThread{0};
};

// Four procs, like the four voices, each leaving its render with the cycle.
std::vector<AudioIOProcID> startVoices(AudioDevice& device, EngineState& state, RenderLog& log,
                                       std::thread::id mainThread) {
  std::vector<AudioIOProcID> ids;
  for (int voice = 0; voice < 4; ++voice) {
    AudioIOProcID id = 0;
    device.AddIOProc(
        [&state, &log, mainThread](const AudioIOBuffer& io) {
          io.RenderWithCycle([&state, &log, mainThread](float* out, int frames) {
            if (state.mainWorking) ++log.concurrent;
            if (std::this_thread::get_id() == mainThread) ++log.onMainThread;
            const float level = static_cast<float>(state.notes % 7) * 0.01f + state.table[3];
            for (int i = 0; i < 2 * frames; ++i) out[i] = level;
            ++log.renders;
            return 0;
          });
          return 0;
        },
        id);
    device.Start(id);
    ids.push_back(id);
  }
  return ids;
}

TEST(AudioEngineLock, TheAudioKeepsComingWhileTheMainThreadWorksPaintsAndSitsInModalLoops) {
  FaultRecordingApp app;
  EngineState state;
  RenderLog log;
  // Until the main thread has first parked in its event loop the renders go
  // to it as posted calls (as at the program's start, where the voices start
  // before the loop runs); the voices start once it has.
  ASSERT_TRUE(audio_test::runEventLoopUntil(
      [] { return platform::EngineLock::Instance().RendersOnCaller(); }, 5s));
  auto device = AudioDevice::OpenWith(std::make_unique<platform::NullAudioBackend>(48000.0, 256));
  const auto ids = startVoices(*device, state, log, std::this_thread::get_id());

  // Input: a note every few milliseconds; a program load (a long handler)
  // every 100 ms; the panel repainted every 40 ms.
  QTimer notes;
  QObject::connect(&notes, &QTimer::timeout, [&] { mainThreadWork(state, 100us, 1); });
  notes.start(3);
  QTimer loads;
  QObject::connect(&loads, &QTimer::timeout, [&] { mainThreadWork(state, 4ms); });
  loads.start(100);
  QWidget panel;
  panel.resize(400, 100);
  std::vector<std::unique_ptr<WorkingWidget>> widgets;
  for (int i = 0; i < 6; ++i) {
    widgets.push_back(std::make_unique<WorkingWidget>(&panel, state));
    widgets.back()->setGeometry(i * 60, 0, 60, 100);
  }
  panel.show();
  QTimer repaints;
  QObject::connect(&repaints, &QTimer::timeout, [&] { panel.repaint(); });
  repaints.start(40);

  audio_test::runEventLoopFor(600ms);

  // A message box and a pop-up menu, each answered by a timer from inside
  // its own loop; the renders go on meanwhile.
  int rendersInModal = 0;
  {
    QMessageBox box(QMessageBox::Information, "Halvo", "A modal loop");
    const int before = log.renders.load();
    QTimer::singleShot(400, &box, [&] {
      rendersInModal += log.renders.load() - before;
      box.accept();
    });
    box.exec();
  }
  {
    QMenu menu;
    menu.addAction("One");
    const int before = log.renders.load();
    QTimer::singleShot(300, &menu, [&] {
      rendersInModal += log.renders.load() - before;
      menu.close();
    });
    menu.exec(QPoint(10, 10));
  }
  audio_test::runEventLoopFor(200ms);

  for (AudioIOProcID id : ids) device->Stop(id);
  const uint64_t cycles = device->Cycles();
  const uint64_t late = device->LateBuffers();
  device->Close();

  EXPECT_EQ(log.concurrent.load(), 0) << "a render ran while the main thread worked";
  EXPECT_EQ(log.onMainThread.load(), 0) << "the renders waited for the main thread";
  EXPECT_GT(rendersInModal, 4 * 20);
  // Most cycles rendered; the late ones, counted per voice, stay a minority
  // (the long handlers cost a buffer now and then), on a loaded machine too.
  EXPECT_GT(log.renders.load(), static_cast<int>(cycles) * 4 / 2);
  EXPECT_LT(late, cycles * 4 / 2) << cycles << " cycles";
  EXPECT_TRUE(app.faults.empty());
}

// The application's loop with the four voices rendering under the lock,
// once the main thread has parked for the first time.
class AudioEngineLockInTheLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(audio_test::runEventLoopUntil([&] { return lock.RendersOnCaller(); }, 5s));
    device = AudioDevice::OpenWith(std::make_unique<platform::NullAudioBackend>(48000.0, 256));
    ids = startVoices(*device, state, log, std::this_thread::get_id());
  }
  void StopVoices() {
    for (AudioIOProcID id : ids) device->Stop(id);
    device->Close();
  }
  // The main thread's work while `now` says so: the program's (a note every
  // few milliseconds from its own timer, inside runGuarded as every handler
  // the platform dispatches) and Qt's own, waiting 20 ms every 50 ms as for
  // a slow X server's answer before a repaint.
  void StartWork(std::function<bool()> now) {
    notes_.Action = [this, now] {
      if (!now()) return;
      ++seen.handlers;
      seen.handlersWithoutTheLock += !lock.HeldByMainThread();
      mainThreadWork(state, 100us, 1);
    };
    notes_.SetPeriod(3);
    notes_.SetMode(platform::Timer::Mode::Multiple);
    QObject::connect(&qtWork_, &QTimer::timeout, [this, now] {
      if (!now()) return;
      seen.qtWorkHolding += lock.HeldByMainThread();
      const int before = log.renders.load();
      std::this_thread::sleep_for(20ms);
      ++seen.qtWaits;
      seen.rendersWhileQtWaits += log.renders.load() - before;
    });
    qtWork_.start(50);
  }

  FaultRecordingApp app;
  EngineState state;
  RenderLog log;
  platform::EngineLock& lock = platform::EngineLock::Instance();
  std::shared_ptr<AudioDevice> device;
  std::vector<AudioIOProcID> ids;
  struct Seen {
    int handlers = 0;
    int handlersWithoutTheLock = 0;
    int qtWorkHolding = 0;
    int qtWaits = 0;
    int rendersWhileQtWaits = 0;
  } seen;

 private:
  platform::Timer notes_;
  QTimer qtWork_;
};

TEST_F(AudioEngineLockInTheLoop, QtsOwnWorkBetweenHandlersKeepsNoRenderWaiting) {
  // Between the program's handlers no handler of the program is on the
  // stack while Qt works, so the renders go on meanwhile.
  StartWork([] { return true; });
  platform::Timer end;
  end.Action = [&] { app.Quit(0); };
  end.SetPeriod(600);
  end.SetMode(platform::Timer::Mode::Single);

  EXPECT_EQ(app.Run({}), 0);
  // After the loop the main thread holds the lock again, as before it.
  EXPECT_TRUE(lock.HeldByMainThread());
  StopVoices();
  EXPECT_EQ(log.concurrent.load(), 0) << "a render ran while the main thread worked";
  EXPECT_EQ(log.onMainThread.load(), 0) << "the renders waited for the main thread";
  EXPECT_EQ(seen.handlersWithoutTheLock, 0);
  EXPECT_EQ(seen.qtWorkHolding, 0);
  EXPECT_GT(seen.rendersWhileQtWaits, 4 * 10);
  EXPECT_TRUE(app.faults.empty());
}

// Every way the program opens a nested loop, and how a user ends it.
struct NestedLoopCase {
  const char* name;
  std::function<void(platform::MenuItem&, platform::Window&)> open;  // returns when it ends
  std::function<void(platform::Window&)> close;                      // what the user does
};

void PrintTo(const NestedLoopCase& loop, std::ostream* out) { *out << loop.name; }

void closeModal(platform::Window&) {
  if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
}

const NestedLoopCase kNestedLoops[] = {
    {"MessageBox", [](auto&, auto&) { platform::MsgBox("A modal loop"); }, closeModal},
    {"FileDialog", [](auto&, auto&) { platform::ShowOpenFileDialog({.title = "Load Tuning"}); },
     closeModal},
    {"PopUpMenu", [](platform::MenuItem& menu, auto&) { menu.PopUp(10, 10); },
     [](auto&) {
       if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
     }},
    {"ModalWindow", [](auto&, platform::Window& window) { window.ShowModal(); },
     [](platform::Window& window) { window.Hide(); }},
};

class AudioEngineLockInANestedLoop : public AudioEngineLockInTheLoop,
                                     public ::testing::WithParamInterface<NestedLoopCase> {};

TEST_P(AudioEngineLockInANestedLoop, OnlyTheProgramsHandlersHoldTheLock) {
  const NestedLoopCase& loop = GetParam();
  platform::MenuItem menu;
  menu.Append(std::make_shared<platform::MenuItem>("Sine"));
  platform::Window window(platform::WindowKind::MovableModal);
  window.SetBounds(100, 100, 370, 149);

  bool inLoop = false;
  bool openerHoldsAfter = false;
  // Inside the loop: the program's handler and Qt's own work.
  StartWork([&] { return inLoop; });

  // The user ends the loop once both kinds of work have been seen inside it
  // a few times (a slow machine takes long to show a dialog), or after 5 s.
  QTimer user;
  QElapsedTimer shown;
  QObject::connect(&user, &QTimer::timeout, [&] {
    if (inLoop && ((seen.handlers > 10 && seen.qtWaits > 2) || shown.elapsed() > 5000)) {
      loop.close(window);
    }
  });
  user.start(50);

  // The handler of the program that opens the loop.
  platform::Timer opener;
  opener.Action = [&] {
    mainThreadWork(state, 100us, 1);
    shown.start();
    inLoop = true;
    loop.open(menu, window);
    inLoop = false;
    openerHoldsAfter = lock.HeldByMainThread();
    mainThreadWork(state, 100us, 1);
    app.Quit(0);
  };
  opener.SetPeriod(100);
  opener.SetMode(platform::Timer::Mode::Single);

  EXPECT_EQ(app.Run({}), 0);
  EXPECT_TRUE(lock.HeldByMainThread());
  StopVoices();

  EXPECT_EQ(log.concurrent.load(), 0) << "a render ran while the main thread worked";
  EXPECT_EQ(log.onMainThread.load(), 0) << "the renders waited for the main thread";
  EXPECT_GT(seen.handlers, 10);
  EXPECT_EQ(seen.handlersWithoutTheLock, 0);
  EXPECT_GT(seen.qtWaits, 2);
  EXPECT_EQ(seen.qtWorkHolding, 0);
  // A 20 ms wait spans three to four cycles of four voices.
  EXPECT_GT(seen.rendersWhileQtWaits, seen.qtWaits * 4 * 2);
  EXPECT_TRUE(openerHoldsAfter);
  EXPECT_TRUE(app.faults.empty());
}

INSTANTIATE_TEST_SUITE_P(Loops, AudioEngineLockInANestedLoop, ::testing::ValuesIn(kNestedLoops),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioEngineLock, WhatARenderLogsOrThrowsReachesTheMainThread) {
  FaultRecordingApp app;
  platform::LogCapture captured;
  auto device = AudioDevice::OpenWith(std::make_unique<platform::NullAudioBackend>(48000.0, 256));
  std::atomic<int> renders{0};
  AudioIOProcID id = 0;
  device->AddIOProc(
      [&](const AudioIOBuffer& io) {
        io.RenderWithCycle([&](float*, int) -> int32_t {
          if (renders.fetch_add(1) != 2) return 0;
          platform::systemLog("a line from the render");
          throw platform::NilObjectException("no wave memory");
        });
        return 0;
      },
      id);
  device->Start(id);
  ASSERT_TRUE(audio_test::runEventLoopUntil([&] { return !app.faults.empty(); }));
  device->Close();
  ASSERT_EQ(app.faults.size(), 1u);
  EXPECT_EQ(app.faults[0], "no wave memory");
  EXPECT_EQ(app.nilFaults, 1);
  const auto lines = captured.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "a line from the render"), lines.end());
}

}  // namespace
