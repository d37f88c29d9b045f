/*
 * Scripts a MIDI system for unit tests. Open stores the receiver, and until then, or after Close
 * clears it, the other calls do nothing, return empty lists or return an error code. Ports are
 * numbered from 1 in creation order and kept in an ordered map, so the client's virtual endpoints
 * are listed after the scripted ones, in port order. Connects and disconnects are logged and
 * passed to MidiInputRouting, whose Apply callback changes connected_ at once. The record of
 * senders to the virtual destination is read into the routing when a virtual destination is made,
 * on an announced change, and at each Notify.
 */
#include "platform/FakeMidiBackend.h"

#include "platform/Exceptions.h"

namespace platform {

int32_t FakeMidiBackend::Open(const std::string& clientName, Receiver& receiver) {
  // A scripted client error returns before anything is stored, so the backend stays closed.
  if (clientError_) return *clientError_;
  clientName_ = clientName;
  receiver_ = &receiver;
  return 0;
}

int32_t FakeMidiBackend::CreatePort(MidiPortRole role, const std::string& name, int32_t& port) {
  if (receiver_ == nullptr) return kMidiNoBackendError;
  // The failure is looked up before a number is taken, so a failed port uses no number and the
  // next port gets it.
  if (const auto error = portErrors_.find(name); error != portErrors_.end()) return error->second;
  port = nextPort_++;
  ports_[port] = Port{role, name};
  if (role == MidiPortRole::VirtualSource) routing_.SetVirtualSource(kClientAddressPrefix + name);
  if (role == MidiPortRole::VirtualDestination) ReadSendersToVirtualInput();
  return 0;
}

MidiEndpointInfo FakeMidiBackend::PortInfo(int32_t port) const {
  const auto found = ports_.find(port);
  // An unknown port number gives an empty info instead of throwing.
  if (found == ports_.end()) return {};
  return {kClientAddressPrefix + found->second.name, found->second.name, clientName_};
}

std::vector<std::optional<MidiEndpointInfo>> FakeMidiBackend::Sources() {
  if (receiver_ == nullptr) return {};
  // The scripted entries are copied as they are, empty ones included.
  std::vector<std::optional<MidiEndpointInfo>> list = sources_;
  for (const auto& [number, port] : ports_) {
    if (port.role == MidiPortRole::VirtualSource) list.push_back(PortInfo(number));
  }
  return list;
}

std::vector<std::optional<MidiEndpointInfo>> FakeMidiBackend::Destinations() {
  if (receiver_ == nullptr) return {};
  std::vector<std::optional<MidiEndpointInfo>> list = destinations_;
  for (const auto& [number, port] : ports_) {
    if (port.role == MidiPortRole::VirtualDestination) list.push_back(PortInfo(number));
  }
  return list;
}

void FakeMidiBackend::Connect(int32_t, const std::string& sourceAddress) {
  if (receiver_ == nullptr) return;
  log_.push_back("connect " + sourceAddress);
  routing_.Ask(sourceAddress, true, ApplyToInput());
}

void FakeMidiBackend::Disconnect(int32_t, const std::string& sourceAddress) {
  if (receiver_ == nullptr) return;
  log_.push_back("disconnect " + sourceAddress);
  routing_.Ask(sourceAddress, false, ApplyToInput());
}

void FakeMidiBackend::SetSendsToVirtualInput(const std::string& sourceAddress, bool sends,
                                             bool announced) {
  if (sends) {
    sendersToVirtualInput_.insert(sourceAddress);
  } else {
    sendersToVirtualInput_.erase(sourceAddress);
  }
  if (announced) ReadSendersToVirtualInput();
}

void FakeMidiBackend::ReadSendersToVirtualInput() {
  routing_.SetSendersToVirtualInput(sendersToVirtualInput_, ApplyToInput());
}

MidiInputRouting::Apply FakeMidiBackend::ApplyToInput() {
  // The callback captures this and edits connected_ directly, so the routing's decisions take
  // effect at once.
  return [this](const std::string& sourceAddress, bool connected) {
    if (connected) {
      connected_.insert(sourceAddress);
    } else {
      connected_.erase(sourceAddress);
    }
  };
}

void FakeMidiBackend::Send(int32_t virtualSource, const MidiPacketList& list) {
  const auto port = ports_.find(virtualSource);
  // One exception covers three cases: a closed backend, an unknown port, and a port that is not a
  // virtual source. This check comes before the scripted send failure.
  if (receiver_ == nullptr || port == ports_.end() ||
      port->second.role != MidiPortRole::VirtualSource) {
    throw RuntimeException("fake MIDI: no virtual source to send through");
  }
  if (sendFailure_) throw RuntimeException("fake MIDI: " + *sendFailure_);
  sent_.push_back(list);
}

// Ports, the log and the client name are kept, so a test can still inspect them after Close.
void FakeMidiBackend::Close() { receiver_ = nullptr; }

void FakeMidiBackend::Inject(const std::string& portName,
                             const std::optional<MidiEndpointInfo>& source, MidiPacketList list) {
  const std::optional<int32_t> port = PortNamed(portName);
  // A list for an unknown port name, or one injected while closed, is dropped without a report.
  if (receiver_ == nullptr || !port) return;
  receiver_->ListArrived(*port, source, std::move(list));
}

void FakeMidiBackend::Notify(MidiSetupNotice notice) {
  if (receiver_ == nullptr) return;
  // The record is read before the receiver is told, so a lost announcement is made good before the
  // receiver reacts.
  ReadSendersToVirtualInput();
  receiver_->SetupChanged(notice);
}

std::vector<std::string> FakeMidiBackend::PortNames() const {
  std::vector<std::string> names;
  for (const auto& [number, port] : ports_) names.push_back(port.name);
  return names;
}

std::optional<int32_t> FakeMidiBackend::PortNamed(const std::string& name) const {
  for (const auto& [number, port] : ports_) {
    // CreatePort allows duplicate names; if names repeat, the lowest-numbered port wins.
    if (port.name == name) return number;
  }
  return std::nullopt;
}

}  // namespace platform
