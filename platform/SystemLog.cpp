#include "platform/SystemLog.h"

#include <syslog.h>
#include <unistd.h>

#include <atomic>

namespace platform {
namespace {

std::atomic<LogCapture*> activeCapture{nullptr};

void openLogOnce() {
  static const bool opened = [] {
    openlog("HalvoCorvent", LOG_PID, LOG_USER);
    return true;
  }();
  (void)opened;
}

}  // namespace

void systemLog(const std::string& line) noexcept {
  openLogOnce();
  syslog(LOG_ERR, "%s", line.c_str());
  std::string withEnd;
  try {
    withEnd = line + "\n";
  } catch (...) {
    return;
  }
  // One write, so lines from the audio thread and the main thread never mix.
  [[maybe_unused]] auto written = ::write(STDERR_FILENO, withEnd.data(), withEnd.size());
  if (LogCapture* capture = activeCapture.load()) {
    try {
      capture->record(line);
    } catch (...) {
    }
  }
}

LogCapture::LogCapture() : previous_(activeCapture.exchange(this)) {}

LogCapture::~LogCapture() { activeCapture.store(previous_); }

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

void LogCapture::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

void LogCapture::record(const std::string& line) {
  std::lock_guard lock(mutex_);
  lines_.push_back(line);
}

}  // namespace platform
