/*
 * Translates between ALSA sequencer events and raw MIDI byte packets in both directions. It also
 * holds the rules the sequencer backend uses to decide which ports are listed, which notices
 * announcements raise, and which subscriptions concern a given port. AppendAlsaEventPackets
 * expands one event into zero or more packets and drops any whose fields fall outside MIDI's data
 * ranges. AlsaEventFromPacket turns one packet back into an event and refuses malformed or
 * undefined messages.
 */
#include "platform/AlsaMidiEvents.h"

#include "platform/JackMidiEvents.h"

namespace platform {
namespace {

// A 7-bit MIDI data value, 0..127.
bool IsData(long value) { return value >= 0 && value <= 0x7F; }
// A 14-bit value, 0..16383, as carried in two data bytes.
bool Is14Bit(long value) { return value >= 0 && value <= 0x3FFF; }

void Put(std::vector<MidiPacket>& packets, std::vector<uint8_t> bytes) {
  packets.emplace_back(std::move(bytes));
}

// Low and High split a 14-bit value into its two 7-bit bytes; e.g. 8192 (0x2000) gives Low 0 and
// High 64.
uint8_t Low(long value) { return static_cast<uint8_t>(value & 0x7F); }
uint8_t High(long value) { return static_cast<uint8_t>((value >> 7) & 0x7F); }

void AppendNote(const snd_seq_ev_note_t& note, uint8_t kind, std::vector<MidiPacket>& packets) {
  // A channel above 15, or a note or velocity outside 0..127, produces no packet.
  if (note.channel > 15 || !IsData(note.note) || !IsData(note.velocity)) return;
  Put(packets, {static_cast<uint8_t>(kind | note.channel), note.note, note.velocity});
}

void AppendControl(const snd_seq_event_t& event, std::vector<MidiPacket>& packets) {
  const snd_seq_ev_ctrl_t& c = event.data.control;
  if (c.channel > 15) return;
  const uint8_t channel = c.channel;
  const long param = static_cast<long>(c.param);
  const long value = c.value;
  switch (event.type) {
    case SND_SEQ_EVENT_CONTROLLER:
      if (IsData(param) && IsData(value)) {
        Put(packets, {static_cast<uint8_t>(0xB0 | channel), Low(param), Low(value)});
      }
      return;
    case SND_SEQ_EVENT_CONTROL14:
      // A 14-bit controller: its most significant byte on the controller,
      // its least on the controller 32 above; controllers from 32 on carry
      // one byte.
      if (param >= 0 && param < 32 && Is14Bit(value)) {
        // E.g. controller 7 with value 0x1234 gives controller 7 = 0x24, then controller 39 =
        // 0x34.
        Put(packets, {static_cast<uint8_t>(0xB0 | channel), Low(param), High(value)});
        Put(packets, {static_cast<uint8_t>(0xB0 | channel), Low(param + 32), Low(value)});
      } else if (param >= 32 && IsData(param) && IsData(value)) {
        Put(packets, {static_cast<uint8_t>(0xB0 | channel), Low(param), Low(value)});
      }
      return;
    case SND_SEQ_EVENT_REGPARAM:
    case SND_SEQ_EVENT_NONREGPARAM: {
      if (!Is14Bit(param) || !Is14Bit(value)) return;
      const bool registered = event.type == SND_SEQ_EVENT_REGPARAM;
      const uint8_t status = static_cast<uint8_t>(0xB0 | channel);
      // Each parameter becomes four controller messages: the parameter number's high byte (101 or
      // 99), its low byte (100 or 98), then data entry high (6) and low (38).
      Put(packets, {status, static_cast<uint8_t>(registered ? 101 : 99), High(param)});
      Put(packets, {status, static_cast<uint8_t>(registered ? 100 : 98), Low(param)});
      Put(packets, {status, 6, High(value)});
      Put(packets, {status, 38, Low(value)});
      return;
    }
    case SND_SEQ_EVENT_PGMCHANGE:
      if (IsData(value)) Put(packets, {static_cast<uint8_t>(0xC0 | channel), Low(value)});
      return;
    case SND_SEQ_EVENT_CHANPRESS:
      if (IsData(value)) Put(packets, {static_cast<uint8_t>(0xD0 | channel), Low(value)});
      return;
    case SND_SEQ_EVENT_PITCHBEND:
      if (value >= -8192 && value <= 8191) {
        // Shifts the signed bend into MIDI's unsigned range: -8192 gives 0, 0 gives 8192 (bytes 0
        // and 64), and 8191 gives 16383.
        const long position = value + 8192;
        Put(packets, {static_cast<uint8_t>(0xE0 | channel), Low(position), High(position)});
      }
      return;
    default:
      return;
  }
}

}  // namespace

void AppendAlsaEventPackets(const snd_seq_event_t& event, std::vector<MidiPacket>& packets) {
  // The system common events carry their value where a controller does.
  const auto value = [&event]() -> long { return event.data.control.value; };
  switch (event.type) {
    case SND_SEQ_EVENT_NOTEON:
      AppendNote(event.data.note, 0x90, packets);
      return;
    case SND_SEQ_EVENT_NOTEOFF:
      AppendNote(event.data.note, 0x80, packets);
      return;
    case SND_SEQ_EVENT_KEYPRESS:
      AppendNote(event.data.note, 0xA0, packets);
      return;
    case SND_SEQ_EVENT_CONTROLLER:
    case SND_SEQ_EVENT_CONTROL14:
    case SND_SEQ_EVENT_REGPARAM:
    case SND_SEQ_EVENT_NONREGPARAM:
    case SND_SEQ_EVENT_PGMCHANGE:
    case SND_SEQ_EVENT_CHANPRESS:
    case SND_SEQ_EVENT_PITCHBEND:
      AppendControl(event, packets);
      return;
    case SND_SEQ_EVENT_QFRAME:
      if (IsData(value())) Put(packets, {0xF1, Low(value())});
      return;
    case SND_SEQ_EVENT_SONGPOS:
      if (Is14Bit(value())) Put(packets, {0xF2, Low(value()), High(value())});
      return;
    case SND_SEQ_EVENT_SONGSEL:
      if (IsData(value())) Put(packets, {0xF3, Low(value())});
      return;
    case SND_SEQ_EVENT_TUNE_REQUEST:
      Put(packets, {0xF6});
      return;
    case SND_SEQ_EVENT_CLOCK:
      Put(packets, {0xF8});
      return;
    case SND_SEQ_EVENT_START:
      Put(packets, {0xFA});
      return;
    case SND_SEQ_EVENT_CONTINUE:
      Put(packets, {0xFB});
      return;
    case SND_SEQ_EVENT_STOP:
      Put(packets, {0xFC});
      return;
    case SND_SEQ_EVENT_SENSING:
      Put(packets, {0xFE});
      return;
    case SND_SEQ_EVENT_RESET:
      Put(packets, {0xFF});
      return;
    case SND_SEQ_EVENT_SYSEX: {
      const auto* bytes = static_cast<const uint8_t*>(event.data.ext.ptr);
      const unsigned int length = event.data.ext.len;
      // An empty or absent payload gives nothing; otherwise each event's bytes are copied into one
      // packet of their own.
      if (bytes == nullptr || length == 0) return;
      Put(packets, std::vector<uint8_t>(bytes, bytes + length));
      return;
    }
    default:
      return;
  }
}

bool AlsaEventFromPacket(const MidiPacket& packet, snd_seq_event_t& event) {
  // Cleared first so that every field not set below holds zero.
  snd_seq_ev_clear(&event);
  const std::vector<uint8_t>& d = packet.Bytes();
  if (d.empty()) return false;
  const uint8_t status = d[0];
  // System exclusive, whole or a piece of one.
  if (status < 0x80 || status == 0xF0 || status == 0xF7) {
    // The event points at the packet's bytes rather than copying them, so it must be sent while
    // the packet lives.
    snd_seq_ev_set_sysex(&event, static_cast<unsigned int>(d.size()),
                         const_cast<uint8_t*>(d.data()));
    return true;
  }
  // A message whose length disagrees with its status byte is refused; e.g. a note-on needs exactly
  // three bytes.
  if (d.size() != MidiMessageLength(status)) return false;
  // A data byte with its top bit set is refused.
  for (std::size_t i = 1; i < d.size(); ++i) {
    if (d[i] > 0x7F) return false;
  }
  const int channel = status & 0x0F;
  switch (status & 0xF0) {
    case 0x80:
      snd_seq_ev_set_noteoff(&event, channel, d[1], d[2]);
      return true;
    case 0x90:
      snd_seq_ev_set_noteon(&event, channel, d[1], d[2]);
      return true;
    case 0xA0:
      snd_seq_ev_set_keypress(&event, channel, d[1], d[2]);
      return true;
    case 0xB0:
      snd_seq_ev_set_controller(&event, channel, d[1], d[2]);
      return true;
    case 0xC0:
      snd_seq_ev_set_pgmchange(&event, channel, d[1]);
      return true;
    case 0xD0:
      snd_seq_ev_set_chanpress(&event, channel, d[1]);
      return true;
    case 0xE0:
      // The bend offset in reverse: bytes 0 and 64 give 0 + 128 * 64 - 8192 = 0.
      snd_seq_ev_set_pitchbend(&event, channel, d[1] + 128 * d[2] - 8192);
      return true;
    default:
      break;
  }
  event.data.control.value = 0;
  switch (status) {
    case 0xF1:
      event.type = SND_SEQ_EVENT_QFRAME;
      event.data.control.value = d[1];
      return true;
    case 0xF2:
      event.type = SND_SEQ_EVENT_SONGPOS;
      event.data.control.value = d[1] + 128 * d[2];
      return true;
    case 0xF3:
      event.type = SND_SEQ_EVENT_SONGSEL;
      event.data.control.value = d[1];
      return true;
    case 0xF6:
      event.type = SND_SEQ_EVENT_TUNE_REQUEST;
      return true;
    case 0xF8:
      event.type = SND_SEQ_EVENT_CLOCK;
      return true;
    case 0xFA:
      event.type = SND_SEQ_EVENT_START;
      return true;
    case 0xFB:
      event.type = SND_SEQ_EVENT_CONTINUE;
      return true;
    case 0xFC:
      event.type = SND_SEQ_EVENT_STOP;
      return true;
    case 0xFE:
      event.type = SND_SEQ_EVENT_SENSING;
      return true;
    case 0xFF:
      event.type = SND_SEQ_EVENT_RESET;
      return true;
    default:
      return false;  // F4, F5: undefined
  }
}

// A port is listed when its client is not the system, it is not NO_EXPORT, and it can be fully
// read from or fully written to through subscriptions; e.g. READ without SUBS_READ, and no write
// side, is not listed.
bool IsListedAlsaPort(int client, unsigned int capabilities) {
  if (client == SND_SEQ_CLIENT_SYSTEM) return false;
  if ((capabilities & SND_SEQ_PORT_CAP_NO_EXPORT) != 0) return false;
  const unsigned int readable = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
  const unsigned int writable = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
  return (capabilities & readable) == readable || (capabilities & writable) == writable;
}

// A port start counts only if the port is listed now, an exit only if it was listed before, and a
// change if it was listed on either side.
std::optional<MidiSetupNotice> AlsaAnnounceNotice(snd_seq_event_type_t type, bool wasListed,
                                                  bool isListed) {
  switch (type) {
    case SND_SEQ_EVENT_PORT_START:
      if (isListed) return MidiSetupNotice::ObjectAdded;
      break;
    case SND_SEQ_EVENT_PORT_EXIT:
      if (wasListed) return MidiSetupNotice::ObjectRemoved;
      break;
    case SND_SEQ_EVENT_PORT_CHANGE:
    case SND_SEQ_EVENT_CLIENT_CHANGE:
      if (wasListed || isListed) return MidiSetupNotice::PropertyChanged;
      break;
    default:
      break;  // subscriptions, clients without listed ports
  }
  return std::nullopt;
}

// E.g. client 20, port 0 gives "20:0", the form ParseAddress reads back.
std::string AlsaAddressText(int client, int port) {
  return std::to_string(client) + ":" + std::to_string(port);
}

// Only subscribe and unsubscribe announcements aimed at the given port count; the result names the
// sender's address and whether it subscribed.
std::optional<AlsaSubscription> AlsaSubscriptionTo(const snd_seq_event_t& event,
                                                   snd_seq_addr_t port) {
  if (event.type != SND_SEQ_EVENT_PORT_SUBSCRIBED &&
      event.type != SND_SEQ_EVENT_PORT_UNSUBSCRIBED) {
    return std::nullopt;
  }
  const snd_seq_connect_t& connection = event.data.connect;
  if (connection.dest.client != port.client || connection.dest.port != port.port) {
    return std::nullopt;
  }
  return AlsaSubscription{AlsaAddressText(connection.sender.client, connection.sender.port),
                          event.type == SND_SEQ_EVENT_PORT_SUBSCRIBED};
}

}  // namespace platform
