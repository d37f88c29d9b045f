#include "platform/RemoteCall.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/AudioThreadMail.h"
#include "platform/EventDispatch.h"
#include "platform/ThreadSanitizer.h"

namespace platform {

// The lock and wake-up that a site's waiter and the main thread share. It
// lives as long as a posted call still refers to it, also when the site is
// gone.
struct RemoteCallSite::Shared {
  std::mutex mutex;
  std::condition_variable wake;
};

namespace {

// One call; its flags and the waiter's buffer are guarded by the shared lock.
struct PendingCall {
  std::shared_ptr<RemoteCallSite::Shared> shared;
  RemoteRender render;
  float* out = nullptr;
  int frames = 0;
  bool done = false;
  bool abandoned = false;
  int32_t value = 0;
};

void runOnMainThread(const std::shared_ptr<PendingCall>& call) {
  {
    std::lock_guard lock(call->shared->mutex);
    if (call->abandoned) return;
  }
  // A buffer of the call's own, so that even a render that runs a nested
  // event loop (and with it another call) cannot share it.
  std::vector<float> scratch(static_cast<size_t>(call->frames) * 2, 0.0f);
  // Hands over what the render wrote, if the waiter still wants it. Also runs
  // when the render throws: the buffer keeps what was written before the
  // fault, and the waiter is released instead of waiting out its limit.
  auto finish = [&call, &scratch](int32_t value) {
    {
      std::lock_guard lock(call->shared->mutex);
      if (!call->abandoned) {
        std::copy(scratch.begin(), scratch.end(), call->out);
        call->value = value;
        call->done = true;
      }
    }
    call->shared->wake.notify_all();
  };
  int32_t value = 0;
  try {
    value = call->render(scratch.data(), call->frames);
  } catch (...) {
    finish(0);
    throw;
  }
  finish(value);
}

// The calls waiting for the main thread, oldest first. Each call also posts
// an event that runs whatever is waiting, so an idle main thread answers at
// once; a main thread that is painting answers between two widgets (see
// PaintTimeRenders), since one repaint of the whole panel can take longer
// than a buffer period while no single widget does.
std::mutex queueMutex;
std::deque<std::shared_ptr<PendingCall>> queue;

std::shared_ptr<PendingCall> takeNext() {
  std::lock_guard lock(queueMutex);
  if (queue.empty()) return nullptr;
  std::shared_ptr<PendingCall> call = std::move(queue.front());
  queue.pop_front();
  return call;
}

void runWaitingCalls() {
  while (std::shared_ptr<PendingCall> call = takeNext()) {
    runGuarded(WorkKind::Render, [&call] { runOnMainThread(call); });
  }
}

// Runs the waiting calls before every paint event. A paint event is only
// ever delivered from the event loop (nothing of ours paints synchronously),
// so no handler of the program's is half-way through its work then.
class PaintTimeRenders final : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) runWaitingCalls();
    return false;
  }
};

// Installed by the first call that runs on the main thread, for the life of
// the application object (which owns it).
void installPaintTimeRenders() {
  static QPointer<PaintTimeRenders> installed;  // cleared when its application goes
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || installed) return;
  installed = new PaintTimeRenders;
  installed->setParent(app);
  app->installEventFilter(installed);
}

}  // namespace

RemoteCallSite::RemoteCallSite() : shared_(std::make_shared<Shared>()) {}

RemoteCallSite::~RemoteCallSite() = default;

void RemoteCallSite::Cancel() {
  {
    // Set under the lock, so a waiter between its check and its sleep cannot
    // miss the wake-up.
    std::lock_guard lock(shared_->mutex);
    cancelled_.store(true, std::memory_order_release);
  }
  shared_->wake.notify_all();
}

void RemoteCallSite::Resume() { cancelled_.store(false, std::memory_order_release); }

bool onMainThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app != nullptr && QThread::currentThread() == app->thread();
}

void RemoteCallSite::CountLate() {
  late_.fetch_add(1, std::memory_order_relaxed);
  if (total_ != nullptr) total_->fetch_add(1, std::memory_order_relaxed);
}

namespace {

// The render on the calling thread, once the main thread has let it have the
// engine lock.
RemoteCallResult renderHere(RemoteCallSite& site, float* out, int frames,
                            std::chrono::steady_clock::time_point deadline,
                            const RemoteRender& render) {
  int32_t value = 0;
  const RemoteCallOutcome outcome = renderUnderEngineLock(
      deadline, [&site] { return site.Cancelled(); },
      [&] {
        try {
          value = render(out, frames);
        } catch (...) {
          // The buffer keeps what was written before the fault, as on the
          // main thread; the fault reaches the application from there.
          mailCurrentFault();
        }
      });
  if (outcome == RemoteCallOutcome::Late) site.CountLate();
  return {outcome, value};
}

}  // namespace

RemoteCallResult remoteRender(RemoteCallSite& site, float* out, int frames,
                              std::chrono::nanoseconds limit, RemoteRender render) {
  return remoteRender(site, out, frames, std::chrono::steady_clock::now() + limit,
                      std::move(render));
}

RemoteCallResult remoteRender(RemoteCallSite& site, float* out, int frames,
                              std::chrono::steady_clock::time_point deadline, RemoteRender render) {
  // An audio thread is never the main thread, and asking Qt would make it
  // adopt the thread.
  if (!onAudioThread() && onMainThread()) {
    return {RemoteCallOutcome::Completed, render(out, frames)};
  }
  if (site.Cancelled()) return {RemoteCallOutcome::Cancelled, 0};
  if (EngineLock::Instance().RendersOnCaller()) {
    return renderHere(site, out, frames, deadline, render);
  }
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return {RemoteCallOutcome::NoMainLoop, 0};
  if (std::chrono::steady_clock::now() >= deadline) {
    site.CountLate();
    return {RemoteCallOutcome::Late, 0};
  }

  auto call = std::make_shared<PendingCall>();
  call->shared = site.shared_;
  call->render = std::move(render);
  call->out = out;
  call->frames = frames;
  {
    std::lock_guard lock(queueMutex);
    queue.push_back(call);
  }
  {
    // The event goes to the main thread through Qt's queue, whose lock the
    // thread sanitizer does not see.
    const ThreadSanitizerIgnores unseen;
    QMetaObject::invokeMethod(
        app,
        [] {
          installPaintTimeRenders();
          runWaitingCalls();
        },
        Qt::QueuedConnection);
  }

  std::unique_lock lock(call->shared->mutex);
  const auto answered = [&] { return call->done || site.Cancelled(); };
  if (deadline == kNoDeadline) {
    call->shared->wake.wait(lock, answered);  // a stop cancels the site and wakes it
  } else {
    call->shared->wake.wait_until(lock, deadline, answered);
  }
  if (call->done) return {RemoteCallOutcome::Completed, call->value};
  call->abandoned = true;
  if (site.Cancelled()) return {RemoteCallOutcome::Cancelled, 0};
  site.CountLate();
  return {RemoteCallOutcome::Late, 0};
}

}  // namespace platform
