// MIDI Tuning Standard messages: the bulk tuning dump (a name and all 128
// keys) and the one-byte octave tuning message (twelve cent offsets for every
// octave). The MIDI input gathers and checks a message; this decodes it into
// the active tuning table.
#include <cmath>
#include <cstdint>
#include <string>

#include "app/App.h"
#include "platform/Exceptions.h"
#include "platform/MemoryBlock.h"
#include "platform/TextSanitize.h"
#include "tuning/TuningMessages.h"
#include "tuning/TuningNumbers.h"

namespace {

constexpr int kNameLength = 16;
constexpr int kWordLength = 3;
constexpr int64_t kWordsLength = kKeyCount * kWordLength;
// One step of a frequency word's 14-bit fraction: 1/16384 of a semitone.
constexpr double kFractionCents = 0.006103515625;
constexpr uint8_t kDataMask = 0x7F;
constexpr char kUndefinedName[] = "<undefined>";
constexpr char kOctaveName[] = "<custom octave>";
// Byte 8 holds the offset of C, byte 19 that of B.
constexpr int64_t kFirstOctaveOffset = 8;
constexpr int64_t kOctaveMessageMinSize = kFirstOctaveOffset + 12;

// One byte as one character: bytes above 7F stand for the characters of the
// same number (Latin-1), in UTF-8.
void AppendByteCharacter(std::string& text, uint8_t byte) {
  if (byte < 0x80) {
    text += static_cast<char>(byte);
  } else {
    text += static_cast<char>(0xC0 | (byte >> 6));
    text += static_cast<char>(0x80 | (byte & 0x3F));
  }
}

void ShowTuningName(App& app) {
  tuning::ShowTuningMessage(app, tuning::kTuningRow, tuning::kTuningPrefix + app.CurrentTuningName);
}

}  // namespace

void App::Update_with_MTS(const platform::MemoryBlock& block, int32_t dataOffset) {
  const auto size = static_cast<int64_t>(block.Size());
  // The name, the words and the checksum must all lie inside the block;
  // refuse before anything changes.
  if (dataOffset < kNameLength || dataOffset + kWordsLength + 2 > size) {
    throw platform::OutOfBoundsException("tuning dump: data offset outside the block");
  }

  // The checksum covers everything from the byte after F0 to the last word.
  uint8_t sum = block.Byte(1);
  for (int64_t offset = 2; offset <= size - 3; ++offset) sum ^= block.Byte(offset);
  const bool checksumGood = (sum & kDataMask) == block.Byte(size - 2);

  EraseTuning();

  std::string name;
  for (int64_t offset = dataOffset - kNameLength; offset < dataOffset; ++offset) {
    AppendByteCharacter(name, block.Byte(offset));
  }
  // The name is kept in the preferences file, one line per item.
  name = platform::SanitizeName(name);

  for (int key = 0; key < kKeyCount; ++key) {
    const int64_t at = dataOffset + static_cast<int64_t>(key) * kWordLength;
    std::string word;
    for (int64_t i = 0; i < kWordLength; ++i) word += static_cast<char>(block.Byte(at + i));
    // "" (no change) and "?" (invalid) read as 0: the key stays undefined.
    TuningTable[key + kFirstKeyRow][0] = tuning::LeadingNumber(Decode_MTS(word));
  }
  DetermineScalePattern();

  if (name.empty() || name == std::string(kNameLength, ' ')) name = kUndefinedName;
  if (!STORE_Status) {
    tuning::ShowTuningMessage(
        *this, tuning::kStatusRow,
        checksumGood ? tuning::kSysExTuningPrefix + name : std::string(tuning::kSysExBadChecksum));
  }
  CustomTuningName = name;
  CurrentTuningName = name;
  ShowTuningName(*this);
}

std::string App::Decode_MTS(const std::string& word) const {
  if (word.size() != kWordLength) return "?";
  const auto xx = static_cast<uint8_t>(word[0]);
  const auto yy = static_cast<uint8_t>(word[1]);
  const auto zz = static_cast<uint8_t>(word[2]);
  if (xx > kDataMask || yy > kDataMask || zz > kDataMask) return "?";
  if (xx == kDataMask && yy == kDataMask && zz == kDataMask) return "";
  const double cents = (yy * 128 + zz) * kFractionCents;
  return tuning::FormatFrequency(EqualTemp[xx + kFirstKeyRow] * std::pow(2.0, cents / 1200.0));
}

void App::Update_with_MTS_Octave(const platform::MemoryBlock& block) {
  if (static_cast<int64_t>(block.Size()) < kOctaveMessageMinSize) {
    throw platform::OutOfBoundsException("octave tuning message too short");
  }
  EraseTuning();
  for (int key = 0; key < kKeyCount; ++key) {
    const int offsetCents = block.Byte(kFirstOctaveOffset + key % 12) - 64;
    TuningTable[key + kFirstKeyRow][0] =
        EqualTemp[key + kFirstKeyRow] * std::pow(2.0, offsetCents / 1200.0);
  }
  if (ExpandScale(true) == 0) CalculateCents();
  CustomTuning = true;
  if (!STORE_Status) tuning::ShowTuningMessage(*this, tuning::kStatusRow, tuning::kSysExOctave);
  CustomTuningName = kOctaveName;
  CurrentTuningName = kOctaveName;
  ShowTuningName(*this);
}

bool App::MTSChannelAllowed(int32_t /*channel*/, int32_t ff, int32_t gg, int32_t hh) const {
  // Any of the sixteen channel bits; the receive channel is checked by the
  // MIDI input itself.
  return (ff & 0x03) + (gg & 0x7F) + (hh & 0x7F) != 0;
}
