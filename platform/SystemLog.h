// The system log: each line goes to syslog(3) and the same line to standard
// error. A test captures the lines with LogCapture instead of reading syslog.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace platform {

// Writes one line. Safe from any thread, the audio thread included (syslog
// and a single write to standard error; no allocation beyond the line).
void systemLog(const std::string& line) noexcept;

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
  friend void systemLog(const std::string& line) noexcept;
  void record(const std::string& line);

  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  LogCapture* previous_;
};

}  // namespace platform
