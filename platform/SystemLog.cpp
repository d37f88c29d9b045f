/*
 * Sends each log line to syslog and standard error, and to the newest LogCapture when one exists.
 * systemLog first offers the line to mailLogLine and writes it itself only when that returns
 * false. LogCapture objects stack through activeCapture and previous_, and each restores the
 * earlier one when destroyed. A mutex guards each capture's lines, because writers may be on any
 * thread.
 */
#include "platform/SystemLog.h"

#include <syslog.h>
#include <unistd.h>

#include <atomic>

#include "platform/AudioThreadMail.h"

namespace platform {
namespace {

std::atomic<LogCapture*> activeCapture{nullptr};

void openLogOnce() {
  // A function-local static runs openlog only once, even when the first calls race.
  static const bool opened = [] {
    openlog("HalvoCorvent", LOG_PID, LOG_USER);
    return true;
  }();
  (void)opened;
}

}  // namespace

void writeLogLine(const char* line, std::size_t length) noexcept {
  openLogOnce();
  syslog(LOG_ERR, "%.*s", static_cast<int>(length), line);
  std::string withEnd;
  try {
    withEnd.reserve(length + 1);
    withEnd.append(line, length);
    withEnd += '\n';
  } catch (...) {
    // If building the copy throws, the line has already reached syslog but skips standard error
    // and the capture.
    return;
  }
  // One write, so lines from two threads never mix.
  [[maybe_unused]] auto written = ::write(STDERR_FILENO, withEnd.data(), withEnd.size());
  if (LogCapture* capture = activeCapture.load()) {
    try {
      // Anything thrown while recording is swallowed, because this function is noexcept.
      capture->record(std::string(line, length));
    } catch (...) {
    }
  }
}

void systemLog(std::string_view line) noexcept {
  if (mailLogLine(line.data(), line.size())) return;
  writeLogLine(line.data(), line.size());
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
