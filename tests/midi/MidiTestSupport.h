// Shared set-up of the MIDI tests: the application object with the voices
// and key state that allocation needs (AllocationTest), a scripted MIDI
// system in place of a real one, message boxes and log lines captured, the
// three tuning buffers as start-up makes them, and helpers to build packets
// and dumps.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../allocation/AllocationFixture.h"
#include "midi/ControllerDispatch.h"
#include "midi/MyMidiPort.h"
#include "midi/ProgramSelection.h"
#include "platform/FakeMidiBackend.h"
#include "platform/MemoryBlock.h"
#include "platform/MessageBox.h"
#include "platform/MidiObjects.h"
#include "platform/SystemLog.h"

namespace midi_test {

using Bytes = std::vector<uint8_t>;

inline platform::MidiPacketList List(std::initializer_list<Bytes> packets) {
  platform::MidiPacketList list;
  for (const Bytes& bytes : packets) list.Append(platform::MidiPacket(bytes));
  return list;
}

inline platform::MidiEndpointInfo Source(const std::string& model, const std::string& name) {
  return {model + "/" + name, name, model};
}

// A whole bulk tuning dump, 408 bytes (sub-ID 01) or 409 (sub-ID 04): the
// name padded to 16 bytes, key k tuned to the equal-tempered key k + shift,
// a good checksum.
inline Bytes Dump(int size, const std::string& name, int shift = 0, uint8_t deviceId = 0x7F) {
  Bytes d = {0xF0, 0x7E, deviceId, 0x08, static_cast<uint8_t>(size == 408 ? 0x01 : 0x04)};
  if (size == 409) d.push_back(0x00);  // bank
  d.push_back(0x00);                   // program
  for (int i = 0; i < 16; ++i) d.push_back(i < static_cast<int>(name.size()) ? name[i] : ' ');
  for (int key = 0; key < 128; ++key) {
    d.push_back(static_cast<uint8_t>(std::clamp(key + shift, 0, 127)));
    d.push_back(0);
    d.push_back(0);
  }
  uint8_t sum = d[1];
  for (std::size_t i = 2; i < d.size(); ++i) sum ^= d[i];
  d.push_back(sum & 0x7F);
  d.push_back(0xF7);
  return d;
}

inline Bytes Head(const Bytes& dump) { return Bytes(dump.begin(), dump.begin() + 256); }
inline Bytes Tail(const Bytes& dump) { return Bytes(dump.begin() + 256, dump.end()); }

// The 21-byte octave message: channel bitmap ff gg hh, the offset byte of C
// (40 = no change, 00 = 64 cents lower), the other eleven notes unchanged.
inline Bytes Octave(uint8_t ff, uint8_t gg, uint8_t hh, uint8_t c = 0x00) {
  Bytes d = {0xF0, 0x7E, 0x7F, 0x08, 0x08, ff, gg, hh, c};
  for (int i = 1; i < 12; ++i) d.push_back(0x40);
  d.push_back(0xF7);
  return d;
}

}  // namespace midi_test

class MidiTest : public AllocationTest {
 protected:
  MidiTest() {
    platform::setMessageBoxHook([this](const std::string& text) { messages_.push_back(text); });
    a_.SysexBlock_408 = std::make_shared<platform::MemoryBlock>(408);
    a_.SysexBlock_409 = std::make_shared<platform::MemoryBlock>(409);
    a_.SysexBlock_21 = std::make_shared<platform::MemoryBlock>(21);
    midi::SetProgramStepHookForTesting([this](int32_t step) { programSteps_.push_back(step); });
    midi::SetControllerProbeForTesting([this](int32_t status, int32_t number, int32_t value) {
      controllers_.push_back({status, number, value});
    });
  }
  ~MidiTest() override {
    midi::SetProgramStepHookForTesting({});
    midi::SetControllerProbeForTesting({});
    platform::setMessageBoxHook({});
  }

  // The MIDI set-up done and the main window open: input is decoded on
  // the receive channel given.
  void Ready(int32_t channel = 1) {
    a_.InitMIDI();
    ASSERT_TRUE(a_.MIDI_OK);
    a_.MIDI_ON = true;
    Port().CurrentChannel = channel;
  }
  MyMidiPort& Port() { return *a_.port; }

  // A list as the MIDI system delivers it to the input port.
  void Play(std::initializer_list<midi_test::Bytes> packets) {
    fake_->Inject("inport", midi_test::Source("Keys", "out"), midi_test::List(packets));
  }
  // The same list handed to the port directly, with the endpoint given.
  void Read(const platform::MidiPacketList& list,
            const std::shared_ptr<platform::MidiEndpoint>& endpoint) {
    Port().Event_Read(endpoint, list);
  }
  // An endpoint object, as a list from a source carries.
  std::shared_ptr<platform::MidiEndpoint> AnySource() { return a_.client->GetSource(0); }

  std::vector<int32_t> Held() const { return a_.KeyPressedArray; }
  std::vector<std::string> LogLines() const { return log_.lines(); }

  struct Controller {
    int32_t status, number, value;
    bool operator==(const Controller&) const = default;
  };

  std::shared_ptr<platform::FakeMidiBackend> fake_ = std::make_shared<platform::FakeMidiBackend>();
  platform::ScopedMidiBackendForTesting scope_{fake_};
  platform::LogCapture log_;
  std::vector<std::string> messages_;
  std::vector<int32_t> programSteps_;
  std::vector<Controller> controllers_;
};
