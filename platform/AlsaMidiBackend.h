// MIDI through the ALSA sequencer: a client ("HalvoCorvent MIDI client")
// with the ports the system's code creates, plus a hidden port that hears
// the sequencer's announcements. The input port and the output port take no
// subscriptions from others (they are no sources or destinations of the
// system; the client connects sources to its input port itself); the
// virtual source and destination do.
//
// Everything runs on the main thread: the sequencer is opened without
// blocking, and a socket notifier on its poll descriptors drains it. One
// drain gives, for the input port, one list per run of events from the same
// source, and for the virtual destination one list. Announcements of ports
// appearing, vanishing or changing become set-up notifications; which ports
// were listed is remembered, since a vanished port can no longer be asked.
// Which sources play into the virtual destination (MidiInputRouting: while
// the virtual source is connected to the input port, those are not
// connected to it directly) is read from the sequencer's own record of the
// port's subscribers: once the port is made, before every set-up
// notification is raised, and at the end of a drain that brought an
// announcement of a subscription to it, or lost events to an overflow. An
// announcement only asks for that reading: announcements arrive in the same
// queue as the notes, and are lost with them when it overflows.
#pragma once

#include <alsa/asoundlib.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/MidiBackend.h"
#include "platform/MidiInputRouting.h"

class QSocketNotifier;

namespace platform {

class AlsaMidiBackend final : public MidiBackend {
 public:
  AlsaMidiBackend();
  ~AlsaMidiBackend() override;
  AlsaMidiBackend(const AlsaMidiBackend&) = delete;
  AlsaMidiBackend& operator=(const AlsaMidiBackend&) = delete;

  MidiBackendKind Kind() const override { return MidiBackendKind::Alsa; }
  // Error codes are ALSA's negative errno values.
  int32_t Open(const std::string& clientName, Receiver& receiver) override;
  int32_t CreatePort(MidiPortRole role, const std::string& name, int32_t& port) override;
  MidiEndpointInfo PortInfo(int32_t port) const override;
  std::vector<std::optional<MidiEndpointInfo>> Sources() override;
  std::vector<std::optional<MidiEndpointInfo>> Destinations() override;
  void Connect(int32_t inputPort, const std::string& sourceAddress) override;
  void Disconnect(int32_t inputPort, const std::string& sourceAddress) override;
  void Send(int32_t virtualSource, const MidiPacketList& list) override;
  void Close() override;

 private:
  struct Port {
    MidiPortRole role;
    std::string name;
    int alsaPort;
  };

  std::vector<std::optional<MidiEndpointInfo>> List(bool sources);
  std::optional<MidiEndpointInfo> InfoOf(int client, int port) const;
  const Port* PortAt(int32_t number) const;
  std::optional<int32_t> PortWithRole(MidiPortRole role) const;
  // The sequencer's address of the virtual destination, once it is made.
  std::optional<snd_seq_addr_t> VirtualInputAddress() const;
  // Carries out what the routing decides for the input port.
  MidiInputRouting::Apply ApplyAt(int32_t inputPort);
  void Drain();
  void Announce(const snd_seq_event_t& event);
  // Tells the routing who sends to the virtual destination now.
  void ReadSendersToVirtualInput();

  snd_seq_t* seq_ = nullptr;
  int clientId_ = -1;
  std::string clientName_;
  Receiver* receiver_ = nullptr;
  int announcePort_ = -1;
  std::map<int32_t, Port> ports_;
  std::vector<std::unique_ptr<QSocketNotifier>> notifiers_;
  std::set<std::string> listedPorts_;
  MidiInputRouting routing_;
  bool draining_ = false;
  bool overflowReported_ = false;
  // Who sends to the virtual destination is to be read once the drain ends.
  bool readingAsked_ = false;
};

}  // namespace platform
