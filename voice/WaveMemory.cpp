// The application object's wave memory operations: building the sample
// block, the names and the waveform selector at start-up, and turning a
// waveform number into an oscillator's source value.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/Exceptions.h"
#include "platform/MemoryBlock.h"
#include "voice/WaveMemoryTables.h"
#include "voice/WaveMemoryText.h"

namespace {

// The decoded samples in a new block of raw bytes (native float layout), the
// form the voices copy and the plug-in reads.
std::shared_ptr<platform::MemoryBlock> MakeWaveMemoryBlock(const std::vector<float>& samples) {
  const std::size_t bytes = samples.size() * sizeof(float);
  auto block = std::make_shared<platform::MemoryBlock>(bytes);
  std::memcpy(block->Data(), samples.data(), bytes);
  return block;
}

}  // namespace

void App::LoadWaveformFile() {
  const std::string_view text = BuiltInWaveText();
  // Decoding checks the whole text first, so a failure leaves nothing
  // half-built behind.
  const std::vector<float> samples = DecodeWaveMemory(text);
  const std::vector<std::string_view> items = SplitWaveText(text);
  std::shared_ptr<platform::MemoryBlock> block = MakeWaveMemoryBlock(samples);

  mWaveMemory = std::move(block);
  std::copy(items.begin(), items.end(), WaveMemoryString.begin());
  std::copy(WaveformNames().begin(), WaveformNames().end(), WaveformName.begin());
}

void App::InitWaveArray() { FillWaveSelector(WaveArray); }

int32_t App::GetWaveIndex(int32_t n) {
  if (n < 0 || n >= static_cast<int32_t>(WaveArray.size())) {
    throw platform::OutOfBoundsException("Waveform number " + std::to_string(n) +
                                         " is outside the selector");
  }
  return WaveIndexForEntry(WaveArray[n]);
}
