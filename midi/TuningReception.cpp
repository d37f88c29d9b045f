// Whether a gathered MIDI Tuning Standard message is applied: a bulk dump
// once both of its parts are in place, an octave message once its channel
// bitmap names the receive channel. Applying it is the tuning's work.
#include "app/App.h"
#include "midi/MidiAccess.h"
#include "midi/MyMidiPort.h"
#include "platform/MemoryBlock.h"

namespace {

// Everything of a dump before its 128 frequency words and after them.
constexpr int32_t kDumpFrame = 386;

}  // namespace

void MyMidiPort::MTS_Sysex_Import(const std::shared_ptr<platform::MemoryBlock>& buffer,
                                  const std::shared_ptr<platform::MidiEndpoint>& endpoint) {
  App& a = app();
  if (!a.F0_Green || !a.F7_Green || !buffer || !endpoint) return;
  const auto size = static_cast<int32_t>(buffer->Size());
  if (size == 408 || size == 409) Process_MTS_Dump(buffer, size - kDumpFrame);
  a.F0_Green = false;
  a.F7_Green = false;
}

void MyMidiPort::Process_MTS_Dump(const std::shared_ptr<platform::MemoryBlock>& buffer,
                                  int32_t offset) {
  app().Update_with_MTS(midi::Buffer(buffer), offset);
}

void MyMidiPort::MTS_Sysex_Octave(const std::shared_ptr<platform::MemoryBlock>& buffer,
                                  const std::shared_ptr<platform::MidiEndpoint>& endpoint) {
  if (buffer && endpoint) Process_MTS_Octave(buffer);
}

void MyMidiPort::Process_MTS_Octave(const std::shared_ptr<platform::MemoryBlock>& buffer) {
  const platform::MemoryBlock& block = midi::Buffer(buffer);
  if (MTSMainChannelCheck(block.Byte(5), block.Byte(6), block.Byte(7))) {
    app().Update_with_MTS_Octave(block);
  }
}

bool MyMidiPort::MTSMainChannelCheck(int32_t ff, int32_t gg, int32_t hh) const {
  // Byte 5 holds channels 15 and 16, byte 6 channels 8..14, byte 7 1..7.
  int32_t maskF = 0, maskG = 0, maskH = 0;
  if (CurrentChannel == 0) {
    maskF = 0x03;
    maskG = 0x7F;
    maskH = 0x7F;
  } else if (CurrentChannel >= 1 && CurrentChannel <= 7) {
    maskH = 1 << (CurrentChannel - 1);
  } else if (CurrentChannel >= 8 && CurrentChannel <= 14) {
    maskG = 1 << (CurrentChannel - 8);
  } else if (CurrentChannel == 15 || CurrentChannel == 16) {
    maskF = 1 << (CurrentChannel - 15);
  }
  return (ff & 0x03 & maskF) + (gg & 0x7F & maskG) + (hh & 0x7F & maskH) > 0;
}
