// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C in a terminal, a service
// manager stopping the program) become a call on the main thread, from the
// event loop, so the program can shut down the normal way. The signal
// handler only writes the signal's number into a pipe; a notifier on the
// pipe's other end makes the call, inside the unhandled-exception boundary.
//
// One object at a time; it restores the signals' earlier handling when it
// goes.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

class TerminationSignals : public QObject {
 public:
  explicit TerminationSignals(std::function<void(int signalNumber)> handler);
  ~TerminationSignals() override;
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  void Drain();

  std::function<void(int)> handler_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace platform
