#include "voice/VoiceVariables.h"

#include <array>
#include <string>

#include "platform/Exceptions.h"
#include "platform/MemoryBlock.h"
#include "platform/Random.h"

namespace {

// Constant-initialised, so the sets exist before any code of the program
// runs, whatever the order in which the program's globals are set up.
constinit std::array<VoiceVars, kVoiceCount> voiceSets{};

}  // namespace

VoiceVars& V00 = voiceSets[0];
VoiceVars& V01 = voiceSets[1];
VoiceVars& V02 = voiceSets[2];
VoiceVars& V03 = voiceSets[3];

VoiceVars& Voice(int n) {
  if (n < 0 || n >= kVoiceCount) {
    throw platform::OutOfBoundsException("no voice " + std::to_string(n));
  }
  return voiceSets[static_cast<std::size_t>(n)];
}

void VoiceVars::CreateSharedObjects() {
  SetStage(StageIdle);
  WhiteNoise = std::make_unique<platform::Random>();
  auto square = std::make_unique<platform::MemoryBlock>(kSquareWaveSamples * sizeof(float));
  for (int i = 0; i < kSquareWaveSamples; ++i) {
    square->SetSingle(i * 4, i < kSquareWaveSamples / 2 ? kSquareWaveLevel : -kSquareWaveLevel);
  }
  SquareWave = std::move(square);
}

void VoiceVars::CopyWaveMemory(const platform::MemoryBlock& waveMemory) {
  mWaveMemory = std::make_unique<platform::MemoryBlock>(waveMemory);
}
