// The MIDI client and its objects as the system's code sees them: a client
// registered with the MIDI system, its input and output ports, endpoints
// (sources and destinations, the client's own virtual ones among them) and
// the six set-up notifications. One backend (MidiBackend.h) stands behind a
// client.
//
// A client exists before it is initialised and stays usable when nothing
// could be opened: it is then inert (no endpoints, connecting does nothing,
// Handle 0). Ports and endpoints made by the system's code are bound to the
// client by the Create calls; until then they are inert too.
//
// Packet lists and notifications are raised on the main thread from the
// event loop, each inside the dispatch wrapper (runGuarded). Lists for an
// input port hold at most kMaxInputListPackets packets: a longer read is
// handed over in several lists, in order. Lists for a virtual destination
// are handed over whole.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/MidiBackend.h"
#include "platform/MidiPacket.h"

namespace platform {

class MidiSession;

inline constexpr int32_t kMaxInputListPackets = 100;

enum class MidiProperty { Name, Model };

class MidiObject {
 public:
  virtual ~MidiObject() = default;

  // Non-zero once the object exists in the MIDI system; 0 = not created.
  int32_t Handle() const { return handle_; }
  // The backend's error code of the last call through this object that
  // failed: ALSA's negative errno, JACK's status bits of a failed client
  // open (-1 for a failed port registration), kMidiNoBackendError when no
  // MIDI system could be opened, the fake's scripted code.
  int32_t Lasterror() const { return lastError_; }
  // The object's name or model; nothing when it has none.
  virtual std::optional<std::string> StringProperty(MidiProperty which) const;

 protected:
  MidiObject() = default;

 private:
  friend class MidiClient;
  friend class MidiSession;
  int32_t handle_ = 0;
  int32_t lastError_ = 0;
};

class MidiEndpoint : public MidiObject {
 public:
  MidiEndpoint() = default;

  // The backend's address; two endpoint objects with the same address are
  // the same endpoint.
  const std::string& Address() const { return info_.address; }
  std::optional<std::string> StringProperty(MidiProperty which) const override;

  // Emits the list from this endpoint, which must be one of the client's
  // virtual sources; throws RuntimeException (the backend failed, the
  // client is gone, or this is not its virtual source).
  void Received(const MidiPacketList& list);

  // A packet list sent to this endpoint, when it is the client's virtual
  // destination. `endpoint` is the list's source, or null.
  virtual void Event_Read(const std::shared_ptr<MidiEndpoint>& endpoint,
                          const MidiPacketList& list);

 private:
  friend class MidiClient;
  friend class MidiSession;
  MidiEndpointInfo info_;
  std::shared_ptr<MidiSession> session_;
  int32_t backendPort_ = 0;
};

class MidiPort : public MidiObject {
 public:
  MidiPort() = default;

  // The source's lists reach this input port from now on / no longer.
  // Nothing is reported: already connected, not connected, a vanished
  // source and an inert port are all silent. A null source:
  // NilObjectException.
  void ConnectSource(const std::shared_ptr<MidiEndpoint>& source);
  void DisconnectSource(const std::shared_ptr<MidiEndpoint>& source);

  // A packet list from the connected sources. `endpoint` is its source
  // (from a backend always present; under JACK, which cannot tell the
  // senders apart, the one connected source or an endpoint standing for all
  // of them).
  virtual void Event_Read(const std::shared_ptr<MidiEndpoint>& endpoint,
                          const MidiPacketList& list);

 private:
  friend class MidiClient;
  friend class MidiSession;
  std::shared_ptr<MidiSession> session_;
  int32_t backendPort_ = 0;
};

class MidiClient : public MidiObject {
 public:
  MidiClient();
  ~MidiClient() override;
  MidiClient(const MidiClient&) = delete;
  MidiClient& operator=(const MidiClient&) = delete;

  // Registers the client with the first MIDI system that opens (the ALSA
  // sequencer, else JACK; HALVO_MIDI forces one). Handle() is non-zero on
  // success; otherwise 0, with the reason in Lasterror().
  void Init(const std::string& name);
  // Kept for the system's code; delivery is always on the main thread.
  bool SafeMultiThreading() const { return safeMultiThreading_; }
  void SetSafeMultiThreading(bool on) { safeMultiThreading_ = on; }

  // Create a port of the client bound to the given object; the object's
  // Handle() tells success, the client's Lasterror() the reason of a
  // failure. A null object: NilObjectException.
  void CreateInputPort(const std::string& name, const std::shared_ptr<MidiPort>& port);
  void CreateOutputPort(const std::string& name, const std::shared_ptr<MidiPort>& port);
  // A virtual source that others can connect to; null when it cannot be
  // made.
  std::shared_ptr<MidiEndpoint> CreateSource(const std::string& name);
  // A virtual destination bound to the object, whose Event_Read then gets
  // what others send to it.
  void CreateDestination(const std::string& name, const std::shared_ptr<MidiEndpoint>& endpoint);

  // Counting lists the system's endpoints afresh; Get reads that list:
  // null outside it, or for an endpoint that vanished while it was listed.
  int32_t NumberOfSources();
  std::shared_ptr<MidiEndpoint> GetSource(int32_t index) const;
  int32_t NumberOfDestinations();
  std::shared_ptr<MidiEndpoint> GetDestination(int32_t index) const;

  // The MIDI system behind the client (None while inert).
  MidiBackendKind BackendKind() const;
  // Leaves the MIDI system (at exit, while Qt still exists); the client and
  // its objects are inert afterwards.
  void Close();

  // The set-up notifications; the arguments are never set here.
  virtual void Event_ThruConnectionsChanged() {}
  virtual void Event_SetupChanged() {}
  virtual void Event_SerialPortOwnerChanged() {}
  virtual void Event_ObjectRemoved(const std::shared_ptr<MidiObject>& parent,
                                   const std::shared_ptr<MidiObject>& child) {
    (void)parent;
    (void)child;
  }
  virtual void Event_ObjectAdded(const std::shared_ptr<MidiObject>& parent,
                                 const std::shared_ptr<MidiObject>& child) {
    (void)parent;
    (void)child;
  }
  virtual void Event_PropertyChanged(const std::shared_ptr<MidiObject>& target,
                                     const std::string& property) {
    (void)target;
    (void)property;
  }

 private:
  friend class MidiSession;
  void RaiseNotice(MidiSetupNotice notice);
  std::shared_ptr<MidiEndpoint> Endpoint(const std::vector<std::optional<MidiEndpointInfo>>& list,
                                         int32_t index) const;

  std::shared_ptr<MidiSession> session_;
  std::vector<std::optional<MidiEndpointInfo>> sources_;
  std::vector<std::optional<MidiEndpointInfo>> destinations_;
  bool safeMultiThreading_ = false;
};

}  // namespace platform
