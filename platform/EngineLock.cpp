#include "platform/EngineLock.h"

#include <dlfcn.h>
#include <sched.h>
#include <time.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <utility>

// The thread sanitizer does not know pthread_mutex_clocklock: without being
// told, it would take every render under the lock for a data race.
#include "platform/ThreadSanitizer.h"

namespace platform {
namespace {

// The few glib entries the hook needs, found in the process at run time: Qt
// brings glib in when its dispatcher uses it, and the program needs no glib
// headers or link of its own for four calls. GPollFD has poll(2)'s layout.
struct GPollFD {
  int fd;
  unsigned short events;
  unsigned short revents;
};
using GPollFunc = int (*)(GPollFD*, unsigned int, int);
using ContextDefaultFn = void* (*)();
using SetPollFuncFn = void (*)(void*, GPollFunc);
using GetPollFuncFn = GPollFunc (*)(void*);

struct Glib {
  ContextDefaultFn contextDefault = nullptr;
  SetPollFuncFn setPollFunc = nullptr;
  GetPollFuncFn getPollFunc = nullptr;
  bool Usable() const { return contextDefault && setPollFunc && getPollFunc; }
};

const Glib& glib() {
  static const Glib entries = [] {
    Glib g;
    g.contextDefault =
        reinterpret_cast<ContextDefaultFn>(dlsym(RTLD_DEFAULT, "g_main_context_default"));
    g.setPollFunc =
        reinterpret_cast<SetPollFuncFn>(dlsym(RTLD_DEFAULT, "g_main_context_set_poll_func"));
    g.getPollFunc =
        reinterpret_cast<GetPollFuncFn>(dlsym(RTLD_DEFAULT, "g_main_context_get_poll_func"));
    return g;
  }();
  return entries;
}

std::atomic<GPollFunc> previousPoll{nullptr};

// glib's poll, with the engine lock let go for the wait. glib calls it with
// its own context lock released, so a render can run meanwhile; errno is
// glib's to read afterwards. In the application's loop with no handler of
// the program on the stack the lock stays let go after the wait: what glib
// dispatches next is Qt's work until a handler begins.
int parkingPoll(GPollFD* fds, unsigned int count, int timeout) {
  const GPollFunc previous = previousPoll.load(std::memory_order_acquire);
  EngineLock& lock = EngineLock::Instance();
  if (!lock.HeldByMainThread()) return previous(fds, count, timeout);
  lock.Unpark();
  const int result = previous(fds, count, timeout);
  const int pollErrno = errno;
  if (lock.HoldsAfterWait()) lock.Park();
  errno = pollErrno;
  return result;
}

bool dispatcherUsesGlib() {
  const QAbstractEventDispatcher* dispatcher =
      QAbstractEventDispatcher::instance(QThread::currentThread());
  return dispatcher != nullptr && dispatcher->inherits("QEventDispatcherGlib");
}

// One repaint of the whole window can outlast a buffer period while no
// single widget does: a render that waits gets the lock between two widgets.
// A paint event is only ever delivered from the event loop, so no handler of
// the program's is half-way through its work then.
class PaintTimeHandOver final : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) EngineLock::Instance().HandOver();
    return false;
  }
};

QPointer<PaintTimeHandOver> paintHandOver;

timespec toTimespec(std::chrono::steady_clock::time_point when) {
  const auto since = when.time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(seconds.count());
  ts.tv_nsec = static_cast<long>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count());
  return ts;
}

}  // namespace

EngineLock& EngineLock::Instance() {
  // Never destroyed: a device thread may still try it while the process ends.
  static EngineLock* const instance = new EngineLock;
  return *instance;
}

EngineLock::EngineLock() {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  priorityInheriting_ = pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT) == 0 &&
                        pthread_mutex_init(&mutex_, &attributes) == 0;
  pthread_mutexattr_destroy(&attributes);
  if (!priorityInheriting_) pthread_mutex_init(&mutex_, nullptr);
}

bool EngineLock::HeldByMainThread() const {
  return mainHolds_.load(std::memory_order_relaxed) &&
         pthread_equal(mainThread_.load(std::memory_order_relaxed), pthread_self());
}

