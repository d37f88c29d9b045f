/*
 * Ties a MidiClient, its ports and its endpoints to one MidiBackend through a MidiSession that
 * they all share. Init tries the candidate backends in order and keeps the session of the first
 * that opens. The Create calls make a backend port, stamp a handle and hand the session to the
 * object. Input ports and virtual destinations are also entered in the session's port maps, so
 * ListArrived can route the backend's lists to them. Calls that may block on the backend let go of
 * the engine lock while they run. Once the session is closed it drops incoming lists and notices,
 * and the objects sharing it do nothing.
 */
#include "platform/MidiObjects.h"

#include <algorithm>
#include <atomic>
#include <map>

#include "platform/EngineLock.h"
#include "platform/EventDispatch.h"
#include "platform/Exceptions.h"
#include "platform/SystemLog.h"

namespace platform {
namespace {

// Handles start at 1 and are shared by all object kinds, so 0 stays free to mean not created;
// relaxed ordering still gives each caller a distinct value.
int32_t NextHandle() {
  static std::atomic<int32_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// An empty name or model becomes no value, so StringProperty reports nothing rather than an empty
// string.
std::optional<std::string> Text(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return text;
}

// A port made by the backend. Under JACK that registers the port with the
// server, a request that waits for it, which may be waiting for the audio
// device's cycle, itself waiting for the engine lock.
int32_t CreateBackendPort(MidiBackend& backend, MidiPortRole role, const std::string& name,
                          int32_t& port) {
  // The release lasts only for the backend call, until this scope ends.
  const EngineLock::Release released;
  return backend.CreatePort(role, name, port);
}

const char* BackendName(MidiBackendKind kind) {
  switch (kind) {
    case MidiBackendKind::Alsa:
      return "the ALSA sequencer";
    case MidiBackendKind::Jack:
      return "JACK";
    case MidiBackendKind::Fake:
      return "the test backend";
    case MidiBackendKind::None:
      break;
  }
  return "no MIDI system";
}

}  // namespace

// What ties a client's objects to its backend: the backend reports here, on
// the main thread, and the lists and notices go on to the bound objects.
class MidiSession final : public MidiBackend::Receiver {
 public:
  // client_ is a raw pointer; the client's destructor clears it through DetachClient, so
  // SetupChanged stops reaching the client once it is gone.
  MidiSession(MidiClient* client, std::shared_ptr<MidiBackend> backend)
      : client_(client), backend_(std::move(backend)) {}

  MidiBackend& Backend() { return *backend_; }
  bool Open() const { return !closed_; }

  // Weak references: each bound object holds the session through a shared_ptr, so shared_ptrs here
  // would keep both alive in a cycle.
  void BindInput(int32_t port, const std::shared_ptr<MidiPort>& object) { inputs_[port] = object; }
  void BindDestination(int32_t port, const std::shared_ptr<MidiEndpoint>& object) {
    destinations_[port] = object;
  }
  void DetachClient() { client_ = nullptr; }

  void Close() {
    if (closed_) return;
    // Set before the backend is closed, so a second Close returns at once and lists that arrive
    // meanwhile are dropped.
    closed_ = true;
    // JACK's deactivation waits for a graph cycle, which the audio device's
    // cycle may spend waiting for the engine lock.
    EngineLock::Release released;
    backend_->Close();
  }

  // Each call makes a new object with a new handle; two such objects for one address are the same
  // endpoint.
  std::shared_ptr<MidiEndpoint> MakeEndpoint(const MidiEndpointInfo& info) {
    auto endpoint = std::make_shared<MidiEndpoint>();
    endpoint->info_ = info;
    endpoint->handle_ = NextHandle();
    return endpoint;
  }

