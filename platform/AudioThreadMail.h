// What the audio thread has to tell the main thread: log lines and faults.
// The audio thread may not allocate, touch a Qt object or wait on a lock the
// main thread holds, so it writes them into a fixed ring of fixed-size
// messages and wakes the main thread through an eventfd; the main thread
// writes the lines to the log and raises the faults as unhandled exceptions,
// each as it would have done had the render run on the main thread.
//
// The mail is attached by the application object. Without it (a test with no
// application object) an audio thread logs directly, as any other thread.
#pragma once

#include <cstddef>

namespace platform {

// Marks the calling thread as the audio thread while it exists (the device's
// cycle).
class AudioThreadScope {
 public:
  AudioThreadScope() noexcept;
  ~AudioThreadScope();
  AudioThreadScope(const AudioThreadScope&) = delete;
  AudioThreadScope& operator=(const AudioThreadScope&) = delete;

 private:
  bool previous_;
};

bool onAudioThread() noexcept;

// On an audio thread with the mail attached: queues the line (cut to the
// message size) and returns true. Otherwise returns false and the caller
// logs it itself.
bool mailLogLine(const char* text, std::size_t length) noexcept;

// The kind of a fault caught on the audio thread, so that the main thread
// raises the same kind of exception.
enum class AudioFaultKind { Runtime, NilObject, OutOfBounds, Standard, Unknown };
// Queues a fault caught on a thread that is not the main thread (with the
// mail attached; else it is written to the log). `what` may be null.
void mailFault(AudioFaultKind kind, const char* what) noexcept;
// Catches nothing itself: call it from a catch block. Classifies the
// exception in flight and mails it.
void mailCurrentFault() noexcept;

// Main thread: the eventfd and its notifier, and the end of them.
void attachAudioThreadMail();
void detachAudioThreadMail();
// Main thread: writes what has come (also called by the notifier).
void drainAudioThreadMail();

}  // namespace platform
