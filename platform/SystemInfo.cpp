/*
 * Reads the processor's name and clock speed and the kernel version. Each value is split into a
 * reader, which fetches text from /proc, sysfs or uname, and a parser, which works on that text
 * alone. FindField walks cpuinfo text line by line and returns the first matching key's trimmed
 * value. ParseNumber and TakeNumber turn text into numbers, refusing or capping what does not fit.
 * ProcessorMegahertz first asks the most recently constructed ScopedProcessorMegahertz; each one
 * links to the one before it through previous_ and reinstalls it when destroyed, so scopes must
 * end in the reverse of their creation order.
 */
#include "platform/SystemInfo.h"

#include <sys/utsname.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

constexpr std::string_view kBlank = " \t\r\n";

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlank);
  // An empty or all-blank text gives the empty view, so a line "cpu MHz :   " yields no number.
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kBlank);
  return text.substr(first, last - first + 1);
}

// The value of the first "key : value" line of cpuinfo text whose key is key.
bool FindField(std::string_view cpuinfo, std::string_view key, std::string_view& value) {
  while (!cpuinfo.empty()) {
    const std::size_t end = cpuinfo.find('\n');
    const std::string_view line = cpuinfo.substr(0, end);
    // The last line need not end in "\n": when no newline is left, the rest of the text becomes
    // the final line and the loop stops after it.
    cpuinfo = end == std::string_view::npos ? std::string_view{} : cpuinfo.substr(end + 1);
    const std::size_t colon = line.find(':');
    // Keys are compared after trimming, so "cpu MHz\t\t: 2400.000" matches "cpu MHz". Only the
    // first colon splits the line, so a value may itself contain colons; a line without a colon is
    // skipped.
    if (colon != std::string_view::npos && Trim(line.substr(0, colon)) == key) {
      value = Trim(line.substr(colon + 1));
      return true;
    }
  }
  return false;
}

// A non-negative decimal number, parsed in the C locale whatever the user's.
bool ParseNumber(std::string_view text, double& number) {
  text = Trim(text);
  // from_chars must consume the whole trimmed text: "2400.000" parses, but "2400 MHz" fails
  // because end stops at the space.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc{} && end == text.data() + text.size() && std::isfinite(number) &&
         number >= 0;
}

std::int32_t RoundedMegahertz(double megahertz) {
  // The cap keeps the cast in range, so anything above 2147483647 becomes 2147483647. Example:
  // 2399.6 rounds to 2400.
  return static_cast<std::int32_t>(std::min(std::round(megahertz), 2147483647.0));
}

std::string ReadSmallFile(const char* path) {
  std::ifstream in(path);
  // A missing or unreadable file gives empty text, which the parsers turn into an empty name or 0.
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Leading decimal digits of text, consumed; false when there are none.
bool TakeNumber(std::string_view& text, std::int64_t& number) {
  std::size_t digits = 0;
  number = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
    // Capping at each digit keeps number * 10 far from overflow however long the run of digits is;
    // "99999999999" gives 1000000.
    number = std::min<std::int64_t>(number * 10 + (text[digits] - '0'), 1000000);
    ++digits;
  }
  text.remove_prefix(digits);
  return digits > 0;
}

}  // namespace

std::string ParseProcessorName(std::string_view cpuinfo) {
  std::string_view name;
  return FindField(cpuinfo, "model name", name) ? std::string(name) : std::string{};
}

std::int32_t ParseCpuInfoMegahertz(std::string_view cpuinfo) {
  std::string_view text;
  double megahertz = 0;
  if (!FindField(cpuinfo, "cpu MHz", text) || !ParseNumber(text, megahertz)) return 0;
  return RoundedMegahertz(megahertz);
}

std::int32_t ParseCpufreqMegahertz(std::string_view kilohertz) {
  double value = 0;
  if (!ParseNumber(kilohertz, value)) return 0;
  // Example: "3600000" kHz gives 3600.0 MHz, which rounds to 3600.
  return RoundedMegahertz(value / 1000.0);
}

std::int32_t ParseOsVersion(std::string_view release) {
  std::int64_t major = 0;
  std::int64_t minor = 0;
  std::int64_t patch = 0;
  if (!TakeNumber(release, major)) return 0;
  // Minor and patch are optional: "6" gives 60000. For "6.1.0-18-amd64" the parse takes major 6,
  // minor 1 and patch 0, then stops at "-", giving 60100.
  if (!release.empty() && release.front() == '.') {
    release.remove_prefix(1);
    if (TakeNumber(release, minor) && !release.empty() && release.front() == '.') {
      release.remove_prefix(1);
      TakeNumber(release, patch);
    }
  }
  // Example: "5.15.123" gives 50000 + 1500 + 99 = 51599, with patch capped at 99. Since major is
  // at most 1000000, the sum fits in 64 bits before the clamp to kOsVersionLimit - 1.
  const std::int64_t version =
      major * 10000 + std::min<std::int64_t>(minor, 99) * 100 + std::min<std::int64_t>(patch, 99);
  return static_cast<std::int32_t>(std::min<std::int64_t>(version, kOsVersionLimit - 1));
}

std::string ProcessorName() { return ParseProcessorName(ReadSmallFile("/proc/cpuinfo")); }

namespace {
const ScopedProcessorMegahertz* installedSpeed = nullptr;
}  // namespace

ScopedProcessorMegahertz::ScopedProcessorMegahertz(std::int32_t megahertz)
    : previous_(installedSpeed), megahertz_(megahertz) {
  // The newest object becomes the one ProcessorMegahertz answers from.
  installedSpeed = this;
}

ScopedProcessorMegahertz::~ScopedProcessorMegahertz() { installedSpeed = previous_; }

std::int32_t ProcessorMegahertz() {
  if (installedSpeed != nullptr) return installedSpeed->megahertz_;
  // The cpufreq maximum is tried first. A missing or unparsable file gives 0, which falls through
  // to cpuinfo's "cpu MHz".
  const std::int32_t maximum =
      ParseCpufreqMegahertz(ReadSmallFile("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
  if (maximum > 0) return maximum;
  return ParseCpuInfoMegahertz(ReadSmallFile("/proc/cpuinfo"));
}

std::int32_t OsVersion() {
  utsname name{};
  // A failing uname gives 0, the same as a release that does not start with a number.
  if (::uname(&name) != 0) return 0;
  return ParseOsVersion(name.release);
}

}  // namespace platform
