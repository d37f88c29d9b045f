/*
 * Turns SIGTERM, SIGINT and SIGHUP into handler calls from the event loop. The signal handler
 * writes the signal's number as one byte into a non-blocking pipe, and a QSocketNotifier watches
 * the read end. The pipe ends live at file scope, so a second object is refused while pipeEnds[0]
 * is set. The destructor restores the saved signal actions before closing the pipe, so a later
 * signal meets the earlier handling rather than a closed descriptor.
 */
#include "platform/TerminationSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>

#include "platform/EventDispatch.h"
#include "platform/Exceptions.h"

namespace platform {
namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};

// Written by the signal handler, read on the main thread.
int pipeEnds[2] = {-1, -1};
std::array<struct sigaction, kSignals.size()> previous{};

extern "C" void onTerminationSignal(int signalNumber) {
  // write may change errno; restoring it leaves the interrupted code's errno as it was.
  const int savedErrno = errno;
  const auto byte = static_cast<unsigned char>(signalNumber);
  // Async-signal-safe; a full pipe already holds a request.
  [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void(int signalNumber)> handler)
    : handler_(std::move(handler)) {
  if (pipeEnds[0] != -1) throw RuntimeException("the termination signals are taken already");
  // Non-blocking on both ends: the handler never blocks on a full pipe, and Drain's read loop ends
  // when the pipe is empty instead of waiting.
  if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
    pipeEnds[0] = pipeEnds[1] = -1;
    throw RuntimeException("no pipe for the termination signals");
  }
  notifier_ = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Drain(); });
  struct sigaction action {};
  action.sa_handler = onTerminationSignal;
  sigemptyset(&action.sa_mask);
  // With SA_RESTART, system calls interrupted by these signals resume instead of failing with
  // EINTR.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    ::sigaction(kSignals[i], &action, &previous[i]);
  }
}

TerminationSignals::~TerminationSignals() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    ::sigaction(kSignals[i], &previous[i], nullptr);
  }
  // The notifier goes before the descriptor it watches is closed.
  notifier_.reset();
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
  pipeEnds[0] = pipeEnds[1] = -1;
}

void TerminationSignals::Drain() {
  unsigned char byte = 0;
  // Reading every pending byte gives one handler call per signal, in arrival order, even when
  // several signals came before the event loop ran.
  while (::read(pipeEnds[0], &byte, 1) == 1) {
    const int signalNumber = byte;
    runGuarded(WorkKind::Signal, [&] { handler_(signalNumber); });
  }
}

}  // namespace platform
