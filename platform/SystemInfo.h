// What the program asks about the machine: the processor's name and speed
// and the operating system's version. The parsers take text, so that any
// /proc/cpuinfo or kernel release string can be checked without the machine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The operating-system version never reaches this value: the program uses
// its audio-device path for every version below it.
inline constexpr std::int32_t kOsVersionLimit = 999999;

// The first "model name" of /proc/cpuinfo text; empty when there is none.
std::string ParseProcessorName(std::string_view cpuinfo);
// The first "cpu MHz" of /proc/cpuinfo text, rounded; 0 when there is none.
std::int32_t ParseCpuInfoMegahertz(std::string_view cpuinfo);
// cpufreq's cpuinfo_max_freq text (kHz) as MHz, rounded; 0 when unreadable.
std::int32_t ParseCpufreqMegahertz(std::string_view kilohertz);
// A kernel release ("6.1.0-18-amd64") as major*10000 + minor*100 + patch,
// with minor and patch capped at 99 so that they never spill into the next
// field; 0 when it does not start with a number; always below
// kOsVersionLimit.
std::int32_t ParseOsVersion(std::string_view release);

// The same, read from this machine (/proc/cpuinfo, cpu0's cpufreq, uname).
std::string ProcessorName();
// The maximum clock from cpufreq where present, else the first "cpu MHz",
// else 0; or what the installed source answers.
std::int32_t ProcessorMegahertz();
std::int32_t OsVersion();

// Replaces the machine's processor speed for its lifetime (one at a time;
// main thread), so that a speed can be tested on any machine.
class ScopedProcessorMegahertz final {
 public:
  explicit ScopedProcessorMegahertz(std::int32_t megahertz);
  ~ScopedProcessorMegahertz();
  ScopedProcessorMegahertz(const ScopedProcessorMegahertz&) = delete;
  ScopedProcessorMegahertz& operator=(const ScopedProcessorMegahertz&) = delete;

 private:
  const ScopedProcessorMegahertz* previous_;
  std::int32_t megahertz_;
  friend std::int32_t ProcessorMegahertz();
};

}  // namespace platform
