// The synthesizer's MIDI input port "inport": it decodes one message from
// each packet that reaches it and hands it on: notes, program changes,
// channel pressure and pitch bend to its channel-message operations,
// controllers to the controller processing, and MIDI Tuning Standard
// messages, once gathered, to the tuning. Its receive channel is
// CurrentChannel: 0 = all sixteen channels, 1..16 = that channel only.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/MidiObjects.h"

namespace platform {
class MemoryBlock;
}

class MyMidiPort : public platform::MidiPort {
 public:
  // Each packet list from the connected sources: at most its first 100
  // packets are decoded, in order, one message each; a failure ends the
  // list with the HC-1 log line. Nothing is decoded until the MIDI set-up
  // is ready and the main window has opened.
  void Event_Read(const std::shared_ptr<platform::MidiEndpoint>& endpoint,
                  const platform::MidiPacketList& list) override;
  // Called once after the port object is made; changes nothing.
  void Initialize();
  // Whether an octave tuning message's channel bitmap (its bytes 5, 6 and
  // 7) names the receive channel, or any channel when it is 0.
  bool MTSMainChannelCheck(int32_t ff, int32_t gg, int32_t hh) const;

  int32_t CurrentChannel = 0;

 protected:
  void ProcessNoteON(int32_t status, int32_t key, int32_t velocity);
  void ProcessNoteOFF(int32_t status, int32_t key);
  void ProcessProgramChange(int32_t status, int32_t program);
  void Process_MTS_Dump(const std::shared_ptr<platform::MemoryBlock>& buffer, int32_t offset);
  void MTS_Sysex_Import(const std::shared_ptr<platform::MemoryBlock>& buffer,
                        const std::shared_ptr<platform::MidiEndpoint>& endpoint);
  void Process_MTS_Octave(const std::shared_ptr<platform::MemoryBlock>& buffer);
  void MTS_Sysex_Octave(const std::shared_ptr<platform::MemoryBlock>& buffer,
                        const std::shared_ptr<platform::MidiEndpoint>& endpoint);
  void ProcessControl(int32_t status, int32_t controller, int32_t value);
  void ProcessAftertouch(int32_t status, int32_t value);
  void ProcessPitchBend(int32_t status, int32_t lsb, int32_t msb);

 private:
  // The receive-channel test: the message passes when CurrentChannel is 0,
  // or when its status is `base` on the receive channel.
  bool PassesChannel(int32_t base, int32_t status) const;
  // A note-off, or a note-on of velocity 0 (`viaNoteOn`): releases every key
  // the key's note-ons played since its last note-off, else the key plus
  // the global transpose.
  void ReleaseNote(int32_t base, int32_t status, int32_t key, bool viaNoteOn);
  void DecodePacket(const platform::MidiPacket& packet,
                    const std::shared_ptr<platform::MidiEndpoint>& endpoint);
  void GatherSystemExclusive(const platform::MidiPacket& packet,
                             const std::shared_ptr<platform::MidiEndpoint>& endpoint);
};
