// No MIDI system: the state of a client before it is initialised, and of one
// that found nothing to open. Nothing is listed, connecting does nothing,
// and nothing can be sent.
#pragma once

#include "platform/MidiBackend.h"

namespace platform {

class NullMidiBackend final : public MidiBackend {
 public:
  MidiBackendKind Kind() const override { return MidiBackendKind::None; }
  int32_t Open(const std::string&, Receiver&) override { return kMidiNoBackendError; }
  int32_t CreatePort(MidiPortRole, const std::string&, int32_t&) override {
    return kMidiNoBackendError;
  }
  MidiEndpointInfo PortInfo(int32_t) const override { return {}; }
  std::vector<std::optional<MidiEndpointInfo>> Sources() override { return {}; }
  std::vector<std::optional<MidiEndpointInfo>> Destinations() override { return {}; }
  void Connect(int32_t, const std::string&) override {}
  void Disconnect(int32_t, const std::string&) override {}
  void Send(int32_t, const MidiPacketList&) override;
  void Close() override {}
};

}  // namespace platform
