// Processor name and speed from /proc/cpuinfo and cpufreq text, and the
// operating-system version from kernel release strings.
#include <gtest/gtest.h>

#include "platform/SystemInfo.h"

namespace {

// Two processors: only the first block's model name and cpu MHz are expected, so the second
// block's values must be ignored.
constexpr const char* kIntelCpuinfo =
    "processor\t: 0\n"
    "vendor_id\t: GenuineIntel\n"
    "cpu family\t: 6\n"
    "model\t\t: 85\n"
    "model name\t: Intel(R) Xeon(R) Gold 6230 CPU @ 2.10GHz\n"
    "stepping\t: 7\n"
    "cpu MHz\t\t: 2095.077\n"
    "cache size\t: 28160 KB\n"
    "\n"
    "processor\t: 1\n"
    "model name\t: Second Processor\n"
    "cpu MHz\t\t: 3900.000\n";

// Has neither a model name line nor a cpu MHz line, so both parsers fall back to their empty
// answers.
constexpr const char* kArmCpuinfo =
    "processor\t: 0\n"
    "BogoMIPS\t: 48.00\n"
    "Features\t: fp asimd evtstrm aes pmull sha1 sha2 crc32 cpuid\n"
    "CPU implementer\t: 0x41\n"
    "CPU part\t: 0xd08\n";

TEST(SystemInfo, ProcessorNameAndSpeedFromCpuinfo) {
  struct Case {
    std::string text;
    std::string name;
    std::int32_t megahertz;
  };
  // The speed rounds to the nearest megahertz: 2095.077 gives 2095 and 2399.5 gives 2400. An empty
  // value after the colon gives an empty name. A value that is not a plain non-negative number
  // gives 0. A key must match whole, so "model names" is skipped.
  const std::vector<Case> cases = {
      {kIntelCpuinfo, "Intel(R) Xeon(R) Gold 6230 CPU @ 2.10GHz", 2095},
      {kArmCpuinfo, "", 0},
      {"", "", 0},
      {"model name\t:\ncpu MHz\t\t: 2399.5\r\n", "", 2400},
      {"model name: PowerPC G5\ncpu MHz : fast\n", "PowerPC G5", 0},
      {"cpu MHz\t: 2,4\n", "", 0},  // a comma is no decimal point, whatever the locale
      {"cpu MHz\t: -800\n", "", 0},
      {"model names\t: wrong key\nmodel name\t: Right\n", "Right", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(platform::ParseProcessorName(c.text), c.name);
    EXPECT_EQ(platform::ParseCpuInfoMegahertz(c.text), c.megahertz);
  }
}

TEST(SystemInfo, CpufreqMaximumInMegahertz) {
  // The text is in kilohertz: 3500000 becomes 3500, and 2999500 rounds up to 3000. Empty,
  // non-numeric, negative or space-separated text gives 0.
  const std::vector<std::pair<std::string, std::int32_t>> cases = {
      {"3500000\n", 3500}, {"800000", 800}, {"2095077\n", 2095}, {"2999500", 3000}, {"", 0},
      {"abc\n", 0},        {"-1000\n", 0},  {"12 34", 0},
  };
  for (const auto& [text, megahertz] : cases) {
    EXPECT_EQ(platform::ParseCpufreqMegahertz(text), megahertz) << text;
  }
}

TEST(SystemInfo, OsVersionFromKernelRelease) {
  // The version is major * 10000 + minor * 100 + patch. Minor and patch are each capped at 99, and
  // the whole at 999998: "6.100.2" gives 60000 + 9900 + 2 = 69902. A missing part counts as 0, as
  // in "6.8". Text that does not start with a digit gives 0.
  const std::vector<std::pair<std::string, std::int32_t>> cases = {
      {"6.1.0-18-amd64", 60100},
      {"5.15.153.1-microsoft-standard-WSL2", 51599},  // patch capped: stays below 5.16
      {"5.16.0", 51600},
      {"4.19.0", 41900},
      {"6.8", 60800},
      {"6.10-rc3", 61000},
      {"7", 70000},
      {"3.2.101", 30299},
      {"6.100.2", 69902},
      {"99.99.98", 999998},
      {"99.99.99", 999998},  // 999999 itself would pick the other audio path
      {"100.0.0", 999998},
      {"123456789012345678901234567890.1.1", 999998},
      {"garbage", 0},
      {"", 0},
      {"-6.1.0", 0},
      {"v6.1.0", 0},
  };
  for (const auto& [release, version] : cases) {
    SCOPED_TRACE(release);
    const std::int32_t parsed = platform::ParseOsVersion(release);
    EXPECT_EQ(parsed, version);
    // Every case, the overflowing ones included, must stay below the limit.
    EXPECT_LT(parsed, platform::kOsVersionLimit);
  }
}

TEST(SystemInfo, ThisMachineAnswers) {
  const std::int32_t version = platform::OsVersion();
  // Only ranges are checked, since the real values depend on the host.
  EXPECT_GT(version, 0);
  EXPECT_LT(version, platform::kOsVersionLimit);
  EXPECT_GE(platform::ProcessorMegahertz(), 0);
  EXPECT_EQ(platform::ProcessorName().find('\n'), std::string::npos);
}

// A speed installed for a while answers instead of the machine's, and the
// machine's comes back after it.
TEST(SystemInfo, AnInstalledSpeedStandsInForTheMachinesWhileItLasts) {
  const std::int32_t machine = platform::ProcessorMegahertz();
  {
    platform::ScopedProcessorMegahertz slow(1999);
    EXPECT_EQ(platform::ProcessorMegahertz(), 1999);
    {
      // Zero is installed like any other speed and reported as it is; it does not fall back to the
      // machine's speed.
      platform::ScopedProcessorMegahertz unknown(0);
      EXPECT_EQ(platform::ProcessorMegahertz(), 0);
    }
    EXPECT_EQ(platform::ProcessorMegahertz(), 1999);
  }
  EXPECT_EQ(platform::ProcessorMegahertz(), machine);
}

}  // namespace
