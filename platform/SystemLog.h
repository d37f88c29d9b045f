// The system log: each line goes to syslog(3) and the same line to standard
// error. A test captures the lines with LogCapture instead of reading syslog.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Writes one line. Safe from any thread. On the audio thread, once the
// application object has attached the audio thread's mail, the line goes to
// the main thread instead, which writes it (AudioThreadMail.h): the line is
// copied into the mail, so a line that needs no building (a constant text)
// costs the audio thread no allocation.
void systemLog(std::string_view line) noexcept;

void writeLogLine(const char* line, std::size_t length) noexcept;

// While one exists, lines are recorded here as well as logged.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const;
  void clear();

 private:
  friend void writeLogLine(const char* line, std::size_t length) noexcept;
  void record(const std::string& line);

  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  LogCapture* previous_;
};

}  // namespace platform
