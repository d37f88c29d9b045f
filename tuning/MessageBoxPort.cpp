/*
 * Holds one process-wide message box callback and sends each message to it, or to the system log
 * while the callback is empty.
 */
#include "tuning/MessageBoxPort.h"

#include <utility>

#include "platform/SystemLog.h"

namespace tuning {

namespace {
MessageBoxPort& Port() {
  static MessageBoxPort port;
  return port;
}
}  // namespace

void SetMessageBoxPort(MessageBoxPort port) { Port() = std::move(port); }

void ShowMessageBox(const std::string& message) {
  if (Port()) {
    Port()(message);
  } else {
    platform::systemLog(message);
  }
}

}  // namespace tuning
