// One MIDI system behind the MIDI client: the ALSA sequencer, JACK MIDI, none,
// or a scripted fake for the unit tests. The client (MidiObjects.h) talks to
// a backend only through this interface.
//
// What every backend guarantees:
// - Everything it reports (packet lists, set-up changes) reaches its
//   receiver on the Qt main thread, from the event loop.
// - One backend event is one packet holding one message: channel messages
//   always with their status byte and exactly their data bytes; system
//   exclusive as the backend delivered it (whole under JACK, in the
//   sequencer's pieces under ALSA). Events whose values do not fit MIDI's
//   0..127 are dropped, never masked.
// - A list holds the packets of one read for one port, in order; a list
//   from a backend always names its source.
// - Its own input and output ports are never listed and raise nothing; set-up
//   changes are raised only for MIDI ports appearing, disappearing or being
//   renamed, never for a connection.
// - Endpoints are known by their address (JACK: the full port name; ALSA:
//   "client:port"), never by object.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/MidiPacket.h"

namespace platform {

enum class MidiBackendKind { Alsa, Jack, None, Fake };

// The Lasterror of a client that found no MIDI system to open.
inline constexpr int32_t kMidiNoBackendError = -1;

// An endpoint as a backend lists it: its address, its port's name and its
// model (the name of the client that owns it). Empty texts mean "none".
struct MidiEndpointInfo {
  std::string address;
  std::string name;
  std::string model;
};

enum class MidiPortRole {
  Input,               // receives what the connected sources send
  Output,              // an output port of the client; nothing uses it
  VirtualSource,       // others connect to it and receive what it emits
  VirtualDestination,  // others send to it
};

// The platform's six kinds of set-up notification.
enum class MidiSetupNotice {
  ThruConnectionsChanged,
  SetupChanged,
  SerialPortOwnerChanged,
  ObjectRemoved,
  ObjectAdded,
  PropertyChanged,
};

class MidiBackend {
 public:
  // Where a backend reports; called on the main thread only.
  class Receiver {
   public:
    virtual ~Receiver() = default;
    // A packet list arrived at one of the client's ports (an input port or
    // a virtual destination), from `source`.
    virtual void ListArrived(int32_t port, const std::optional<MidiEndpointInfo>& source,
                             MidiPacketList list) = 0;
    virtual void SetupChanged(MidiSetupNotice notice) = 0;
  };

  virtual ~MidiBackend() = default;

  virtual MidiBackendKind Kind() const = 0;
  // Registers the client under `clientName` and reports to `receiver` from
  // then on. 0 on success, else the backend's error code (Lasterror).
  virtual int32_t Open(const std::string& clientName, Receiver& receiver) = 0;
  // Creates one port of the client. 0 on success with `port` set to a
  // non-zero number for it, else the error code.
  virtual int32_t CreatePort(MidiPortRole role, const std::string& name, int32_t& port) = 0;
  // How a port of the client is listed (its address, name and model).
  virtual MidiEndpointInfo PortInfo(int32_t port) const = 0;
  // The MIDI sources (readable ports) and destinations (writable ports) of
  // the whole system, the client's own virtual endpoints included, in the
  // backend's order. An entry is empty when the endpoint vanished while it
  // was being listed.
  virtual std::vector<std::optional<MidiEndpointInfo>> Sources() = 0;
  virtual std::vector<std::optional<MidiEndpointInfo>> Destinations() = 0;
  // Start or stop receiving a source at an input port. Silent when the
  // source is already connected, not connected, or gone. A backend may
  // carry the request out once the current handler has returned, with the
  // ones after it, so that a source taken out and in again stays connected.
  // A source that also sends to the client's virtual destination is heard
  // through the virtual source while that is connected, and is then not
  // connected directly (MidiInputRouting.h).
  virtual void Connect(int32_t inputPort, const std::string& sourceAddress) = 0;
  virtual void Disconnect(int32_t inputPort, const std::string& sourceAddress) = 0;
  // Emits the list, whole and in order, from a virtual source; throws
  // RuntimeException when it cannot.
  virtual void Send(int32_t virtualSource, const MidiPacketList& list) = 0;
  // Leaves the MIDI system; nothing is reported afterwards. Idempotent.
  virtual void Close() = 0;
};

// The backend forced by HALVO_MIDI ("alsa", "jack", "none"), or nothing when
// it is unset or names no backend (the latter is logged once).
std::optional<MidiBackendKind> midiBackendFromEnvironment();

// The backends to try, in order: the ALSA sequencer, then JACK, then none;
// a forced one and those after it in that chain.
std::vector<MidiBackendKind> midiBackendChain(std::optional<MidiBackendKind> forced);

// A new, unopened backend of that kind (None and Fake give the inert one).
std::shared_ptr<MidiBackend> makeMidiBackend(MidiBackendKind kind);

// Tests: while one exists, every client that is initialised gets this
// backend instead of a real one. Unit tests never open a real MIDI system.
class ScopedMidiBackendForTesting {
 public:
  explicit ScopedMidiBackendForTesting(std::shared_ptr<MidiBackend> backend);
  ~ScopedMidiBackendForTesting();
  ScopedMidiBackendForTesting(const ScopedMidiBackendForTesting&) = delete;
  ScopedMidiBackendForTesting& operator=(const ScopedMidiBackendForTesting&) = delete;

  static std::shared_ptr<MidiBackend> Current();

 private:
  std::shared_ptr<MidiBackend> previous_;
};

}  // namespace platform
