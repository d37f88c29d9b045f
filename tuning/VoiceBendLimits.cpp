#include "tuning/VoiceBendLimits.h"

namespace tuning {

std::array<VoiceBendLimitEntry, kVoiceCount>& VoiceBendLimitTable() {
  static std::array<VoiceBendLimitEntry, kVoiceCount> table{};
  return table;
}

std::optional<VoiceKey> ReadVoiceKey(int voice) {
  if (voice < 0 || voice >= kVoiceCount) return std::nullopt;
  return VoiceBendLimitTable()[voice].key;
}

void WriteVoiceBendLimits(int voice, int oscillator, double centMin, double centMax) {
  if (voice < 0 || voice >= kVoiceCount || oscillator < 1 || oscillator > 3) return;
  auto& entry = VoiceBendLimitTable()[voice];
  entry.centMin[oscillator - 1] = centMin;
  entry.centMax[oscillator - 1] = centMax;
}

}  // namespace tuning
