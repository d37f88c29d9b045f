// MIDI Tuning Standard messages handed to the application's operations as
// the MIDI input hands them over: a bulk dump with the offset of its
// frequency words, and the octave message. Any block either is refused
// before anything changes or installs a tuning within the frequency limit,
// under a name that is safe to keep and to show.
//
// Input: byte 0 picks the message (bit 0: octave; bit 1: a program store is
// armed), bytes 1..2 the dump's data offset (signed), the rest is the block.
//
// After each input the synthesizer plays what the input left, and every
// voice must render finite sound (fuzz::PlayAndRender).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "display/DisplayText.h"
#include "fuzz/FuzzWorld.h"
#include "platform/Exceptions.h"
#include "platform/MemoryBlock.h"
#include "tuning/TuningMessages.h"
#include "tuning/TuningNumbers.h"

namespace {

constexpr int kNameLength = 16;
constexpr double kMaxHertz = 192000.0;

platform::MemoryBlock Block(const uint8_t* data, std::size_t size) {
  platform::MemoryBlock block(size);
  for (std::size_t i = 0; i < size; ++i) block.SetByte(static_cast<int64_t>(i), data[i]);
  return block;
}

void CheckTuningRow(fuzz::World& world) {
  const App& app = world.app();
  fuzz::Check(app.CustomTuning && app.CurrentTuningName == app.CustomTuningName,
              "the message's tuning is not the active custom tuning");
  fuzz::Check(
      world.DisplayRow(tuning::kTuningRow) ==
          FitDisplayLine(CleanDisplayMessage(tuning::kTuningPrefix + app.CustomTuningName), 30),
      "the tuning row does not show the tuning's name");
}

// The message, and what it must leave behind.
void TakeMessage(const uint8_t* data, std::size_t size) {
  fuzz::World& world = fuzz::World::Get();
  world.Reset();
  App& app = world.app();
  const bool octave = (data[0] & 1) != 0;
  app.STORE_Status = (data[0] & 2) != 0;
  const auto offset = static_cast<int16_t>(data[1] | data[2] << 8);
  const platform::MemoryBlock block = Block(data + 3, size - 3);
  const auto blockSize = static_cast<int64_t>(block.Size());
  const fuzz::ProgramMemory before = fuzz::ProgramMemory::Of(app);

  bool refused = false;
  try {
    if (octave) {
      app.Update_with_MTS_Octave(block);
    } else {
      app.Update_with_MTS(block, offset);
    }
  } catch (const platform::OutOfBoundsException&) {
    refused = true;
  }

  fuzz::CheckTuning(app, refused ? 0.0 : kMaxHertz);
  fuzz::CheckDisplay(world.window());
  const bool fits =
      octave ? blockSize >= 20 : offset >= kNameLength && offset + 3 * kKeyCount + 2 <= blockSize;
  fuzz::Check(refused != fits, fits ? "a message that fits its block was refused"
                                    : "a message that does not fit its block was taken");
  if (refused) {
    fuzz::Check(fuzz::ProgramMemory::Of(app) == before, "a refused message changed the memory");
    return;
  }
  CheckTuningRow(world);

  for (int key = 0; key < kKeyCount; ++key) {
    const double got = app.TuningTable[static_cast<std::size_t>(key + kFirstKeyRow)][0];
    const double equal = app.EqualTemp[static_cast<std::size_t>(key + kFirstKeyRow)];
    if (octave) {
      const int cents = block.Byte(8 + key % 12) - 64;
      fuzz::Check(got == equal * std::pow(2.0, cents / 1200.0),
                  "a key lost the offset of the octave message");
      continue;
    }
    std::string word;
    for (int i = 0; i < 3; ++i) {
      word += static_cast<char>(block.Byte(offset + 3 * key + i));
    }
    const double hertz = tuning::LeadingNumber(app.Decode_MTS(word));
    if (hertz > 0.0) fuzz::Check(got == hertz, "a key lost the frequency of its word");
  }
  if (!octave) {
    const std::string& name = app.CustomTuningName;
    fuzz::Check(name == "<undefined>" || DisplayLength(name) <= kNameLength,
                "a dump's name is longer than its field");
  }
  // Only the tuning changes.
  fuzz::ProgramMemory after = fuzz::ProgramMemory::Of(app);
  after.TuningTable = before.TuningTable;
  after.CustomTuning = before.CustomTuning;
  after.CustomTuningName = before.CustomTuningName;
  after.CurrentTuningName = before.CurrentTuningName;
  fuzz::Check(after == before, "a tuning message changed more than the tuning");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  TakeMessage(data, size);
  fuzz::PlayAndRender(fuzz::World::Get().app());
  return 0;
}
