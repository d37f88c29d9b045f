/*
 * Serves the MidiBackend interface with an ALSA sequencer client. Open creates the client and a
 * hidden port subscribed to system announcements, and sets Qt socket notifiers on the sequencer's
 * descriptors so the queue is drained on the main thread. CreatePort gives each ALSA port a number
 * one higher and keeps it in ports_. Drain sorts incoming events among announcements, the input
 * port and the virtual destination, and hands packet lists to the Receiver. Announce keeps
 * listedPorts_ current and raises set-up notices. Connections from sources to the input port go
 * through MidiInputRouting: ReadSendersToVirtualInput feeds it the virtual destination's senders,
 * and ApplyAt carries out its decisions.
 */
#include "platform/AlsaMidiBackend.h"

#include <poll.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <string>

#include "platform/AlsaMidiEvents.h"
#include "platform/AlsaQuietErrors.h"
#include "platform/EventDispatch.h"
#include "platform/Exceptions.h"
#include "platform/SystemLog.h"

namespace platform {
namespace {

// Bursts (a panic, a bank of tuning dumps) while the main thread renders.
constexpr int kInputPoolEvents = 2000;
// Room for bursts of queued events and large system-exclusive data; past it, reads report -ENOSPC
// and Drain logs an overflow.
constexpr std::size_t kInputBufferBytes = 256 * 1024;

// Splits "client:port" text, e.g. "20:0" into 20 and 0; no colon, or a part stoi cannot read,
// gives false.
bool ParseAddress(const std::string& text, int& client, int& port) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  try {
    client = std::stoi(text.substr(0, colon));
    port = std::stoi(text.substr(colon + 1));
  } catch (...) {
    return false;
  }
  return true;
}

// Input and output ports lack the SUBS bits, so other clients cannot subscribe to them; the
// virtual ports carry them and can be connected from outside.
unsigned int CapabilitiesOf(MidiPortRole role) {
  switch (role) {
    case MidiPortRole::Input:
      return SND_SEQ_PORT_CAP_WRITE;
    case MidiPortRole::Output:
      return SND_SEQ_PORT_CAP_READ;
    case MidiPortRole::VirtualSource:
      return SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
    case MidiPortRole::VirtualDestination:
      return SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
  }
  return 0;
}

}  // namespace

AlsaMidiBackend::AlsaMidiBackend() = default;

AlsaMidiBackend::~AlsaMidiBackend() { Close(); }

int32_t AlsaMidiBackend::Open(const std::string& clientName, Receiver& receiver) {
  if (seq_ != nullptr) return -EBUSY;
  // The socket notifiers need a QCoreApplication, so without one Open reports that there is no
  // backend.
  if (QCoreApplication::instance() == nullptr) return kMidiNoBackendError;
  int error = 0;
  {
    // No sequencer device is an ordinary outcome here.
    QuietAlsaErrors quiet;
    error = snd_seq_open(&seq_, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK);
  }
  if (error < 0) {
    seq_ = nullptr;
    return error;
  }
  snd_seq_set_client_name(seq_, clientName.c_str());
  clientId_ = snd_seq_client_id(seq_);
  clientName_ = clientName;
  // Enlarged so that bursts queued between drains fit before events are lost.
  snd_seq_set_client_pool_input(seq_, kInputPoolEvents);
  snd_seq_set_input_buffer_size(seq_, kInputBufferBytes);

  // NO_EXPORT keeps this port out of IsListedAlsaPort's lists; if it cannot be created,
  // announcements simply go unheard.
  announcePort_ = snd_seq_create_simple_port(seq_, "announcements",
                                             SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_NO_EXPORT,
                                             SND_SEQ_PORT_TYPE_APPLICATION);
  if (announcePort_ >= 0) {
    // Subscribes the hidden port to the system's announce port; a failure is only logged, and
    // set-up changes then go unnoticed.
    error = snd_seq_connect_from(seq_, announcePort_, SND_SEQ_CLIENT_SYSTEM,
                                 SND_SEQ_PORT_SYSTEM_ANNOUNCE);
    if (error < 0) systemLog(std::string("ALSA MIDI: no announcements: ") + snd_strerror(error));
  }

  // One notifier per poll descriptor; each activation drains the whole queue inside runGuarded.
  const int count = snd_seq_poll_descriptors_count(seq_, POLLIN);
  std::vector<pollfd> descriptors(static_cast<std::size_t>(std::max(count, 0)));
  snd_seq_poll_descriptors(seq_, descriptors.data(), static_cast<unsigned int>(descriptors.size()),
                           POLLIN);
  for (const pollfd& descriptor : descriptors) {
    auto notifier = std::make_unique<QSocketNotifier>(descriptor.fd, QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated,
                     [this] { runGuarded(WorkKind::MidiInput, [this] { Drain(); }); });
    notifiers_.push_back(std::move(notifier));
  }
  receiver_ = &receiver;
  // Seeds listedPorts_ with every listed source and destination, so a later exit can be matched
  // even though the port can no longer be queried.
  for (bool sources : {true, false}) {
    for (const auto& info : List(sources)) {
      if (info) listedPorts_.insert(info->address);
    }
  }
  return 0;
}

