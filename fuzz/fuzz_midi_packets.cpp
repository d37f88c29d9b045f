// MIDI input: events as a JACK source sends them, through the backend's gate
// for events and the whole decoding (notes, controllers through the front
// panel, program changes, bend, aftertouch, system exclusive with split
// tuning dumps). Nothing escapes the input
// port's read, and the keys, voices, panel, tuning, memory and display stay
// consistent whatever arrives.
//
// Input: byte 0 gives the packets per list (1..160, so lists longer than the
// 100 the port decodes at once occur), byte 1 the receive channel (0..16),
// then the events, each a length and its bytes: a length byte below 80 hex is the
// length; from 80 hex on, its low seven bits and the next byte make a
// 15-bit length (dumps are 408 bytes).
//
// After each input the synthesizer plays what the input left, and every
// voice must render finite sound (fuzz::PlayAndRender).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzWorld.h"
#include "midi/MyMidiPort.h"
#include "platform/FakeMidiBackend.h"
#include "platform/JackMidiEvents.h"
#include "platform/MidiPacket.h"
#include "platform/SystemLog.h"

namespace {

const platform::MidiEndpointInfo kSource{"Keys/out", "out", "Keys"};

// The MIDI system the port reads from, set up once for the process.
platform::FakeMidiBackend& Midi(fuzz::World& world) {
  static std::shared_ptr<platform::FakeMidiBackend> fake = [&world] {
    auto backend = std::make_shared<platform::FakeMidiBackend>();
    backend->SetSources({kSource});
    static platform::ScopedMidiBackendForTesting scope(backend);
    App& app = world.app();
    app.InitMIDI();
    if (!app.MIDI_OK) fuzz::Fail("the MIDI set-up failed");
    app.MIDI_ON = true;
    world.KeepAsInitial();
    return backend;
  }();
  return *fake;
}

std::vector<platform::MidiPacketList> Lists(const uint8_t* data, std::size_t size) {
  const std::size_t perList = data[0] % 160 + 1;
  std::vector<platform::MidiPacketList> lists(1);
  std::size_t at = 2;
  while (at < size) {
    std::size_t length = data[at++];
    if (length >= 0x80) {
      if (at >= size) break;
      length = (length & 0x7F) << 8 | data[at++];
    }
    length = std::min(length, size - at);
    const uint8_t* event = data + at;
    at += length;
    // What JACK delivers passes the backend's gate first, as in the program.
    if (!platform::IsPassableJackMidiEvent(event, length)) continue;
    if (lists.back().Count() == static_cast<int32_t>(perList)) lists.emplace_back();
    lists.back().Append(platform::MidiPacket(std::vector<uint8_t>(event, event + length)));
  }
  return lists;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  fuzz::World& world = fuzz::World::Get();
  platform::FakeMidiBackend& midi = Midi(world);
  world.Reset();
  App& app = world.app();
  app.port->CurrentChannel = data[1] % 17;

  platform::LogCapture log;
  for (platform::MidiPacketList& list : Lists(data, size)) {
    midi.Inject("inport", kSource, std::move(list));
    for (const std::string& line : log.lines()) {
      fuzz::Fail("a failure escaped into the input port's read: " + line);
    }
    fuzz::CheckKeys(app);
  }
  fuzz::CheckVoices();
  fuzz::CheckTuning(app);
  fuzz::CheckProgramMemory(app);
  fuzz::CheckEditBufferStorable(app);
  fuzz::CheckDisplay(world.window());
  fuzz::Check(app.port->CurrentChannel >= 0 && app.port->CurrentChannel <= 16,
              "the receive channel outside 0..16");
  fuzz::Check(app.GlobalTranspose >= -24 && app.GlobalTranspose <= 24,
              "the global transpose outside -24..24");
  fuzz::Check(app.PitchBendValue >= 0 && app.PitchBendValue <= 16383, "the bend outside 0..16383");
  fuzz::Check(app.ModWheel <= 127 && app.Aftertouch <= 127, "wheel or aftertouch above 127");
  fuzz::PlayAndRender(app);
  return 0;
}
