/*
 * Lets audio threads hand log lines and caught faults to the main thread without allocating or
 * locking. They copy them into fixed-size messages in a bounded lock-free ring and bump an
 * eventfd. A Qt socket notifier on the main thread reads the eventfd and drains the ring, logging
 * lines and re-raising faults through reportUnhandled in the order they were queued.
 * attachAudioThreadMail must run before anything is queued; until then, and after
 * detachAudioThreadMail, posting fails and callers log directly. Messages that find the ring full
 * are only counted, and the count is logged at the next drain.
 */
#include "platform/AudioThreadMail.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "platform/EventDispatch.h"
#include "platform/Exceptions.h"
#include "platform/SystemLog.h"

namespace platform {
namespace {

// Set only inside an AudioThreadScope; mailLogLine queues nothing for any other thread.
thread_local bool audioThread = false;

// Text is cut to 248 bytes and carries no terminating nul; length gives its size.
struct Message {
  bool fault = false;
  AudioFaultKind kind = AudioFaultKind::Unknown;
  std::size_t length = 0;
  std::array<char, 248> text{};
};

// A bounded queue for several producers (one thread per open device) and one
// consumer (the main thread), after Dmitry Vyukov's: each cell carries a
// sequence number that says whose turn it is.
class Ring {
 public:
  // With 64 cells, a 65th push before the main thread pops reports the ring full.
  static constexpr std::size_t kCells = 64;

  Ring() {
    // Cell i starts with sequence i, which marks it free for the producer that claims position i.
    for (std::size_t i = 0; i < kCells; ++i) cells_[i].sequence.store(i);
  }

  bool Push(const Message& message) noexcept {
    std::size_t position = enqueue_.load(std::memory_order_relaxed);
    for (;;) {
      Cell& cell = cells_[position % kCells];
      const std::size_t sequence = cell.sequence.load(std::memory_order_acquire);
      // Zero means the cell is free for this position. Negative means it still holds the message
      // from one lap earlier (at position p+64 an unpopped cell reads p+1, so diff is -63), so the
      // ring is full. Positive means another producer already took this position.
      const auto diff = static_cast<std::intptr_t>(sequence) - static_cast<std::intptr_t>(position);
      if (diff == 0) {
        // On failure compare_exchange_weak reloads position, and the loop retries with it.
        if (enqueue_.compare_exchange_weak(position, position + 1, std::memory_order_relaxed)) {
          cell.message = message;
          // The release store publishes the copied message to the consumer's acquire load.
          cell.sequence.store(position + 1, std::memory_order_release);
          return true;
        }
      } else if (diff < 0) {
        return false;  // full
      } else {
        position = enqueue_.load(std::memory_order_relaxed);
      }
    }
  }

  bool Pop(Message& message) noexcept {
    Cell& cell = cells_[dequeue_ % kCells];
    const std::size_t sequence = cell.sequence.load(std::memory_order_acquire);
    // Only sequence dequeue_+1 means a producer has finished writing this cell. Anything else
    // means the ring is empty or the cell is still being filled.
    if (sequence != dequeue_ + 1) return false;
    message = cell.message;
    // Makes the cell free for the producer one lap later, at position dequeue_+64.
    cell.sequence.store(dequeue_ + kCells, std::memory_order_release);
    ++dequeue_;
    return true;
  }

