// The remote call from an audio thread to the main thread: it renders on the
// main thread, gives up after its limit leaving the buffer untouched, never
// lets a late render write into the waiter's buffer, and lets a stop release
// the waiter at once.
#include <gtest/gtest.h>

#include <QPainter>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "AudioTestLoop.h"
#include "platform/EventDispatch.h"
#include "platform/RemoteCall.h"

namespace {

using namespace std::chrono_literals;
using platform::RemoteCallOutcome;
using platform::RemoteCallResult;
using platform::RemoteCallSite;

constexpr int kFrames = 64;

bool allZero(const std::vector<float>& buffer) {
  for (float v : buffer) {
    if (v != 0.0f) return false;
  }
  return true;
}

// A waiter on its own thread, as the audio device's thread would be.
class Waiter {
 public:
  Waiter(RemoteCallSite& site, std::chrono::nanoseconds limit, platform::RemoteRender render)
      : buffer_(kFrames * 2, 0.0f), thread_([this, &site, limit, render] {
          result_ = platform::remoteRender(site, buffer_.data(), kFrames, limit, render);
          finished_.store(true);
        }) {}
  ~Waiter() { Join(); }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  bool Finished() const { return finished_.load(); }
  RemoteCallResult Result() const { return result_; }
  const std::vector<float>& Buffer() const { return buffer_; }

 private:
  std::vector<float> buffer_;
  RemoteCallResult result_{RemoteCallOutcome::NoMainLoop, -1};
  std::atomic<bool> finished_{false};
  std::thread thread_;
};

TEST(RemoteCall, OnTheMainThreadRunsAtOnceIntoTheBuffer) {
  RemoteCallSite site;
  std::vector<float> buffer(kFrames * 2, 0.0f);
  const RemoteCallResult result =
      platform::remoteRender(site, buffer.data(), kFrames, 1ns, [](float* out, int frames) {
        out[2 * (frames - 1)] = 0.5f;
        return 7;
      });
  EXPECT_EQ(result.outcome, RemoteCallOutcome::Completed);
  EXPECT_EQ(result.value, 7);
  EXPECT_EQ(buffer[2 * (kFrames - 1)], 0.5f);
}

TEST(RemoteCall, RendersOnTheMainThreadWhileTheLoopRuns) {
  RemoteCallSite site;
  std::atomic<bool> ranOnMain{false};
  Waiter waiter(site, 2s, [&](float* out, int frames) {
    ranOnMain.store(platform::onMainThread());
    for (int i = 0; i < frames; ++i) out[2 * i + 1] = 0.25f;
    return 3;
  });
  ASSERT_TRUE(audio_test::runEventLoopUntil([&] { return waiter.Finished(); }));
  waiter.Join();
  EXPECT_EQ(waiter.Result().outcome, RemoteCallOutcome::Completed);
  EXPECT_EQ(waiter.Result().value, 3);
  EXPECT_TRUE(ranOnMain.load());
  EXPECT_EQ(waiter.Buffer()[1], 0.25f);
  EXPECT_EQ(waiter.Buffer()[2 * kFrames - 1], 0.25f);
  EXPECT_EQ(site.LateCalls(), 0u);
}

// A widget that runs a hook whenever it paints.
class HookedWidget : public QWidget {
 public:
  HookedWidget(QWidget* parent, std::function<void()> hook) : QWidget(parent), hook_(hook) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    hook_();
    QPainter(this).fillRect(rect(), Qt::gray);
  }

 private:
  std::function<void()> hook_;
};

TEST(RemoteCall, ARenderWaitingDuringARepaintRunsBetweenTwoWidgets) {
  // As in the program, a first call has run through the event loop.
  RemoteCallSite site;
  {
    Waiter first(site, 2s, [](float*, int) { return 0; });
    ASSERT_TRUE(audio_test::runEventLoopUntil([&] { return first.Finished(); }));
  }

  std::mutex mutex;
  std::vector<std::string> log;
  auto note = [&](const char* what) {
    std::lock_guard lock(mutex);
    log.emplace_back(what);
  };
  std::unique_ptr<Waiter> waiter;
  QWidget window;
  window.resize(200, 100);
  // The first widget is slow to paint: the audio thread asks for a render
  // meanwhile, which must not wait for the rest of the repaint.
  HookedWidget slow(&window, [&] {
    note("slow");
    if (waiter) return;
    waiter = std::make_unique<Waiter>(site, 2s, [&](float*, int) {
      note("render");
      return 0;
    });
    std::this_thread::sleep_for(50ms);
  });
  slow.setGeometry(0, 0, 100, 100);
  HookedWidget next(&window, [&] { note("next"); });
  next.setGeometry(100, 0, 100, 100);
  window.show();
  ASSERT_TRUE(audio_test::runEventLoopUntil([&] { return waiter && waiter->Finished(); }));
  waiter->Join();
  EXPECT_EQ(waiter->Result().outcome, RemoteCallOutcome::Completed);
  std::lock_guard lock(mutex);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 3),
            (std::vector<std::string>{"slow", "render", "next"}));
}

