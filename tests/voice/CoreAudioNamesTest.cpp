// The four-character codes and the name tables of the device set-up lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "voice/CoreAudioNames.h"

namespace {

// Only strings of exactly four characters get a code; a shorter, empty or longer string yields -1.
TEST(CoreAudioNames, FourCharacterCodes) {
  EXPECT_EQ(OSTypeToLong("dOut"), 1682929012);
  EXPECT_EQ(OSTypeToLong("sfmt"), 1936092532);
  EXPECT_EQ(OSTypeToLong("lpcm"), 1819304813);
  EXPECT_EQ(OSTypeToLong("abc"), -1);
  EXPECT_EQ(OSTypeToLong(""), -1);
  EXPECT_EQ(OSTypeToLong("abcde"), -1);
}

TEST(CoreAudioNames, ResultFormatAndFlagNames) {
  EXPECT_EQ(CoreAudioError(0), "AudioHardwareNoError");
  EXPECT_EQ(CoreAudioError(OSTypeToLong("!dev")), "AudioHardwareBadDeviceError");
  EXPECT_EQ(CoreAudioError(OSTypeToLong("stop")), "AudioHardwareNotRunningError");
  EXPECT_EQ(CoreAudioError(OSTypeToLong("!hog")), "AudioDevicePermissionsError");
  // Any result code outside the name table, such as 1, falls back to "unknown error".
  EXPECT_EQ(CoreAudioError(1), "unknown error");

  EXPECT_EQ(FormatID(OSTypeToLong("lpcm")), "AudioFormatLinearPCM");
  EXPECT_EQ(FormatID(OSTypeToLong("aac ")), "AudioFormatMPEG4AAC");
  EXPECT_EQ(FormatID(OSTypeToLong("apvs")), "AudioFormatParameterValueStream");
  EXPECT_EQ(FormatID(0), "unknown audio format");

  struct Case {
    int32_t flags;
    bool pcm;
    const char* name;
  };
  const Case cases[] = {
      {1, true, "kLinearPCMFormatFlagIsFloat"},
      {8, true, "kLinearPCMFormatFlagIsPaCM flagscked"},
      {8, false, "kAudioFormatFlagIsPacked"},
      {64, false, "kAudioFormatFlagIsNonMixable"},
      {static_cast<int32_t>(0x80000000u), true, "kLinearPCMFormatFlagsAreAllClear"},
      {9, true, "unknown PCM flag"},  // float and packed together
      {0, false, "unknown standard flag"},
  };
  // The bool picks the table: the same flag 8 reads as a linear-PCM name or a standard name. A
  // value is matched whole, so two flags combined, such as 9, get the table's "unknown" text.
  for (const Case& c : cases) EXPECT_EQ(FormatFlag(c.flags, c.pcm), c.name) << c.flags;
}

TEST(CoreAudioNames, WholeNumbers) {
  EXPECT_EQ(FormatWhole(0), "0");
  EXPECT_EQ(FormatWhole(48000.0), "48000");
  // Rounds to the nearest whole number rather than truncating: -12.6 becomes -13.
  EXPECT_EQ(FormatWhole(-12.6), "-13");
  // Large values print in full, with no exponent.
  EXPECT_EQ(FormatWhole(1937010544), "1937010544");
}

}  // namespace