 private:
  struct Cell {
    std::atomic<std::size_t> sequence{0};
    Message message;
  };
  std::array<Cell, kCells> cells_;
  std::atomic<std::size_t> enqueue_{0};
  std::size_t dequeue_ = 0;  // the main thread's alone
};

Ring ring;
// Made once and kept for the process's life, so that an audio thread that
// read the descriptor just before a detach never writes to a closed one.
std::atomic<int> wakeFd{-1};
std::atomic<bool> attached{false};
// Messages lost to a full ring; post still answers true so the caller does not also log them
// itself.
std::atomic<uint64_t> dropped{0};
std::unique_ptr<QSocketNotifier> notifier;

bool post(const Message& message) noexcept {
  if (!attached.load(std::memory_order_acquire)) return false;
  const int fd = wakeFd.load(std::memory_order_acquire);
  if (fd < 0) return false;
  // A full ring counts the loss and skips the wake-up.
  if (!ring.Push(message)) {
    dropped.fetch_add(1, std::memory_order_relaxed);
    return true;
  }
  const uint64_t one = 1;
  // A full counter only means a wake-up is pending already.
  [[maybe_unused]] const ssize_t written = ::write(fd, &one, sizeof one);
  return true;
}

// With null text the message stays empty; otherwise at most 248 bytes are copied.
Message make(bool fault, AudioFaultKind kind, const char* text, std::size_t length) noexcept {
  Message message;
  message.fault = fault;
  message.kind = kind;
  if (text != nullptr) {
    message.length = std::min(length, message.text.size());
    std::memcpy(message.text.data(), text, message.length);
  }
  return message;
}

struct UnknownAudioFault {};

// Raises the same exception type that mailCurrentFault caught, with its message text; the Unknown
// kind has neither, so it becomes UnknownAudioFault.
std::exception_ptr rebuild(const Message& message) {
  const std::string text(message.text.data(), message.length);
  switch (message.kind) {
    case AudioFaultKind::NilObject:
      return std::make_exception_ptr(NilObjectException(text));
    case AudioFaultKind::OutOfBounds:
      return std::make_exception_ptr(OutOfBoundsException(text));
    case AudioFaultKind::Runtime:
      return std::make_exception_ptr(RuntimeException(text));
    case AudioFaultKind::Standard:
      return std::make_exception_ptr(std::runtime_error(text));
    case AudioFaultKind::Unknown:
      break;
  }
  return std::make_exception_ptr(UnknownAudioFault{});
}

}  // namespace

// Saves the flag so that nested scopes restore the outer value.
AudioThreadScope::AudioThreadScope() noexcept : previous_(audioThread) { audioThread = true; }

AudioThreadScope::~AudioThreadScope() { audioThread = previous_; }

bool onAudioThread() noexcept { return audioThread; }

bool mailLogLine(const char* text, std::size_t length) noexcept {
  if (!audioThread) return false;
  return post(make(false, AudioFaultKind::Unknown, text, length));
}

void mailFault(AudioFaultKind kind, const char* what) noexcept {
  const std::size_t length = what != nullptr ? std::strlen(what) : 0;
  // post fails when the mail is not attached or has no eventfd, and then the fault goes straight
  // to the log.
  if (post(make(true, kind, what, length))) return;
  // Built in place: this may still be the audio thread (the mail could not
  // be attached), which allocates nothing.
  std::array<char, 320> line{};
  // snprintf returns the untruncated length, so it is clamped to the bytes actually written before
  // the nul.
  const int written =
      std::snprintf(line.data(), line.size(), "Unhandled exception on the audio thread: %s",
                    what != nullptr ? what : "unknown exception");
  if (written > 0) {
    systemLog(std::string_view(line.data(),
                               std::min(static_cast<std::size_t>(written), line.size() - 1)));
  }
}

void mailCurrentFault() noexcept {
  try {
    // Rethrows the exception in flight so that each handler can map its type to the kind rebuild
    // turns back into that type.
    throw;
  } catch (const NilObjectException& e) {
    mailFault(AudioFaultKind::NilObject, e.what());
  } catch (const OutOfBoundsException& e) {
    mailFault(AudioFaultKind::OutOfBounds, e.what());
  } catch (const RuntimeException& e) {
    mailFault(AudioFaultKind::Runtime, e.what());
  } catch (const std::exception& e) {
    mailFault(AudioFaultKind::Standard, e.what());
  } catch (...) {
    mailFault(AudioFaultKind::Unknown, nullptr);
  }
}

void attachAudioThreadMail() {
  // A second attach does nothing; the eventfd is made once and reused after a detach.
  if (attached.load()) return;
  int fd = wakeFd.load();
  if (fd < 0) {
    fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // attached stays false, so every post fails.
    if (fd < 0) return;  // audio threads then log directly
    wakeFd.store(fd, std::memory_order_release);
  }
  notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [fd] {
    uint64_t count = 0;
    // The read clears the whole counter, so one drain serves every write made since the last one.
    [[maybe_unused]] const ssize_t got = ::read(fd, &count, sizeof count);
    drainAudioThreadMail();
  });
  attached.store(true, std::memory_order_release);
}

void detachAudioThreadMail() {
  // Clearing the flag first stops new posts; the final drain then logs what was already queued.
  if (!attached.exchange(false)) return;
  drainAudioThreadMail();
  notifier.reset();
}

void drainAudioThreadMail() {
  Message message;
  while (ring.Pop(message)) {
    const std::string text(message.text.data(), message.length);
    if (!message.fault) {
      systemLog(text);
      continue;
    }
    reportUnhandled(rebuild(message));
  }
  // The exchange resets the count, so each loss is reported once.
  if (const uint64_t lost = dropped.exchange(0); lost > 0) {
    systemLog("Audio thread: " + std::to_string(lost) + " messages dropped, the queue was full");
  }
}

}  // namespace platform