TEST(RemoteCall, ARenderThatOutlivesItsWaiterWritesNowhere) {
  RemoteCallSite site;
  std::atomic<uint64_t> deviceTotal{0};
  site.CountLateInto(&deviceTotal);
  std::atomic<bool> renderDone{false};
  Waiter waiter(site, 20ms, [&](float* out, int frames) {
    // Still rendering when the waiter's limit passes.
    std::this_thread::sleep_for(150ms);
    for (int i = 0; i < 2 * frames; ++i) out[i] = 1.0f;
    renderDone.store(true);
    return 0;
  });
  ASSERT_TRUE(
      audio_test::runEventLoopUntil([&] { return renderDone.load() && waiter.Finished(); }));
  waiter.Join();
  EXPECT_EQ(waiter.Result().outcome, RemoteCallOutcome::Late);
  EXPECT_TRUE(allZero(waiter.Buffer()));
  EXPECT_EQ(site.LateCalls(), 1u);
  EXPECT_EQ(deviceTotal.load(), 1u);
}

TEST(RemoteCall, ACallWhoseWaiterHasLeftIsNotRun) {
  RemoteCallSite site;
  std::atomic<int> renders{0};
  {
    // The main thread serves nothing until the waiter has given up.
    Waiter waiter(site, 10ms, [&](float*, int) {
      ++renders;
      return 0;
    });
    waiter.Join();
    EXPECT_EQ(waiter.Result().outcome, RemoteCallOutcome::Late);
  }
  audio_test::runEventLoopFor(50ms);
  EXPECT_EQ(renders.load(), 0);
  EXPECT_EQ(site.LateCalls(), 1u);
}

TEST(RemoteCall, CancelReleasesTheWaiterAtOnceUntilResumed) {
  RemoteCallSite site;
  auto noRender = [](float*, int) { return 0; };
  {
    // The limit is far beyond the test's own timeout: only the cancel can
    // end this wait.
    Waiter waiter(site, 600s, noRender);
    std::this_thread::sleep_for(20ms);  // let the waiter reach its wait
    site.Cancel();
    waiter.Join();
    EXPECT_EQ(waiter.Result().outcome, RemoteCallOutcome::Cancelled);
  }
  {
    Waiter waiter(site, 600s, noRender);
    waiter.Join();
    EXPECT_EQ(waiter.Result().outcome, RemoteCallOutcome::Cancelled);
  }
  EXPECT_EQ(site.LateCalls(), 0u);

  site.Resume();
  Waiter waiter(site, 2s, [](float*, int) { return 1; });
  ASSERT_TRUE(audio_test::runEventLoopUntil([&] { return waiter.Finished(); }));
  waiter.Join();
  EXPECT_EQ(waiter.Result().outcome, RemoteCallOutcome::Completed);
}

TEST(RemoteCall, ARenderThatThrowsIsReportedAndReleasesTheWaiter) {
  std::vector<std::exception_ptr> reported;
  platform::setUnhandledExceptionSink([&](std::exception_ptr e) { reported.push_back(e); });
  RemoteCallSite site;
  Waiter waiter(site, 600s, [](float* out, int) -> int32_t {
    out[0] = 0.125f;
    throw std::runtime_error("render fault");
  });
  const bool finished = audio_test::runEventLoopUntil([&] { return waiter.Finished(); });
  platform::setUnhandledExceptionSink(nullptr);
  ASSERT_TRUE(finished);
  waiter.Join();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(waiter.Result().outcome, RemoteCallOutcome::Completed);
  // What the render wrote before its fault stays, as with any render.
  EXPECT_EQ(waiter.Buffer()[0], 0.125f);
}

}  // namespace
