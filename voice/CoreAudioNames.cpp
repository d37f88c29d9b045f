/*
 * Turns numeric Core Audio result codes, format IDs and format flags into readable names, and
 * writes whole numbers as text. Codes and IDs are matched against four-character codes packed into
 * integers. Each lookup scans its table in order and falls back to an "unknown" text when nothing
 * matches.
 */
#include "voice/CoreAudioNames.h"

#include <cmath>

#include "platform/RealToInt.h"

namespace {

struct CodeName {
  const char* code;
  const char* name;
};

// Only the codes listed here get names; any other nonzero result is reported as unknown.
constexpr CodeName kResultNames[] = {
    {"stop", "AudioHardwareNotRunningError"},
    {"what", "AudioHardwareUnspecifiedError"},
    {"who?", "AudioHardwareUnknownPropertyError"},
    {"!siz", "AudioHardwareBadPropertySizeError"},
    {"nope", "AudioHardwareIllegalOperationError"},
    {"!dev", "AudioHardwareBadDeviceError"},
    {"!str", "AudioHardwareBadStreamError"},
    {"unop", "AudioHardwareUnsupportedOperationError"},
    {"!dat", "AudioDeviceUnsupportedFormatError"},
    {"!hog", "AudioDevicePermissionsError"},
};

constexpr CodeName kFormatNames[] = {
    {"lpcm", "AudioFormatLinearPCM"},
    {"ac-3", "AudioFormatAC3"},
    {"cac3", "AudioFormat60958AC3"},
    {"ima4", "AudioFormatAppleIMA4"},
    {"aac ", "AudioFormatMPEG4AAC"},
    {"celp", "AudioFormatMPEG4CELP"},
    {"hvxc", "AudioFormatMPEG4HVXC"},
    {"twvq", "AudioFormatMPEG4TwinVQ"},
    {"MAC3", "AudioFormatMACE3"},
    {"MAC6", "AudioFormatMACE6"},
    {"ulaw", "AudioFormatULaw"},
    {"alaw", "AudioFormatALaw"},
    {"QDMC", "AudioFormatQDesign"},
    {"QDM2", "AudioFormatQDesign2"},
    {"Qclp", "AudioFormatQUALCOMM"},
    {".mp3", "AudioFormatMPEGLayer3"},
    {"mpeg", "AudioFormatMPEG"},
    {"dvca", "AudioFormatDVAudio"},
    {"vdva", "AudioFormatVariableDurationDVAudio"},
    {"time", "AudioFormatTimeCode"},
    {"midi", "AudioFormatMIDIStream"},
    {"apvs", "AudioFormatParameterValueStream"},
};

struct FlagName {
  uint32_t flag;
  const char* pcmName;
  const char* standardName;
};

// The linear-PCM name of flag 8 is the system's own text, spelling included.
constexpr FlagName kFlagNames[] = {
    {1, "kLinearPCMFormatFlagIsFloat", "kAudioFormatFlagIsFloat"},
    {2, "kLinearPCMFormatFlagIsBigEndian", "kAudioFormatFlagIsBigEndian"},
    {4, "kLinearPCMFormatFlagIsSignedInteger", "kAudioFormatFlagIsSignedInteger"},
    {8, "kLinearPCMFormatFlagIsPaCM flagscked", "kAudioFormatFlagIsPacked"},
    {16, "kLinearPCMFormatFlagIsAlignedHigh", "kAudioFormatFlagIsAlignedHigh"},
    {32, "kLinearPCMFormatFlagIsNonInterleaved", "kAudioFormatFlagIsNonInterleaved"},
    {64, "kLinearPCMFormatFlagIsNonMixable", "kAudioFormatFlagIsNonMixable"},
    {0x80000000u, "kLinearPCMFormatFlagsAreAllClear", "kAudioFormatFlagsAreAllClear"},
};

}  // namespace

// Packs four characters big-endian: the first weighs 256 cubed and the last weighs 1, so bytes 0,
// 0, 1, 2 give 258. Any other length gives -1.
int32_t OSTypeToLong(std::string_view code) {
  if (code.size() != 4) return -1;
  double sum = 0.0;
  double weight = 1.0;
  for (int i = 3; i >= 0; --i) {
    sum += static_cast<unsigned char>(code[static_cast<std::size_t>(i)]) * weight;
    weight *= 256.0;
  }
  return platform::RoundToInt32(sum);
}

std::string CoreAudioError(int32_t code) {
  // 0 has its own name before the table is searched.
  if (code == 0) return "AudioHardwareNoError";
  for (const CodeName& entry : kResultNames) {
    // Each entry's code is packed again on every call and compared whole.
    if (code == OSTypeToLong(entry.code)) return entry.name;
  }
  return "unknown error";
}

std::string FormatID(int32_t formatID) {
  for (const CodeName& entry : kFormatNames) {
    if (formatID == OSTypeToLong(entry.code)) return entry.name;
  }
  return "unknown audio format";
}

std::string FormatFlag(int32_t flags, bool pcm) {
  // The signed argument is reinterpreted as unsigned, so -2147483648 matches the 0x80000000 entry.
  const uint32_t word = static_cast<uint32_t>(flags);
  for (const FlagName& entry : kFlagNames) {
    // Only a single exact flag matches: a combination such as 1|2 = 3 names no entry and gives the
    // unknown text.
    if (word == entry.flag) return pcm ? entry.pcmName : entry.standardName;
  }
  return pcm ? "unknown PCM flag" : "unknown standard flag";
}

std::string FormatWhole(double value) {
  if (!std::isfinite(value)) return "0";
  // std::round takes halves away from zero: 2.5 gives "3" and -2.5 gives "-3".
  const double rounded = std::round(value);
  // The bounds keep the cast inside the range of long long, which ends near 9.22e18; beyond them
  // the text is 0.
  if (rounded >= -9.2e18 && rounded <= 9.2e18) {
    return std::to_string(static_cast<long long>(rounded));
  }
  return "0";
}