bool EngineLock::OnMainThread() const {
  return attached_.load() > 0 &&
         pthread_equal(mainThread_.load(std::memory_order_relaxed), pthread_self());
}

void EngineLock::Park() {
  pthread_mutex_lock(&mutex_);
  mainHolds_.store(true, std::memory_order_relaxed);
  HoldBegins();
}

void EngineLock::Unpark() {
  parkSeen_.store(true, std::memory_order_release);
  LetGo();
}

void EngineLock::LetGo() {
  HoldEnds();
  mainHolds_.store(false, std::memory_order_relaxed);
  pthread_mutex_unlock(&mutex_);
}

void EngineLock::HoldBegins() {
  timingHold_ = holdObserver_.load(std::memory_order_acquire);
  if (timingHold_ == nullptr) return;
  holdBegan_ = std::chrono::steady_clock::now();
  holdKind_ = works_ > 0 ? outerKind_ : WorkKind::Other;
  timingHold_->HoldBegan(holdBegan_);
}

void EngineLock::HoldEnds() {
  if (timingHold_ == nullptr) return;
  HoldObserver* const observer = std::exchange(timingHold_, nullptr);
  observer->HoldEnded(holdKind_, holdBegan_, std::chrono::steady_clock::now());
}

void EngineLock::AfterHandlers(void (*action)()) {
  if (!OnMainThread() || works_ == 0) {
    action();
    return;
  }
  if (std::find(afterHandlers_.begin(), afterHandlers_.end(), action) == afterHandlers_.end()) {
    afterHandlers_.push_back(action);
  }
}

void EngineLock::RunAfterHandlers() {
  // An action may ask for more (or for itself again): those run next time.
  std::vector<void (*)()> actions;
  actions.swap(afterHandlers_);
  for (void (*action)() : actions) action();
}

void EngineLock::AttachMainThread() {
  if (attached_.load() > 0 && pthread_equal(mainThread_.load(), pthread_self())) {
    attached_.fetch_add(1);
    return;
  }
  mainThread_.store(pthread_self());
  Park();
  attached_.store(1);
  const Glib& g = glib();
  if (g.Usable() && dispatcherUsesGlib()) {
    void* context = g.contextDefault();
    const GPollFunc current = g.getPollFunc(context);
    if (current != &parkingPoll) {
      previousPoll.store(current, std::memory_order_release);
      g.setPollFunc(context, &parkingPoll);
    }
  }
  if (QCoreApplication* app = QCoreApplication::instance(); app != nullptr && !paintHandOver) {
    paintHandOver = new PaintTimeHandOver;
    paintHandOver->setParent(app);
    app->installEventFilter(paintHandOver);
  }
}

void EngineLock::DetachMainThread() {
  if (!pthread_equal(mainThread_.load(), pthread_self()) || attached_.load() == 0) return;
  if (attached_.fetch_sub(1) > 1) return;
  // First the audio thread stops rendering under the lock; one that waits
  // for it now takes it, sees this and gives up.
  parkSeen_.store(false, std::memory_order_release);
  const Glib& g = glib();
  if (g.Usable()) {
    void* context = g.contextDefault();
    if (g.getPollFunc(context) == &parkingPoll) {
      g.setPollFunc(context, previousPoll.load(std::memory_order_acquire));
    }
  }
  delete paintHandOver.data();
  if (HeldByMainThread()) LetGo();
}

void EngineLock::HandOver() {
  if (waiting_.load() == 0 || !HeldByMainThread()) return;
  const uint64_t before = acquisitions_.load();
  Unpark();
  // With priority inheritance the unlock hands the lock to the waiter at
  // once; a plain mutex might be taken back first, so wait (briefly) until
  // the waiter has it or gave up.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
  while (acquisitions_.load() == before && waiting_.load() > 0 &&
         std::chrono::steady_clock::now() < giveUp) {
    sched_yield();
  }
  Park();
}

