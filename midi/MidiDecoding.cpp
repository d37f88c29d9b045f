// The input port's reading of packet lists: one message from the start of
// each packet, the final-chunk test first, then the status byte; system
// exclusive MIDI Tuning Standard messages are gathered into the
// application's three buffers until a bulk dump is complete.
#include <algorithm>

#include "app/App.h"
#include "app/ErrorCodes.h"
#include "midi/MidiAccess.h"
#include "midi/MyMidiPort.h"
#include "platform/MemoryBlock.h"
#include "platform/SystemLog.h"

namespace {

constexpr uint8_t kSysexStart = 0xF0;
constexpr uint8_t kSysexEnd = 0xF7;
constexpr uint8_t kNonRealTime = 0x7E;
constexpr uint8_t kTuningStandard = 0x08;
constexpr uint8_t kBulkDump = 0x01;
constexpr uint8_t kBulkDumpWithBank = 0x04;
constexpr uint8_t kOctaveTuning = 0x08;

constexpr std::size_t kFirstChunkSize = 256;
constexpr std::size_t kDumpSize = 408;
constexpr std::size_t kDumpWithBankSize = 409;
constexpr std::size_t kOctaveSize = 21;

// The first `count` bytes of the packet into the block from `at` on.
void Store(platform::MemoryBlock& block, int64_t at, const platform::MidiPacket& packet,
           std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    block.SetByte(at + static_cast<int64_t>(i), packet.Byte(static_cast<int64_t>(i)));
  }
}

void ForgetDump(App& a) {
  a.F7_Green = false;
  a.F0_Green = false;
}

}  // namespace

void MyMidiPort::Initialize() {}

void MyMidiPort::Event_Read(const std::shared_ptr<platform::MidiEndpoint>& endpoint,
                            const platform::MidiPacketList& list) {
  try {
    const App& a = app();
    if (!a.MIDI_OK || !a.MIDI_ON) return;
    // The MIDI layer hands longer reads over in lists of this size, so that
    // the cap drops nothing that arrived.
    const int32_t last = std::min(list.Count(), platform::kMaxInputListPackets) - 1;
    for (int32_t i = 0; i <= last; ++i) DecodePacket(list.Item(i), endpoint);
  } catch (...) {
    platform::systemLog(ErrorCodes::kMidiPortRead);
  }
}

void MyMidiPort::DecodePacket(const platform::MidiPacket& packet,
                              const std::shared_ptr<platform::MidiEndpoint>& endpoint) {
  const auto size = static_cast<int64_t>(packet.Size());
  if (size == 0) return;  // holds no message
  App& a = app();
  const int32_t status = packet.Byte(0);

  // The final chunk of a split bulk dump: data bytes up to an F7.
  if (status <= 0x7F && packet.Byte(size - 1) == kSysexEnd) {
    if (packet.Size() == kDumpSize - kFirstChunkSize) {
      Store(midi::Buffer(a.SysexBlock_408), kFirstChunkSize, packet, packet.Size());
      a.F7_Green = true;
      MTS_Sysex_Import(a.SysexBlock_408, endpoint);
    } else if (packet.Size() == kDumpWithBankSize - kFirstChunkSize) {
      Store(midi::Buffer(a.SysexBlock_409), kFirstChunkSize, packet, packet.Size());
      a.F7_Green = true;
      MTS_Sysex_Import(a.SysexBlock_409, endpoint);
    } else {
      ForgetDump(a);
    }
    return;
  }

  switch (status & 0xF0) {
    case 0x90:
      ProcessNoteON(status, packet.Byte(1), packet.Byte(2));
      return;
    case 0x80:
      ProcessNoteOFF(status, packet.Byte(1));
      return;
    case 0xB0:
      ProcessControl(status, packet.Byte(1), packet.Byte(2));
      return;
    case 0xC0:
      ProcessProgramChange(status, packet.Byte(1));
      return;
    case 0xD0:
      ProcessAftertouch(status, packet.Byte(1));
      return;
    case 0xE0:
      ProcessPitchBend(status, packet.Byte(1), packet.Byte(2));
      return;
    default:
      break;  // polyphonic key pressure, system common and real time
  }
  if (status == kSysexStart) GatherSystemExclusive(packet, endpoint);
}

void MyMidiPort::GatherSystemExclusive(const platform::MidiPacket& packet,
                                       const std::shared_ptr<platform::MidiEndpoint>& endpoint) {
  App& a = app();
  const std::size_t size = packet.Size();
  const auto isTuning = [&packet](uint8_t subId) {
    return packet.Byte(1) == kNonRealTime && packet.Byte(3) == kTuningStandard &&
           packet.Byte(4) == subId;
  };

  if (size == kFirstChunkSize) {
    // A first chunk always starts a new dump: a final chunk stored before
    // it belongs to another dump, and pairing the two would install a
    // tuning made of two halves.
    if (isTuning(kBulkDump)) {
      Store(midi::Buffer(a.SysexBlock_408), 0, packet, kFirstChunkSize);
      a.F7_Green = false;
      a.F0_Green = true;
      MTS_Sysex_Import(a.SysexBlock_408, endpoint);
    } else if (isTuning(kBulkDumpWithBank)) {
      Store(midi::Buffer(a.SysexBlock_409), 0, packet, kFirstChunkSize);
      a.F7_Green = false;
      a.F0_Green = true;
      MTS_Sysex_Import(a.SysexBlock_409, endpoint);
    } else {
      ForgetDump(a);
    }
    return;
  }

  if ((size == kDumpSize || size == kDumpWithBankSize) && packet.Byte(size - 1) == kSysexEnd) {
    if (isTuning(kBulkDump)) {
      Store(midi::Buffer(a.SysexBlock_408), 0, packet, kDumpSize);
      a.F7_Green = true;
      a.F0_Green = true;
      MTS_Sysex_Import(a.SysexBlock_408, endpoint);
    } else if (size == kDumpWithBankSize && isTuning(kBulkDumpWithBank)) {
      // (A 408-byte message is one byte short of this form: not a dump.)
      Store(midi::Buffer(a.SysexBlock_409), 0, packet, kDumpWithBankSize);
      a.F7_Green = true;
      a.F0_Green = true;
      MTS_Sysex_Import(a.SysexBlock_409, endpoint);
    } else {
      ForgetDump(a);
    }
    return;
  }

  if (size == kOctaveSize && packet.Byte(kOctaveSize - 1) == kSysexEnd) {
    if (isTuning(kOctaveTuning)) {
      Store(midi::Buffer(a.SysexBlock_21), 0, packet, kOctaveSize);
      MTS_Sysex_Octave(a.SysexBlock_21, endpoint);
    }
    // Recognised or not, it comes between the parts of any dump begun.
    ForgetDump(a);
    return;
  }

  ForgetDump(a);
}