  void ListArrived(int32_t port, const std::optional<MidiEndpointInfo>& source,
                   MidiPacketList list) override {
    if (closed_) return;
    runGuarded(WorkKind::MidiInput, [&] {
      // One source endpoint is made per list and shared by all the parts it may be split into.
      const std::shared_ptr<MidiEndpoint> from = source ? MakeEndpoint(*source) : nullptr;
      // Input ports are checked first; a port number found there whose object is gone drops the
      // list instead of trying destinations.
      if (const auto input = inputs_.find(port); input != inputs_.end()) {
        const std::shared_ptr<MidiPort> object = input->second.lock();
        if (object) DeliverToInput(*object, from, list);
        return;
      }
      if (const auto destination = destinations_.find(port); destination != destinations_.end()) {
        if (const std::shared_ptr<MidiEndpoint> object = destination->second.lock()) {
          // A virtual destination gets the list whole, unsplit.
          object->Event_Read(from, list);
        }
      }
    });
  }

  void SetupChanged(MidiSetupNotice notice) override {
    if (closed_ || client_ == nullptr) return;
    runGuarded(WorkKind::MidiSetup, [&] { client_->RaiseNotice(notice); });
  }

 private:
  // A long read goes to the input port in lists of at most
  // kMaxInputListPackets packets, so that a burst (a sequencer's panic sends
  // thousands of note-offs at once) is heard in full. Each list is raised on
  // its own, like one read of the MIDI system.
  static void DeliverToInput(MidiPort& port, const std::shared_ptr<MidiEndpoint>& from,
                             const MidiPacketList& list) {
    // Example: 250 packets are raised as lists of 100, 100 and 50, in order.
    if (list.Count() <= kMaxInputListPackets) {
      runGuarded(WorkKind::MidiInput, [&] { port.Event_Read(from, list); });
      return;
    }
    const std::vector<MidiPacket>& packets = list.Packets();
    for (std::size_t first = 0; first < packets.size(); first += kMaxInputListPackets) {
      const std::size_t last = std::min(packets.size(), first + kMaxInputListPackets);
      // Each part copies its slice of packets.
      MidiPacketList part(
          std::vector<MidiPacket>(packets.begin() + static_cast<std::ptrdiff_t>(first),
                                  packets.begin() + static_cast<std::ptrdiff_t>(last)));
      runGuarded(WorkKind::MidiInput, [&] { port.Event_Read(from, part); });
    }
  }