int32_t AlsaMidiBackend::CreatePort(MidiPortRole role, const std::string& name, int32_t& port) {
  if (seq_ == nullptr) return kMidiNoBackendError;
  const int alsaPort =
      snd_seq_create_simple_port(seq_, name.c_str(), CapabilitiesOf(role),
                                 SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
  if (alsaPort < 0) return alsaPort;
  // Port 0 is a valid ALSA port; the client's numbers start at 1.
  port = alsaPort + 1;
  // Keyed by the client's number, e.g. ALSA port 0 is stored as 1.
  ports_[port] = Port{role, name, alsaPort};
  if (role == MidiPortRole::VirtualSource) {
    // The routing learns the virtual source's own address, e.g. client 128, port 0 gives "128:0".
    routing_.SetVirtualSource(AlsaAddressText(clientId_, alsaPort));
  }
  // Once the virtual destination exists, its current senders are read at once.
  if (role == MidiPortRole::VirtualDestination) ReadSendersToVirtualInput();
  return 0;
}

std::optional<int32_t> AlsaMidiBackend::PortWithRole(MidiPortRole role) const {
  // ports_ is ordered by number, so with several ports of one role the lowest number is returned.
  for (const auto& [number, port] : ports_) {
    if (port.role == role) return number;
  }
  return std::nullopt;
}

std::optional<snd_seq_addr_t> AlsaMidiBackend::VirtualInputAddress() const {
  const std::optional<int32_t> number = PortWithRole(MidiPortRole::VirtualDestination);
  if (!number) return std::nullopt;
  return snd_seq_addr_t{static_cast<unsigned char>(clientId_),
                        static_cast<unsigned char>(ports_.at(*number).alsaPort)};
}

MidiEndpointInfo AlsaMidiBackend::PortInfo(int32_t number) const {
  const Port* port = PortAt(number);
  if (port == nullptr) return {};
  return {AlsaAddressText(clientId_, port->alsaPort), port->name, clientName_};
}

const AlsaMidiBackend::Port* AlsaMidiBackend::PortAt(int32_t number) const {
  const auto found = ports_.find(number);
  return found == ports_.end() ? nullptr : &found->second;
}

std::optional<MidiEndpointInfo> AlsaMidiBackend::InfoOf(int client, int port) const {
  if (seq_ == nullptr) return std::nullopt;
  snd_seq_client_info_t* clientInfo = nullptr;
  snd_seq_port_info_t* portInfo = nullptr;
  snd_seq_client_info_alloca(&clientInfo);
  snd_seq_port_info_alloca(&portInfo);
  // The address is always filled; name and model stay empty when the port or client cannot be
  // queried.
  MidiEndpointInfo info{AlsaAddressText(client, port), {}, {}};
  if (snd_seq_get_any_port_info(seq_, client, port, portInfo) >= 0) {
    info.name = snd_seq_port_info_get_name(portInfo);
  }
  if (snd_seq_get_any_client_info(seq_, client, clientInfo) >= 0) {
    info.model = snd_seq_client_info_get_name(clientInfo);
  }
  return info;
}

std::vector<std::optional<MidiEndpointInfo>> AlsaMidiBackend::List(bool sources) {
  std::vector<std::optional<MidiEndpointInfo>> list;
  if (seq_ == nullptr) return list;
  const unsigned int wanted = sources ? SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ
                                      : SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
  snd_seq_client_info_t* clientInfo = nullptr;
  snd_seq_port_info_t* portInfo = nullptr;
  snd_seq_client_info_alloca(&clientInfo);
  snd_seq_port_info_alloca(&portInfo);
  // A start of -1 makes query_next_client yield the first client; the port loop below starts the
  // same way.
  snd_seq_client_info_set_client(clientInfo, -1);
  while (snd_seq_query_next_client(seq_, clientInfo) >= 0) {
    const int client = snd_seq_client_info_get_client(clientInfo);
    snd_seq_port_info_set_client(portInfo, client);
    snd_seq_port_info_set_port(portInfo, -1);
    while (snd_seq_query_next_port(seq_, portInfo) >= 0) {
      const unsigned int caps = snd_seq_port_info_get_capability(portInfo);
      // The port must be listable and must have both the plain and the subscription capability for
      // the wanted direction.
      if (!IsListedAlsaPort(client, caps) || (caps & wanted) != wanted) continue;
      list.emplace_back(MidiEndpointInfo{
          AlsaAddressText(client, snd_seq_port_info_get_port(portInfo)),
          snd_seq_port_info_get_name(portInfo), snd_seq_client_info_get_name(clientInfo)});
    }
  }
  return list;
}

std::vector<std::optional<MidiEndpointInfo>> AlsaMidiBackend::Sources() { return List(true); }

std::vector<std::optional<MidiEndpointInfo>> AlsaMidiBackend::Destinations() { return List(false); }

void AlsaMidiBackend::Connect(int32_t inputPort, const std::string& sourceAddress) {
  if (seq_ == nullptr || PortAt(inputPort) == nullptr) return;
  // The routing decides whether and when to connect; the callback from ApplyAt carries it out.
  routing_.Ask(sourceAddress, true, ApplyAt(inputPort));
}

void AlsaMidiBackend::Disconnect(int32_t inputPort, const std::string& sourceAddress) {
  if (seq_ == nullptr || PortAt(inputPort) == nullptr) return;
  routing_.Ask(sourceAddress, false, ApplyAt(inputPort));
}

MidiInputRouting::Apply AlsaMidiBackend::ApplyAt(int32_t inputPort) {
  return [this, inputPort](const std::string& sourceAddress, bool connected) {
    // The port is looked up again when the callback runs, so a port or sequencer that has gone in
    // the meantime is ignored.
    const Port* port = PortAt(inputPort);
    int client = 0, source = 0;
    if (seq_ == nullptr || port == nullptr || !ParseAddress(sourceAddress, client, source)) return;
    // Already connected (EBUSY), not connected or gone (ENOENT): nothing to
    // report.
    if (connected) {
      snd_seq_connect_from(seq_, port->alsaPort, client, source);
    } else {
      snd_seq_disconnect_from(seq_, port->alsaPort, client, source);
    }
  };
}

void AlsaMidiBackend::Send(int32_t virtualSource, const MidiPacketList& list) {
  const Port* port = PortAt(virtualSource);
  // Only a virtual source may send; any other port, or a closed sequencer, throws.
  if (seq_ == nullptr || port == nullptr || port->role != MidiPortRole::VirtualSource) {
    throw RuntimeException("ALSA MIDI: the virtual source is gone");
  }
  for (const MidiPacket& packet : list.Packets()) {
    snd_seq_event_t event;
    // Packets with no event form are skipped, and the rest of the list still goes out.
    if (!AlsaEventFromPacket(packet, event)) continue;
    snd_seq_ev_set_source(&event, port->alsaPort);
    // Sent straight to every subscriber of the port, not through a queue, while any
    // system-exclusive event still points into the packet's bytes.
    snd_seq_ev_set_subs(&event);
    snd_seq_ev_set_direct(&event);
    const int error = snd_seq_event_output_direct(seq_, &event);
    if (error < 0) throw RuntimeException(std::string("ALSA MIDI: ") + snd_strerror(error));
  }
}

void AlsaMidiBackend::Close() {
  // receiver_ is cleared first so that a drain still on the stack stops delivering; the notifiers
  // go before the sequencer whose descriptors they watch.
  receiver_ = nullptr;
  notifiers_.clear();
  if (seq_ != nullptr) {
    snd_seq_close(seq_);
    seq_ = nullptr;
  }
}

void AlsaMidiBackend::Drain() {
  // A list's handler may run a nested event loop; the outer drain goes on.
  if (draining_ || seq_ == nullptr) return;
  draining_ = true;
  // Clears draining_ on every exit from Drain, including a thrown exception.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{draining_};

  const Port* input = nullptr;
  const Port* destination = nullptr;
  int32_t inputNumber = 0, destinationNumber = 0;
  // When several ports share a role, the one with the highest number wins, as the map is walked in
  // ascending order.
  for (const auto& [number, port] : ports_) {
    if (port.role == MidiPortRole::Input) {
      input = &port;
      inputNumber = number;
    } else if (port.role == MidiPortRole::VirtualDestination) {
      destination = &port;
      destinationNumber = number;
    }
  }

  std::vector<MidiPacket> run;
  snd_seq_addr_t runSource{};
  std::vector<MidiPacket> relayed;
  std::optional<MidiEndpointInfo> relayedSource;
  // Hands the collected run to the receiver as one list tagged with its sender, and leaves run
  // empty for the next sender.
  const auto flushRun = [&] {
    if (run.empty() || receiver_ == nullptr) return;
    std::vector<MidiPacket> packets;
    packets.swap(run);
    receiver_->ListArrived(inputNumber, InfoOf(runSource.client, runSource.port),
                           MidiPacketList(std::move(packets)));
  };

  // Both are checked again on each pass, so a Close made from a receiver's handler ends the loop.
  while (seq_ != nullptr && receiver_ != nullptr) {
    snd_seq_event_t* event = nullptr;
    const int result = snd_seq_event_input(seq_, &event);
    // The queue overflowed: the loss is logged once for the life of this backend, and reading goes
    // on.
    if (result == -ENOSPC) {
      if (!overflowReported_) systemLog("ALSA MIDI: input overflow, events were lost");
      overflowReported_ = true;
      // Announcements among them, perhaps.
      readingAsked_ = true;
      continue;
    }
    // Any other error, including an empty queue on this non-blocking handle, ends the drain.
    if (result < 0 || event == nullptr) break;
    const int port = event->dest.port;
    if (port == announcePort_ && event->source.client == SND_SEQ_CLIENT_SYSTEM) {
      Announce(*event);
    } else if (input != nullptr && port == input->alsaPort) {
      // A new list starts whenever the sender changes; e.g. events from 20:0, 20:0, 24:0, 20:0
      // give three lists: two events, then one, then one.
      if (!run.empty() &&
          (event->source.client != runSource.client || event->source.port != runSource.port)) {
        flushRun();
      }
      runSource = event->source;
      AppendAlsaEventPackets(*event, run);
    } else if (destination != nullptr && port == destination->alsaPort) {
      // The relayed list is tagged with the first event's sender only, even when several senders
      // contributed.
      if (!relayedSource) relayedSource = InfoOf(event->source.client, event->source.port);
      AppendAlsaEventPackets(*event, relayed);
    }
  }
  flushRun();
  // Everything the virtual destination received in this drain goes out as one list, after the
  // input port's runs.
  if (!relayed.empty() && receiver_ != nullptr) {
    receiver_->ListArrived(destinationNumber, relayedSource, MidiPacketList(std::move(relayed)));
  }
  // Done last, after every queued announcement and any overflow, so the senders are read at most
  // once per drain.
  if (readingAsked_) ReadSendersToVirtualInput();
}

void AlsaMidiBackend::Announce(const snd_seq_event_t& event) {
  if (receiver_ == nullptr) return;
  // Who plays into the virtual destination decides what the input port
  // takes directly; no list changes.
  if (const std::optional<snd_seq_addr_t> virtualInput = VirtualInputAddress();
      virtualInput && AlsaSubscriptionTo(event, *virtualInput)) {
    readingAsked_ = true;
    return;
  }
  const snd_seq_addr_t& where = event.data.addr;
  const auto type = static_cast<snd_seq_event_type_t>(event.type);
  bool wasListed = false;
  bool isListed = false;
  switch (type) {
    case SND_SEQ_EVENT_CLIENT_CHANGE: {
      // A renamed client renames its ports' model.
      const std::string prefix = std::to_string(where.client) + ":";
      for (const std::string& address : listedPorts_) {
        // A rename leaves the client's ports listed, so both flags are set and a PropertyChanged
        // notice follows.
        if (address.rfind(prefix, 0) == 0) wasListed = isListed = true;
      }
      break;
    }
    case SND_SEQ_EVENT_PORT_START:
    case SND_SEQ_EVENT_PORT_CHANGE:
    case SND_SEQ_EVENT_PORT_EXIT: {
      const std::string address = AlsaAddressText(where.client, where.port);
      wasListed = listedPorts_.count(address) > 0;
      // An exiting port cannot be queried, so it counts as unlisted and is dropped from
      // listedPorts_.
      if (type != SND_SEQ_EVENT_PORT_EXIT) {
        snd_seq_port_info_t* portInfo = nullptr;
        snd_seq_port_info_alloca(&portInfo);
        if (snd_seq_get_any_port_info(seq_, where.client, where.port, portInfo) >= 0) {
          isListed = IsListedAlsaPort(where.client, snd_seq_port_info_get_capability(portInfo));
        }
      }
      if (isListed) {
        listedPorts_.insert(address);
      } else {
        listedPorts_.erase(address);
      }
      if (type == SND_SEQ_EVENT_PORT_EXIT) routing_.Forget(address);
      break;
    }
    default:
      return;  // subscriptions and the like change no list
  }
  if (const auto notice = AlsaAnnounceNotice(type, wasListed, isListed)) {
    // The senders are read before the receiver hears of the change, so the routing is current when
    // the receiver reacts.
    ReadSendersToVirtualInput();
    receiver_->SetupChanged(*notice);
  }
}

void AlsaMidiBackend::ReadSendersToVirtualInput() {
  // The request counts as met even when the read below cannot run.
  readingAsked_ = false;
  const std::optional<int32_t> input = PortWithRole(MidiPortRole::Input);
  const std::optional<snd_seq_addr_t> virtualInput = VirtualInputAddress();
  if (seq_ == nullptr || !input || !virtualInput) return;
  snd_seq_query_subscribe_t* query = nullptr;
  snd_seq_query_subscribe_alloca(&query);
  snd_seq_query_subscribe_set_root(query, &*virtualInput);
  // The subscribers that write to the port: those that send there.
  snd_seq_query_subscribe_set_type(query, SND_SEQ_QUERY_SUBS_WRITE);
  std::set<std::string> senders;
  // Subscribers are fetched by index until the query fails past the last one; e.g. two senders
  // give indices 0 and 1, and index 2 ends the loop.
  for (int index = 0;; ++index) {
    snd_seq_query_subscribe_set_index(query, index);
    if (snd_seq_query_port_subscribers(seq_, query) < 0) break;
    const snd_seq_addr_t* sender = snd_seq_query_subscribe_get_addr(query);
    senders.insert(AlsaAddressText(sender->client, sender->port));
  }
  // The routing gets the whole set each time, and its changes reach the input port through
  // ApplyAt.
  routing_.SetSendersToVirtualInput(std::move(senders), ApplyAt(*input));
}

}  // namespace platform