EngineLock::Work::Work(WorkKind kind) {
  EngineLock& lock = Instance();
  if (!lock.OnMainThread()) return;
  counted_ = true;
  if (lock.works_++ == 0) {
    lock.outerKind_ = kind;
    // A hold that began outside any handler (outside the event loops) is
    // told as the first handler's.
    if (lock.timingHold_ != nullptr && lock.holdKind_ == WorkKind::Other) lock.holdKind_ = kind;
  }
  if (!lock.HeldByMainThread()) {
    lock.Park();
    took_ = true;
  }
}

EngineLock::Work::~Work() {
  if (!counted_) return;
  EngineLock& lock = Instance();
  --lock.works_;
  if (took_ && lock.HeldByMainThread()) lock.LetGo();
  if (lock.works_ == 0 && !lock.afterHandlers_.empty()) lock.RunAfterHandlers();
}

EngineLock::MainLoop::MainLoop() {
  EngineLock& lock = Instance();
  if (!lock.OnMainThread()) return;
  counted_ = true;
  ++lock.mainLoops_;
}

EngineLock::MainLoop::~MainLoop() {
  if (!counted_) return;
  EngineLock& lock = Instance();
  --lock.mainLoops_;
  if (lock.OnMainThread() && !lock.HeldByMainThread()) lock.Park();
}

EngineLock::NestedLoop::NestedLoop() {
  EngineLock& lock = Instance();
  if (!lock.OnMainThread()) return;
  counted_ = true;
  heldBefore_ = lock.HeldByMainThread();
  worksBefore_ = std::exchange(lock.works_, 0);
  kindBefore_ = lock.outerKind_;
  ++lock.mainLoops_;
  if (heldBefore_) lock.LetGo();
  // What the opening handler left for after it is done before the loop.
  if (!lock.afterHandlers_.empty()) lock.RunAfterHandlers();
}

EngineLock::NestedLoop::~NestedLoop() {
  if (!counted_) return;
  EngineLock& lock = Instance();
  lock.works_ = worksBefore_;
  lock.outerKind_ = kindBefore_;
  --lock.mainLoops_;
  if (!lock.OnMainThread()) return;
  const bool held = lock.HeldByMainThread();
  if (heldBefore_ && !held) {
    lock.Park();
  } else if (!heldBefore_ && held) {
    lock.LetGo();
  }
}

EngineLock::Release::Release() {
  EngineLock& lock = Instance();
  if (!lock.HeldByMainThread()) return;
  lock.LetGo();
  released_ = true;
}

EngineLock::Release::~Release() {
  if (released_) Instance().Park();
}

bool EngineLock::LockUntil(std::chrono::steady_clock::time_point deadline) {
  if (attached_.load() == 0 || !RendersOnCaller()) return false;
  waiting_.fetch_add(1);
  int result = EBUSY;
  if (std::chrono::steady_clock::now() >= deadline) {
    result = pthread_mutex_trylock(&mutex_);
  } else {
    result = EINVAL;
    if (clockLock_.load(std::memory_order_relaxed)) {
      const timespec until = toTimespec(deadline);
#ifdef HALVO_THREAD_SANITIZER
      __tsan_mutex_pre_lock(&mutex_, __tsan_mutex_try_lock);
#endif
      result = pthread_mutex_clocklock(&mutex_, CLOCK_MONOTONIC, &until);
#ifdef HALVO_THREAD_SANITIZER
      __tsan_mutex_post_lock(
          &mutex_, __tsan_mutex_try_lock | (result != 0 ? __tsan_mutex_try_lock_failed : 0), 0);
#endif
      // A kernel without monotonic waits on this kind of mutex: poll instead.
      if (result == EINVAL) clockLock_.store(false, std::memory_order_relaxed);
    }
    if (result == EINVAL) {
      const timespec nap{0, 100'000};
      while ((result = pthread_mutex_trylock(&mutex_)) != 0 &&
             std::chrono::steady_clock::now() < deadline) {
        nanosleep(&nap, nullptr);
      }
    }
  }
  waiting_.fetch_sub(1);
  if (result != 0) return false;
  acquisitions_.fetch_add(1);
  if (attached_.load() == 0 || !RendersOnCaller()) {
    pthread_mutex_unlock(&mutex_);
    return false;
  }
  return true;
}

void EngineLock::Unlock() { pthread_mutex_unlock(&mutex_); }

}  // namespace platform
