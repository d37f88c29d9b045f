#include "platform/JackMidiBackend.h"

#include <jack/midiport.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/EngineLock.h"
#include "platform/EventDispatch.h"
#include "platform/Exceptions.h"
#include "platform/JackMidiEvents.h"
#include "platform/JackQuietErrors.h"
#include "platform/SystemLog.h"

namespace platform {
namespace {

// Port numbers towards the client, one per role.
constexpr int32_t kInputPort = 1;
constexpr int32_t kOutputPort = 2;
constexpr int32_t kVirtualSourcePort = 3;
constexpr int32_t kVirtualDestinationPort = 4;

// Room for a sequencer's panic (2,048 note-offs) many times over, and for
// dozens of tuning dumps in one cycle.
constexpr std::size_t kInQueueBytes = 512 * 1024;
constexpr std::size_t kThruQueueBytes = 256 * 1024;

// A batch: the events one port received in one cycle (or one list to emit),
// each event headed by its own small header.
struct BatchHeader {
  uint32_t count;
  uint32_t payload;  // bytes after this header
  int32_t port;
  uint32_t reserved;
  uint64_t frameTime;  // the cycle's first frame
};
struct EventHeader {
  uint32_t offset;  // frames after the batch's frame time
  uint32_t size;
};

// Writes into the two parts of a ring's write area as into one.
class VectorWriter {
 public:
  explicit VectorWriter(jack_ringbuffer_t* ring) { jack_ringbuffer_get_write_vector(ring, parts_); }
  void Put(std::size_t at, const void* data, std::size_t size) noexcept {
    const auto* bytes = static_cast<const char*>(data);
    if (at < parts_[0].len) {
      const std::size_t first = std::min(size, parts_[0].len - at);
      std::memcpy(parts_[0].buf + at, bytes, first);
      bytes += first;
      size -= first;
      at = parts_[0].len;
    }
    if (size > 0) std::memcpy(parts_[1].buf + (at - parts_[0].len), bytes, size);
  }

