// The ALSA sequencer's events and MIDI packets, both ways, as pure functions
// (they need no sequencer, so they are tested without one).
//
// Into the program: one packet per MIDI message, built from the event's
// fields, every channel message with its status byte. An event that stands
// for several messages (a 14-bit controller, a registered or non-registered
// parameter) gives one packet per message. An event whose values do not fit
// MIDI (a channel above 15, a byte above 127, a bend outside -8192..8191)
// and an event that is no MIDI message give nothing. System exclusive passes
// as the sequencer delivered it, one packet per event: from hardware the
// kernel cuts it into pieces of 256 bytes.
#pragma once

#include <alsa/asoundlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/MidiBackend.h"
#include "platform/MidiPacket.h"

namespace platform {

void AppendAlsaEventPackets(const snd_seq_event_t& event, std::vector<MidiPacket>& packets);

// Out of the program: the sequencer event for one packet. False when the
// packet is no message (empty, or a channel or system common message of the
// wrong length). A system-exclusive event points into the packet's bytes,
// which must outlive it.
bool AlsaEventFromPacket(const MidiPacket& packet, snd_seq_event_t& event);

// Whether a port is one of the system's sources or destinations as the
// lists show them: readable or writable by subscription, not the system
// client's, not hidden.
bool IsListedAlsaPort(int client, unsigned int capabilities);

// What an announcement of the sequencer raises, if anything: ports that
// appear, vanish or change (named by whether the port was and is listed),
// never subscriptions.
std::optional<MidiSetupNotice> AlsaAnnounceNotice(snd_seq_event_type_t type, bool wasListed,
                                                  bool isListed);

// A port's address as the lists give it: "client:port".
std::string AlsaAddressText(int client, int port);

// A subscription to `port` that the sequencer announces: who sends there
// (its address) and whether it does from now on. Nothing for any other
// event, and for subscriptions to other ports.
struct AlsaSubscription {
  std::string sender;
  bool subscribed;
  bool operator==(const AlsaSubscription&) const = default;
};
std::optional<AlsaSubscription> AlsaSubscriptionTo(const snd_seq_event_t& event,
                                                   snd_seq_addr_t port);

}  // namespace platform
