// A MIDI system scripted by a unit test: sources and destinations listed as
// the test says, every connect and disconnect logged, lists and set-up
// changes injected by the test and reported at once (on the test's thread,
// which is the main thread), sends recorded, and the client's creation or
// one of its ports failing with a given code. The client's own virtual
// endpoints are listed after the scripted ones, as a real system lists them;
// its input and output ports are never listed. What the input port takes
// follows MidiInputRouting, carried out at once as the ALSA sequencer's
// backend does. Which sources play into the virtual destination is the
// system's record, scripted by the test; the backend reads it as the ALSA
// sequencer's backend does: when the system announces a change of it, after
// the virtual destination is made, and at every set-up change (so a lost
// announcement is made good there).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/MidiBackend.h"
#include "platform/MidiInputRouting.h"

namespace platform {

class FakeMidiBackend final : public MidiBackend {
 public:
  // The model of the client's own ports, and the prefix of their addresses.
  static constexpr char kClientAddressPrefix[] = "fake-client:";

  MidiBackendKind Kind() const override { return MidiBackendKind::Fake; }
  int32_t Open(const std::string& clientName, Receiver& receiver) override;
  int32_t CreatePort(MidiPortRole role, const std::string& name, int32_t& port) override;
  MidiEndpointInfo PortInfo(int32_t port) const override;
  std::vector<std::optional<MidiEndpointInfo>> Sources() override;
  std::vector<std::optional<MidiEndpointInfo>> Destinations() override;
  void Connect(int32_t inputPort, const std::string& sourceAddress) override;
  void Disconnect(int32_t inputPort, const std::string& sourceAddress) override;
  void Send(int32_t virtualSource, const MidiPacketList& list) override;
  void Close() override;

  // --- Script -------------------------------------------------------------
  void FailClientWith(int32_t code) { clientError_ = code; }
  void FailPortWith(const std::string& name, int32_t code) { portErrors_[name] = code; }
  // The system's other endpoints; an empty entry is one that vanishes while
  // it is being listed.
  void SetSources(std::vector<std::optional<MidiEndpointInfo>> sources) {
    sources_ = std::move(sources);
  }
  void SetDestinations(std::vector<std::optional<MidiEndpointInfo>> destinations) {
    destinations_ = std::move(destinations);
  }
  void FailSendsWith(std::optional<std::string> reason) { sendFailure_ = std::move(reason); }
  // Another program connects a source to (or disconnects it from) the
  // client's virtual destination. The system announces it unless
  // `announced` is false (lost, as when the sequencer's queue overflows).
  void SetSendsToVirtualInput(const std::string& sourceAddress, bool sends, bool announced = true);

  // --- Injection ----------------------------------------------------------
  // A list arriving at the client's port of that name ("inport", a virtual
  // destination's name), from `source`.
  void Inject(const std::string& portName, const std::optional<MidiEndpointInfo>& source,
              MidiPacketList list);
  void Notify(MidiSetupNotice notice);

  // --- Observation --------------------------------------------------------
  bool IsOpen() const { return receiver_ != nullptr; }
  const std::string& ClientName() const { return clientName_; }
  // The names of the ports the client created, in creation order.
  std::vector<std::string> PortNames() const;
  // What the program asked: "connect <address>" / "disconnect <address>",
  // in order.
  const std::vector<std::string>& ConnectionLog() const { return log_; }
  void ClearConnectionLog() { log_.clear(); }
  // The sources connected to the input port now (directly: not those that
  // reach it only through the virtual destination).
  const std::set<std::string>& Connected() const { return connected_; }
  // The sources that play into the virtual destination, as the system
  // records them.
  const std::set<std::string>& SendersToVirtualInput() const { return sendersToVirtualInput_; }
  // Every list sent from a virtual source, in order.
  const std::vector<MidiPacketList>& Sent() const { return sent_; }

 private:
  struct Port {
    MidiPortRole role;
    std::string name;
  };
  std::optional<int32_t> PortNamed(const std::string& name) const;
  MidiInputRouting::Apply ApplyToInput();
  void ReadSendersToVirtualInput();

  Receiver* receiver_ = nullptr;
  std::string clientName_;
  std::optional<int32_t> clientError_;
  std::map<std::string, int32_t> portErrors_;
  std::map<int32_t, Port> ports_;
  int32_t nextPort_ = 1;
  std::vector<std::optional<MidiEndpointInfo>> sources_;
  std::vector<std::optional<MidiEndpointInfo>> destinations_;
  std::optional<std::string> sendFailure_;
  std::vector<std::string> log_;
  std::set<std::string> connected_;
  std::set<std::string> sendersToVirtualInput_;
  MidiInputRouting routing_;
  std::vector<MidiPacketList> sent_;
};

}  // namespace platform