 private:
  jack_ringbuffer_data_t parts_[2];
};

int SlotOf(MidiPortRole role) {
  switch (role) {
    case MidiPortRole::Input:
      return kInputPort;
    case MidiPortRole::Output:
      return kOutputPort;
    case MidiPortRole::VirtualSource:
      return kVirtualSourcePort;
    case MidiPortRole::VirtualDestination:
      return kVirtualDestinationPort;
  }
  return 0;
}

// A JACK port's full name is "client:port"; the client's name is the
// endpoint's model.
MidiEndpointInfo InfoOf(const std::string& fullName) {
  const std::size_t colon = fullName.find(':');
  if (colon == std::string::npos) return {fullName, fullName, {}};
  return {fullName, fullName.substr(colon + 1), fullName.substr(0, colon)};
}

}  // namespace

JackMidiBackend::JackMidiBackend() = default;

JackMidiBackend::~JackMidiBackend() { Close(); }

int32_t JackMidiBackend::Open(const std::string& clientName, Receiver& receiver) {
  if (client_ != nullptr || closed_) return kMidiNoBackendError;
  // Lists are raised from the main thread's event loop.
  if (QCoreApplication::instance() == nullptr) return kMidiNoBackendError;

  inQueue_ = jack_ringbuffer_create(kInQueueBytes);
  thruQueue_ = jack_ringbuffer_create(kThruQueueBytes);
  wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (inQueue_ == nullptr || thruQueue_ == nullptr || wakeFd_ < 0) {
    systemLog("JACK MIDI: cannot set up the queues to the main thread");
    Close();
    return kMidiNoBackendError;
  }
  jack_ringbuffer_mlock(inQueue_);
  jack_ringbuffer_mlock(thruQueue_);
  thruBatch_.resize(jack_ringbuffer_write_space(thruQueue_));

  context_ = std::make_unique<QObject>();
  wakeNotifier_ = std::make_unique<QSocketNotifier>(wakeFd_, QSocketNotifier::Read);
  QObject::connect(wakeNotifier_.get(), &QSocketNotifier::activated, context_.get(),
                   [this] { runGuarded(WorkKind::MidiInput, [this] { Drain(); }); });
  readAgain_ = std::make_unique<QTimer>();
  readAgain_->setSingleShot(true);
  readAgain_->setInterval(kGraphViewLag);
  QObject::connect(readAgain_.get(), &QTimer::timeout, context_.get(), [this] {
    runGuarded(WorkKind::MidiSetup, [this] { ReadSendersToVirtualInput(); });
  });
  receiver_ = &receiver;

  // A client the server never runs (JackCycleCount.h) is opened afresh; its
  // ports are registered only after this, so nobody can have connected to
  // it. One never run after the last attempt would hold up every cycle of
  // the server: it is closed, and the program goes on without JACK MIDI.
  for (int attempt = 1; attempt <= kJackClientOpenAttempts; ++attempt) {
    const uint64_t before = cycles_.Now();
    serverGone_.store(false);
    if (const int32_t error = OpenClient(clientName); error != 0) {
      Close();
      return error;
    }
    if (cycles_.RanSince(before)) return 0;
    jack_client_close(client_);
    client_ = nullptr;
    systemLog(attempt < kJackClientOpenAttempts
                  ? "JACK MIDI: the server does not run the client; opening it again"
                  : "JACK MIDI: the server never ran the client; closed, so that the server's "
                    "other clients run on");
  }
  Close();
  return kMidiNoBackendError;
}

int32_t JackMidiBackend::OpenClient(const std::string& clientName) {
  jack_status_t status{};
  {
    // Probing for a server: a missing one is expected.
    QuietJackErrors quiet;
    client_ = jack_client_open(clientName.c_str(), JackNoStartServer, &status);
  }
  if (client_ == nullptr) return status != 0 ? static_cast<int32_t>(status) : kMidiNoBackendError;
  clientName_ = jack_get_client_name(client_);
  {
    std::lock_guard lock(namesMutex_);
    midiPorts_.clear();
    goneMidiPorts_.clear();
    if (const char** names = jack_get_ports(client_, nullptr, JACK_DEFAULT_MIDI_TYPE, 0)) {
      for (const char** name = names; *name != nullptr; ++name) {
        jack_port_t* port = jack_port_by_name(client_, *name);
        const unsigned long flags =
            port != nullptr ? static_cast<unsigned long>(jack_port_flags(port)) : 0;
        midiPorts_.emplace(*name, KnownPort{flags, nextPortOrder_++});
      }
      jack_free(names);
    }
  }
  jack_set_process_callback(client_, &JackMidiBackend::Process, this);
  jack_set_port_registration_callback(client_, &JackMidiBackend::PortRegistered, this);
  jack_set_port_rename_callback(client_, &JackMidiBackend::PortRenamed, this);
  jack_set_port_connect_callback(client_, &JackMidiBackend::PortConnected, this);
  jack_on_info_shutdown(client_, &JackMidiBackend::ServerGone, this);
  if (jack_activate(client_) != 0) {
    systemLog("JACK MIDI: the client could not be activated");
    return kMidiNoBackendError;
  }
  return 0;
}

int32_t JackMidiBackend::CreatePort(MidiPortRole role, const std::string& name, int32_t& port) {
  if (client_ == nullptr || closed_ || serverGone_.load()) return kMidiNoBackendError;
  const int number = SlotOf(role);
  Slot& slot = slots_[number - 1];
  if (slot.port.load() != nullptr || !slot.name.empty()) return kJackPortRegisterFailed;
  slot.name = name;
  port = number;
  if (role == MidiPortRole::Output) return 0;  // never registered (see the header)
  if (role == MidiPortRole::Input) {
    std::lock_guard lock(namesMutex_);
    unlistedPorts_.insert(clientName_ + ":" + name);
  }
  const unsigned long flags =
      role == MidiPortRole::VirtualSource ? JackPortIsOutput : JackPortIsInput;
  jack_port_t* registered =
      jack_port_register(client_, name.c_str(), JACK_DEFAULT_MIDI_TYPE, flags, 0);
  if (registered == nullptr) {
    slot.name.clear();
    systemLog("JACK MIDI: cannot register the port " + name);
    return kJackPortRegisterFailed;
  }
  slot.port.store(registered, std::memory_order_release);
  if (role != MidiPortRole::Input) {
    // Listed from now on, whenever its registration's notice comes.
    const std::string fullName = jack_port_name(registered);
    {
      std::lock_guard lock(namesMutex_);
      midiPorts_.emplace(fullName, KnownPort{flags, nextPortOrder_++});
      goneMidiPorts_.erase(fullName);
    }
    if (role == MidiPortRole::VirtualSource) routing_.SetVirtualSource(fullName);
    if (role == MidiPortRole::VirtualDestination) AskReading();
  }
  return 0;
}

MidiEndpointInfo JackMidiBackend::PortInfo(int32_t port) const {
  if (port < 1 || port > kSlots) return {};
  return InfoOf(clientName_ + ":" + slots_[port - 1].name);
}

std::vector<std::optional<MidiEndpointInfo>> JackMidiBackend::List(unsigned long direction) {
  std::vector<std::optional<MidiEndpointInfo>> list;
  if (client_ == nullptr || closed_ || serverGone_.load()) return list;
  // The view, in the server's order, but for the ports it still shows after
  // their leaving was told; then those whose arrival was told and that it
  // does not show yet, in the order told.
  const char** names = jack_get_ports(client_, nullptr, JACK_DEFAULT_MIDI_TYPE, direction);
  std::lock_guard lock(namesMutex_);
  std::set<std::string> shown;
  if (names != nullptr) {
    for (const char** name = names; *name != nullptr; ++name) {
      shown.insert(*name);
      if (unlistedPorts_.count(*name) == 0 && goneMidiPorts_.count(*name) == 0) {
        list.emplace_back(InfoOf(*name));
      }
    }
    jack_free(names);
  }
  // The view has caught up with a leaving once it no longer shows the port.
  std::erase_if(goneMidiPorts_, [&](const auto& gone) {
    return (gone.second & direction) != 0 && shown.count(gone.first) == 0;
  });
  std::map<uint64_t, std::string> arrived;
  for (const auto& [name, port] : midiPorts_) {
    if ((port.flags & direction) != 0 && shown.count(name) == 0 &&
        unlistedPorts_.count(name) == 0) {
      arrived.emplace(port.order, name);
    }
  }
  for (const auto& [order, name] : arrived) list.emplace_back(InfoOf(name));
  return list;
}

bool JackMidiBackend::Gone(const std::string& name) const {
  std::lock_guard lock(namesMutex_);
  return goneMidiPorts_.count(name) > 0;
}

std::vector<std::optional<MidiEndpointInfo>> JackMidiBackend::Sources() {
  return List(JackPortIsOutput);
}

std::vector<std::optional<MidiEndpointInfo>> JackMidiBackend::Destinations() {
  return List(JackPortIsInput);
}

jack_port_t* JackMidiBackend::PortOf(int32_t number) const {
  if (client_ == nullptr || closed_ || serverGone_.load() || number < 1 || number > kSlots) {
    return nullptr;
  }
  return slots_[number - 1].port.load(std::memory_order_acquire);
}

bool JackMidiBackend::Connected(jack_port_t* port, const std::string& sourceAddress) {
  const bool shown = jack_port_connected_to(port, sourceAddress.c_str()) != 0;
  const auto request = requested_.find(sourceAddress);
  if (request == requested_.end()) return shown;
  // A view that shows what was asked has caught up with it, or will show
  // nothing else once it has; one that shows something else may still be
  // showing an earlier state.
  if (shown == request->second.connected ||
      std::chrono::steady_clock::now() - request->second.at > kGraphViewLag) {
    requested_.erase(request);
    return shown;
  }
  return request->second.connected;
}

void JackMidiBackend::Connect(int32_t inputPort, const std::string& sourceAddress) {
  Want(inputPort, sourceAddress, true);
}

void JackMidiBackend::Disconnect(int32_t inputPort, const std::string& sourceAddress) {
  Want(inputPort, sourceAddress, false);
}

void JackMidiBackend::Want(int32_t inputPort, const std::string& sourceAddress, bool connected) {
  if (PortOf(inputPort) == nullptr || sourceAddress.empty()) return;
  routing_.Ask(sourceAddress, connected, NoteAt(inputPort));
}

MidiInputRouting::Apply JackMidiBackend::NoteAt(int32_t inputPort) {
  return [this, inputPort](const std::string& sourceAddress, bool connected) {
    Note(inputPort, sourceAddress, connected);
  };
}

void JackMidiBackend::Note(int32_t inputPort, const std::string& sourceAddress, bool connected) {
  wanted_[{inputPort, sourceAddress}] = connected;
  PostSettle();
}

void JackMidiBackend::AskReading() noexcept {
  readingAsked_.store(true);
  PostSettle();
}

void JackMidiBackend::PostSettle() noexcept {
  if (settlePosted_.exchange(true)) return;
  try {
    // Dropped with the context when the backend closes first.
    QMetaObject::invokeMethod(
        context_.get(), [this] { runGuarded(WorkKind::MidiSetup, [this] { Settle(); }); },
        Qt::QueuedConnection);
  } catch (...) {
    // Out of memory (on a notification thread, perhaps): the next one posts.
    settlePosted_.store(false);
  }
}

void JackMidiBackend::Settle() {
  // Cleared first: whatever is asked from now on comes in the next one.
  settlePosted_.store(false);
  if (readingAsked_.exchange(false)) {
    ReadSendersToVirtualInput();
    readAgain_->start();
  }
  RequestConnections();
}

void JackMidiBackend::ReadSendersToVirtualInput() {
  jack_port_t* virtualInput = PortOf(kVirtualDestinationPort);
  if (virtualInput == nullptr) return;
  std::set<std::string> senders;
  {
    // A request to the server, which may wait for a cycle: the render need
    // not wait for it.
    const EngineLock::Release released;
    if (const char** names = jack_port_get_all_connections(client_, virtualInput)) {
      for (const char** name = names; *name != nullptr; ++name) senders.insert(*name);
      jack_free(names);
    }
  }
  routing_.SetSendersToVirtualInput(std::move(senders), NoteAt(kInputPort));
}

void JackMidiBackend::RequestConnections() {
  const auto wanted = std::exchange(wanted_, {});
  // Requests to the server: the render need not wait for them.
  const EngineLock::Release released;
  // A source that has just vanished is not worth a line; JACK prints one for
  // the check as much as for the request.
  QuietJackErrors quiet;
  // Connections first: a source that takes over from another (a keyboard
  // heard through the virtual source instead of directly) leaves no gap.
  for (const bool connecting : {true, false}) {
    for (const auto& [pair, connected] : wanted) {
      if (connected != connecting) continue;
      const auto& [inputPort, sourceAddress] = pair;
      jack_port_t* port = PortOf(inputPort);
      if (port == nullptr || Gone(sourceAddress)) continue;
      if (Connected(port, sourceAddress) == connected) continue;
      const char* source = sourceAddress.c_str();
      const int result = connected ? jack_connect(client_, source, jack_port_name(port))
                                   : jack_disconnect(client_, source, jack_port_name(port));
      if (result == 0 || (connected && result == EEXIST)) {
        requested_[sourceAddress] = {connected, std::chrono::steady_clock::now()};
      }
    }
  }
}

void JackMidiBackend::Send(int32_t virtualSource, const MidiPacketList& list) {
  if (virtualSource != kVirtualSourcePort || PortOf(virtualSource) == nullptr) {
    throw RuntimeException("JACK MIDI: the virtual source is gone");
  }
  const std::vector<MidiPacket>& packets = list.Packets();
  std::size_t payload = 0;
  uint32_t count = 0;
  for (const MidiPacket& packet : packets) {
    if (packet.Size() == 0) continue;
    payload += sizeof(EventHeader) + packet.Size();
    ++count;
  }
  if (count == 0) return;
  const std::size_t total = sizeof(BatchHeader) + payload;
  if (total > jack_ringbuffer_write_space(thruQueue_)) {
    throw RuntimeException("JACK MIDI: the queue to the virtual source is full");
  }
  const uint64_t first = packets.front().TimeStamp();
  VectorWriter writer(thruQueue_);
  std::size_t at = sizeof(BatchHeader);
  for (const MidiPacket& packet : packets) {
    if (packet.Size() == 0) continue;
    // Keeps the spacing of the packets, never more than a second apart.
    const uint64_t offset = packet.TimeStamp() > first ? packet.TimeStamp() - first : 0;
    const EventHeader event{static_cast<uint32_t>(std::min<uint64_t>(offset, 192000)),
                            static_cast<uint32_t>(packet.Size())};
    writer.Put(at, &event, sizeof event);
    writer.Put(at + sizeof event, packet.Bytes().data(), packet.Size());
    at += sizeof event + packet.Size();
  }
  const BatchHeader header{count, static_cast<uint32_t>(payload), kVirtualSourcePort, 0, first};
  writer.Put(0, &header, sizeof header);
  jack_ringbuffer_write_advance(thruQueue_, total);
}

void JackMidiBackend::Close() {
  if (closed_) return;
  closed_ = true;
  receiver_ = nullptr;
  wanted_.clear();
  readAgain_.reset();
  if (client_ != nullptr) {
    // After this no callback runs, so nothing posts to the main thread or
    // touches the queues any more.
    if (!serverGone_.load()) jack_deactivate(client_);
    jack_client_close(client_);
    client_ = nullptr;
  }
  wakeNotifier_.reset();
  context_.reset();
  if (wakeFd_ >= 0) {
    ::close(wakeFd_);
    wakeFd_ = -1;
  }
  if (inQueue_ != nullptr) jack_ringbuffer_free(inQueue_);
  if (thruQueue_ != nullptr) jack_ringbuffer_free(thruQueue_);
  inQueue_ = thruQueue_ = nullptr;
}

// --- Process thread -----------------------------------------------------

int JackMidiBackend::Process(jack_nframes_t frames, void* self) noexcept {
  auto* backend = static_cast<JackMidiBackend*>(self);
  backend->cycles_.Count();
  backend->Capture(kInputPort, frames);
  backend->Capture(kVirtualDestinationPort, frames);
  backend->EmitThru(frames);
  return 0;
}

void JackMidiBackend::Capture(int slot, jack_nframes_t frames) noexcept {
  jack_port_t* port = slots_[slot - 1].port.load(std::memory_order_acquire);
  if (port == nullptr) return;
  void* buffer = jack_port_get_buffer(port, frames);
  const uint32_t events = jack_midi_get_event_count(buffer);
  if (events == 0) return;

  // Which events go: the whole ones, as many as the queue holds.
  const std::size_t space = jack_ringbuffer_write_space(inQueue_);
  std::size_t total = sizeof(BatchHeader);
  uint32_t count = 0;
  uint32_t end = 0;
  jack_midi_event_t event;
  for (uint32_t i = 0; i < events; ++i) {
    if (jack_midi_event_get(&event, buffer, i) != 0) continue;
    if (!IsPassableJackMidiEvent(event.buffer, event.size)) continue;
    const std::size_t need = sizeof(EventHeader) + event.size;
    if (total + need > space) {
      dropped_.fetch_add(events - i, std::memory_order_relaxed);
      break;
    }
    total += need;
    ++count;
    end = i + 1;
  }
  if (count == 0) return;

  VectorWriter writer(inQueue_);
  std::size_t at = sizeof(BatchHeader);
  for (uint32_t i = 0; i < end; ++i) {
    if (jack_midi_event_get(&event, buffer, i) != 0) continue;
    if (!IsPassableJackMidiEvent(event.buffer, event.size)) continue;
    const EventHeader header{event.time, static_cast<uint32_t>(event.size)};
    writer.Put(at, &header, sizeof header);
    writer.Put(at + sizeof header, event.buffer, event.size);
    at += sizeof header + event.size;
  }
  const BatchHeader batch{count, static_cast<uint32_t>(total - sizeof(BatchHeader)), slot, 0,
                          jack_last_frame_time(client_)};
  writer.Put(0, &batch, sizeof batch);
  // One advance: the main thread sees the whole batch or none of it.
  jack_ringbuffer_write_advance(inQueue_, total);
  Wake();
}

void JackMidiBackend::EmitThru(jack_nframes_t frames) noexcept {
  jack_port_t* port = slots_[kVirtualSourcePort - 1].port.load(std::memory_order_acquire);
  if (port == nullptr) return;
  void* buffer = jack_port_get_buffer(port, frames);
  // Every cycle, so that nothing is sent twice.
  jack_midi_clear_buffer(buffer);
  jack_nframes_t last = 0;
  bool wroteAny = false;
  for (;;) {
    if (thruBatchAt_ >= thruBatchLength_) {
      BatchHeader header;
      if (jack_ringbuffer_peek(thruQueue_, reinterpret_cast<char*>(&header), sizeof header) <
          sizeof header) {
        return;
      }
      const std::size_t length = sizeof header + header.payload;
      if (jack_ringbuffer_read_space(thruQueue_) < length || length > thruBatch_.size()) return;
      jack_ringbuffer_read(thruQueue_, reinterpret_cast<char*>(thruBatch_.data()), length);
      thruBatchLength_ = length;
      thruBatchAt_ = sizeof header;
    }
    EventHeader event;
    std::memcpy(&event, thruBatch_.data() + thruBatchAt_, sizeof event);
    const uint8_t* data = thruBatch_.data() + thruBatchAt_ + sizeof event;
    const jack_nframes_t time =
        std::max(last, std::min<jack_nframes_t>(event.offset, frames > 0 ? frames - 1 : 0));
    if (jack_midi_event_write(buffer, time, data, event.size) != 0) {
      // The port's buffer is full: the rest goes out next cycle, unless not
      // even an empty buffer takes this event.
      if (wroteAny) return;
      dropped_.fetch_add(1, std::memory_order_relaxed);
    } else {
      wroteAny = true;
      last = time;
    }
    thruBatchAt_ += sizeof event + event.size;
  }
}

void JackMidiBackend::Wake() noexcept {
  if (wakePending_.exchange(true, std::memory_order_acq_rel)) return;
  const uint64_t one = 1;
  // A full counter only means a wake-up is already pending.
  [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
}

// --- Notification threads ---------------------------------------------

void JackMidiBackend::PortRegistered(jack_port_id_t id, int registered, void* self) noexcept {
  auto* backend = static_cast<JackMidiBackend*>(self);
  jack_port_t* port = jack_port_by_id(backend->client_, id);
  if (port == nullptr) return;
  const char* name = jack_port_name(port);
  if (name == nullptr) return;
  bool notice = false;
  {
    std::lock_guard lock(backend->namesMutex_);
    if (registered != 0) {
      const char* type = jack_port_type(port);
      if (type != nullptr && std::strcmp(type, JACK_DEFAULT_MIDI_TYPE) == 0 &&
          backend->unlistedPorts_.count(name) == 0) {
        const auto flags = static_cast<unsigned long>(jack_port_flags(port));
        backend->midiPorts_.emplace(name, KnownPort{flags, backend->nextPortOrder_++});
        backend->goneMidiPorts_.erase(name);
        notice = true;
      }
    } else if (const auto known = backend->midiPorts_.find(name);
               known != backend->midiPorts_.end()) {
      backend->goneMidiPorts_[name] = known->second.flags;
      backend->midiPorts_.erase(known);
      notice = true;
    }
  }
  if (notice) {
    // A port of the same name may come, and it is not connected.
    backend->PostNotice(
        registered != 0 ? MidiSetupNotice::ObjectAdded : MidiSetupNotice::ObjectRemoved,
        registered != 0 ? nullptr : name);
  }
}

void JackMidiBackend::PortRenamed(jack_port_id_t, const char* oldName, const char* newName,
                                  void* self) noexcept {
  auto* backend = static_cast<JackMidiBackend*>(self);
  if (oldName == nullptr || newName == nullptr) return;
  {
    std::lock_guard lock(backend->namesMutex_);
    const auto known = backend->midiPorts_.find(oldName);
    if (known == backend->midiPorts_.end()) return;
    const KnownPort port = known->second;
    backend->midiPorts_.erase(known);
    backend->midiPorts_.emplace(newName, port);
    backend->goneMidiPorts_[oldName] = port.flags;
    backend->goneMidiPorts_.erase(newName);
  }
  backend->PostNotice(MidiSetupNotice::PropertyChanged, oldName, newName);
}

void JackMidiBackend::PortConnected(jack_port_id_t a, jack_port_id_t b, int, void* self) noexcept {
  auto* backend = static_cast<JackMidiBackend*>(self);
  // Only what plays into the virtual destination matters here, and the
  // server's record tells it whole.
  if (backend->IsVirtualInput(a) || backend->IsVirtualInput(b)) backend->AskReading();
}

bool JackMidiBackend::IsVirtualInput(jack_port_id_t id) const noexcept {
  // The client's only input port but the input port itself; its slot may
  // still be empty while its registration has not returned.
  jack_port_t* port = jack_port_by_id(client_, id);
  return port != nullptr && jack_port_is_mine(client_, port) != 0 &&
         (jack_port_flags(port) & JackPortIsInput) != 0 &&
         port != slots_[kInputPort - 1].port.load(std::memory_order_acquire);
}

void JackMidiBackend::ServerGone(jack_status_t, const char* reason, void* self) noexcept {
  auto* backend = static_cast<JackMidiBackend*>(self);
  backend->serverGone_.store(true);
  systemLog(std::string("JACK server shut down, MIDI stopped: ") + (reason ? reason : ""));
  backend->PostNotice(MidiSetupNotice::SetupChanged);
}

void JackMidiBackend::PostNotice(MidiSetupNotice notice, const char* goneName,
                                 const char* newName) noexcept {
  try {
    std::string gone = goneName != nullptr ? goneName : "";
    std::string renamed = newName != nullptr ? newName : "";
    // Runs on the main thread unless the backend is closed first (closing
    // deletes the context, and Qt drops what was posted to it).
    QMetaObject::invokeMethod(
        context_.get(),
        [this, notice, gone = std::move(gone), renamed = std::move(renamed)] {
          if (!gone.empty()) {
            requested_.erase(gone);
            if (renamed.empty()) {
              routing_.Forget(gone);
            } else {
              routing_.Rename(gone, renamed);
            }
          }
          AskReading();
          if (receiver_ != nullptr) receiver_->SetupChanged(notice);
        },
        Qt::QueuedConnection);
  } catch (...) {
    // Out of memory on a notification thread: the notice is lost.
  }
}

// --- Main thread --------------------------------------------------------

std::optional<MidiEndpointInfo> JackMidiBackend::SourceOf(int slot) const {
  // A JACK port cannot tell which of its connected outputs sent an event:
  // the one connected source when there is exactly one, else an endpoint
  // standing for all of them (it has no address and is never listed).
  MidiEndpointInfo standIn{{}, "connected sources", clientName_};
  jack_port_t* port = PortOf(slot);
  if (port == nullptr) return standIn;
  const char** connections = jack_port_get_all_connections(client_, port);
  if (connections == nullptr) return standIn;
  std::optional<MidiEndpointInfo> source = standIn;
  if (connections[0] != nullptr && connections[1] == nullptr) source = InfoOf(connections[0]);
  jack_free(connections);
  return source;
}

void JackMidiBackend::Drain() {
  uint64_t ignored = 0;
  [[maybe_unused]] const ssize_t read = ::read(wakeFd_, &ignored, sizeof ignored);
  wakePending_.store(false, std::memory_order_release);
  // A list's handler may run a nested event loop; the outer drain goes on
  // with whatever arrives meanwhile, in order.
  if (draining_) return;
  draining_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{draining_};

  std::vector<uint8_t> batch;
  while (receiver_ != nullptr && inQueue_ != nullptr) {
    BatchHeader header;
    if (jack_ringbuffer_peek(inQueue_, reinterpret_cast<char*>(&header), sizeof header) <
        sizeof header) {
      break;
    }
    const std::size_t length = sizeof header + header.payload;
    if (jack_ringbuffer_read_space(inQueue_) < length) break;
    batch.resize(length);
    jack_ringbuffer_read(inQueue_, reinterpret_cast<char*>(batch.data()), length);

    std::vector<MidiPacket> packets;
    packets.reserve(header.count);
    std::size_t at = sizeof header;
    for (uint32_t i = 0; i < header.count; ++i) {
      EventHeader event;
      std::memcpy(&event, batch.data() + at, sizeof event);
      const uint8_t* data = batch.data() + at + sizeof event;
      packets.emplace_back(std::vector<uint8_t>(data, data + event.size),
                           header.frameTime + event.offset);
      at += sizeof event + event.size;
    }
    std::optional<MidiEndpointInfo> source;
    {
      // A query of JACK's graph: while another client's connection or port
      // is still going in, JACK holds the query back for a cycle or more,
      // and the render need not wait for it. Between two lists the
      // program's state is whole.
      const EngineLock::Release released;
      source = SourceOf(header.port);
    }
    receiver_->ListArrived(header.port, source, MidiPacketList(std::move(packets)));
  }

  const uint64_t dropped = dropped_.load(std::memory_order_relaxed);
  if (dropped != droppedReported_) {
    systemLog("JACK MIDI: " + std::to_string(dropped - droppedReported_) +
              " events dropped, the queue was full");
    droppedReported_ = dropped;
  }
}

}  // namespace platform