  MidiClient* client_;
  std::shared_ptr<MidiBackend> backend_;
  std::map<int32_t, std::weak_ptr<MidiPort>> inputs_;
  std::map<int32_t, std::weak_ptr<MidiEndpoint>> destinations_;
  bool closed_ = false;
};

std::optional<std::string> MidiObject::StringProperty(MidiProperty) const { return std::nullopt; }

std::optional<std::string> MidiEndpoint::StringProperty(MidiProperty which) const {
  return Text(which == MidiProperty::Name ? info_.name : info_.model);
}

void MidiEndpoint::Received(const MidiPacketList& list) {
  // backendPort_ is set only by CreateSource; CreateDestination leaves it 0, so a virtual
  // destination also throws here.
  if (!session_ || backendPort_ == 0) {
    throw RuntimeException("MIDI endpoint " + info_.address + " is not a virtual source");
  }
  if (!session_->Open()) throw RuntimeException("the MIDI client is closed");
  session_->Backend().Send(backendPort_, list);
}

void MidiEndpoint::Event_Read(const std::shared_ptr<MidiEndpoint>&, const MidiPacketList&) {}

void MidiPort::ConnectSource(const std::shared_ptr<MidiEndpoint>& source) {
  if (!source) throw NilObjectException("connecting no MIDI source");
  // An unbound or closed port ignores the call silently, as the header promises.
  if (!session_ || !session_->Open()) return;
  // JACK's backend requests it later, letting go of the engine lock then.
  session_->Backend().Connect(backendPort_, source->Address());
}

void MidiPort::DisconnectSource(const std::shared_ptr<MidiEndpoint>& source) {
  if (!source) throw NilObjectException("disconnecting no MIDI source");
  if (!session_ || !session_->Open()) return;
  session_->Backend().Disconnect(backendPort_, source->Address());
}

void MidiPort::Event_Read(const std::shared_ptr<MidiEndpoint>&, const MidiPacketList&) {}

MidiClient::MidiClient() = default;

MidiClient::~MidiClient() {
  // The client is detached first, so no notice reaches it while it is being destroyed.
  if (session_) {
    session_->DetachClient();
    session_->Close();
  }
}

void MidiClient::Init(const std::string& name) {
  // A second Init on an initialised client does nothing.
  if (session_) return;
  std::vector<std::shared_ptr<MidiBackend>> candidates;
  const std::optional<MidiBackendKind> forced = midiBackendFromEnvironment();
  // A backend installed for testing replaces the whole chain.
  if (auto testing = ScopedMidiBackendForTesting::Current()) {
    candidates.push_back(std::move(testing));
  } else {
    for (MidiBackendKind kind : midiBackendChain(forced)) {
      candidates.push_back(makeMidiBackend(kind));
    }
  }
  // Stays kMidiNoBackendError when there are no candidates.
  int32_t error = kMidiNoBackendError;
  for (const std::shared_ptr<MidiBackend>& backend : candidates) {
    // Each candidate gets a fresh session, so a backend that fails leaves nothing behind.
    auto session = std::make_shared<MidiSession>(this, backend);
    {
      // Opening a JACK client activates it, which waits for a graph cycle.
      EngineLock::Release released;
      error = backend->Open(name, *session);
    }
    if (error == 0) {
      session_ = std::move(session);
      handle_ = NextHandle();
      lastError_ = 0;
      return;
    }
    {
      EngineLock::Release released;
      // A backend that failed to open is closed before the next one is tried.
      backend->Close();
    }
    // Logged only when the backend named by HALVO_MIDI is the one that failed.
    if (forced && backend->Kind() == *forced && *forced != MidiBackendKind::None) {
      systemLog(std::string("HALVO_MIDI: ") + BackendName(*forced) +
                " cannot be opened; trying the next MIDI system");
    }
  }
  // The error kept is the one from the last candidate tried.
  lastError_ = error;
  systemLog(forced == MidiBackendKind::None
                ? "HALVO_MIDI=none: no MIDI input"
                : "No ALSA sequencer and no JACK server can be opened: no MIDI input");
}

void MidiClient::CreateInputPort(const std::string& name, const std::shared_ptr<MidiPort>& port) {
  if (!port) throw NilObjectException("no object for the MIDI input port " + name);
  if (!session_ || !session_->Open()) {
    lastError_ = kMidiNoBackendError;
    return;
  }
  int32_t backendPort = 0;
  if (const int32_t error =
          CreateBackendPort(session_->Backend(), MidiPortRole::Input, name, backendPort);
      error != 0) {
    lastError_ = error;
    return;
  }
  // The handle is stamped only after the backend succeeds, so Handle() 0 marks a failure; the
  // reason goes to the client's Lasterror(), not to the port's.
  port->handle_ = NextHandle();
  port->session_ = session_;
  port->backendPort_ = backendPort;
  session_->BindInput(backendPort, port);
}

void MidiClient::CreateOutputPort(const std::string& name, const std::shared_ptr<MidiPort>& port) {
  if (!port) throw NilObjectException("no object for the MIDI output port " + name);
  if (!session_ || !session_->Open()) {
    lastError_ = kMidiNoBackendError;
    return;
  }
  int32_t backendPort = 0;
  if (const int32_t error =
          CreateBackendPort(session_->Backend(), MidiPortRole::Output, name, backendPort);
      error != 0) {
    lastError_ = error;
    return;
  }
  port->handle_ = NextHandle();
  port->session_ = session_;
  // Output ports are not entered in the session's maps, so no list is ever delivered to them.
  port->backendPort_ = backendPort;
}

std::shared_ptr<MidiEndpoint> MidiClient::CreateSource(const std::string& name) {
  if (!session_ || !session_->Open()) {
    lastError_ = kMidiNoBackendError;
    return nullptr;
  }
  int32_t backendPort = 0;
  if (const int32_t error =
          CreateBackendPort(session_->Backend(), MidiPortRole::VirtualSource, name, backendPort);
      error != 0) {
    lastError_ = error;
    return nullptr;
  }
  // The backend's port info supplies the address, which Received and connections use.
  auto endpoint = session_->MakeEndpoint(session_->Backend().PortInfo(backendPort));
  endpoint->session_ = session_;
  endpoint->backendPort_ = backendPort;
  return endpoint;
}

void MidiClient::CreateDestination(const std::string& name,
                                   const std::shared_ptr<MidiEndpoint>& endpoint) {
  if (!endpoint) throw NilObjectException("no object for the MIDI destination " + name);
  if (!session_ || !session_->Open()) {
    lastError_ = kMidiNoBackendError;
    return;
  }
  int32_t backendPort = 0;
  if (const int32_t error = CreateBackendPort(session_->Backend(), MidiPortRole::VirtualDestination,
                                              name, backendPort);
      error != 0) {
    lastError_ = error;
    return;
  }
  // The info is written into the caller's own object, which is then bound so that ListArrived
  // reaches its Event_Read.
  endpoint->info_ = session_->Backend().PortInfo(backendPort);
  endpoint->handle_ = NextHandle();
  endpoint->session_ = session_;
  session_->BindDestination(backendPort, endpoint);
}

int32_t MidiClient::NumberOfSources() {
  // The list is read afresh on each call; GetSource indexes this copy until the next count.
  sources_ = session_ && session_->Open() ? session_->Backend().Sources()
                                          : std::vector<std::optional<MidiEndpointInfo>>{};
  return static_cast<int32_t>(sources_.size());
}

int32_t MidiClient::NumberOfDestinations() {
  destinations_ = session_ && session_->Open() ? session_->Backend().Destinations()
                                               : std::vector<std::optional<MidiEndpointInfo>>{};
  return static_cast<int32_t>(destinations_.size());
}

std::shared_ptr<MidiEndpoint> MidiClient::GetSource(int32_t index) const {
  return Endpoint(sources_, index);
}

std::shared_ptr<MidiEndpoint> MidiClient::GetDestination(int32_t index) const {
  return Endpoint(destinations_, index);
}

std::shared_ptr<MidiEndpoint> MidiClient::Endpoint(
    const std::vector<std::optional<MidiEndpointInfo>>& list, int32_t index) const {
  // Null when there is no session, when the index lies outside the last counted list, or when the
  // entry is empty.
  if (!session_ || index < 0 || index >= static_cast<int32_t>(list.size())) return nullptr;
  const std::optional<MidiEndpointInfo>& info = list[static_cast<std::size_t>(index)];
  if (!info) return nullptr;
  return session_->MakeEndpoint(*info);
}

MidiBackendKind MidiClient::BackendKind() const {
  return session_ && session_->Open() ? session_->Backend().Kind() : MidiBackendKind::None;
}

void MidiClient::Close() {
  if (session_) session_->Close();
}

// The object notices are raised with null arguments and an empty property name.
void MidiClient::RaiseNotice(MidiSetupNotice notice) {
  switch (notice) {
    case MidiSetupNotice::ThruConnectionsChanged:
      Event_ThruConnectionsChanged();
      break;
    case MidiSetupNotice::SetupChanged:
      Event_SetupChanged();
      break;
    case MidiSetupNotice::SerialPortOwnerChanged:
      Event_SerialPortOwnerChanged();
      break;
    case MidiSetupNotice::ObjectRemoved:
      Event_ObjectRemoved(nullptr, nullptr);
      break;
    case MidiSetupNotice::ObjectAdded:
      Event_ObjectAdded(nullptr, nullptr);
      break;
    case MidiSetupNotice::PropertyChanged:
      Event_PropertyChanged(nullptr, {});
      break;
  }
}

}  // namespace platform
